/*
 * Converts values between the store's form and the file's form by walking arrays and objects
 * recursively. Going out, a text that fails the UTF-8 check becomes a one-member hex object;
 * coming in, an object of exactly that shape becomes the text again. The depth scan is separate
 * and works on raw characters, without building any value.
 */
#include "platform/DefaultsFile.h"

#include <algorithm>
#include <string>

namespace zafolvi::platform::defaultsfile {
namespace {

constexpr const char* kBytesKey = "zafolvi.byte";
constexpr const char* kHex = "0123456789abcdef";

std::string hex(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  return out;
}

int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of a {"zafolvi.byte": hex} object, or false.
bool bytesOf(const nlohmann::json& v, std::string& out) {
  // A further member or another key makes it an ordinary object, which is then kept as it is.
  if (!v.is_object() || v.size() != 1 || !v.contains(kBytesKey)) return false;
  const auto& h = v[kBytesKey];
  if (!h.is_string()) return false;
  const auto& text = h.get_ref<const std::string&>();
  if (text.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    // Two digits make one byte: "e9" gives 14 * 16 + 9 = 233. Upper-case digits are refused, as
    // hex() writes only lower case.
    const int a = digit(text[i]), b = digit(text[i + 1]);
    if (a < 0 || b < 0) return false;
    out.push_back(static_cast<char>(a * 16 + b));
  }
  return true;
}

}  // namespace

// Decodes each sequence and checks the result. For E2 82 AC the lead byte gives n = 2 and cp = 2;
// the next bytes make it 0x82, then 0x20AC, which is above the minimum 0x800.
bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t cp = 0, min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // The last continuation byte, at i + n, must lie inside the text, so a sequence cut off at the
    // end is invalid.
    if (i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past the
    // Unicode range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

nlohmann::json toFile(const nlohmann::json& v) {
  if (v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    if (validUtf8(text)) return v;
    return nlohmann::json{{kBytesKey, hex(text)}};
  }
  if (v.is_array()) {
    auto out = nlohmann::json::array();
    for (const auto& e : v) out.push_back(toFile(e));
    return out;
  }
  if (v.is_object()) {
    auto out = nlohmann::json::object();
    // Only values are converted; keys pass through unchanged.
    for (const auto& [k, e] : v.items()) out[k] = toFile(e);
    return out;
  }
  return v;
}

nlohmann::json fromFile(nlohmann::json v) {
  std::string bytes;
  // Tested before the general object case, which would otherwise keep the wrapper as a dictionary.
  if (bytesOf(v, bytes)) return bytes;
  if (v.is_array())
    for (auto& e : v) e = fromFile(std::move(e));
  if (v.is_object())
    for (auto& [k, e] : v.items()) e = fromFile(std::move(e));
  return v;
}

// Counts open brackets, so {"a":[1,[2]]} gives 3 and a bare number gives 0.
int nesting(std::string_view json) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : json) {
    if (inString) {
      // An escaped character never ends the string, so a bracket after \" inside a text is still
      // skipped.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace zafolvi::platform::defaultsfile
