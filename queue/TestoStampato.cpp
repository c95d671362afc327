/*
 * Walks the path once, copying each byte or replacing it with an escape; a C1 character consumes
 * two bytes in one step.
 */
#include "queue/TestoStampato.h"

#include <cstdio>

namespace zafolvi {
namespace {

void esadecimale(std::string& out, unsigned char c) {
  // Room for four characters, such as \x1B, and the final null.
  char buf[5];
  std::snprintf(buf, sizeof buf, "\\x%02X", c);
  out += buf;
}

}  // namespace

std::string testoStampato(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    // Zero past the end, so a 0xC2 in last place fails the range test and is copied unchanged.
    const auto dopo = i + 1 < path.size() ? static_cast<unsigned char>(path[i + 1]) : 0;
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      esadecimale(out, c);
    } else if (c == 0xC2 && dopo >= 0x80 && dopo <= 0x9F) {  // U+0080...U+009F
      esadecimale(out, c);
      esadecimale(out, dopo);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace zafolvi
