/*
 * Decides whether bytes are an RGB matrix profile and extracts its description. controlla checks
 * the header, then builds a map of the tag table, then checks the tags; each refusal throws an
 * ErroreProfilo whose case selects the message. The description is read last, because its byte
 * access relies on the bounds checked while the map was built. A missing or malformed description
 * does not refuse the profile.
 */
#include "core/ProfiloICC.h"

#include <map>
#include <vector>

#include "core/Lingua.h"
#include "platform/ByteReader.h"

namespace zafolvi {

namespace {

struct Testi {
  const char* italiano;
  const char* english;
};

Testi testi(ErroreProfilo::Caso c) {
  switch (c) {
    case ErroreProfilo::nonICC:
      return {"Questo file non è un profilo ICC valido.", "This file is not a valid ICC profile."};
    case ErroreProfilo::nonRGB:
      return {"Il profilo non è RGB (per esempio è CMYK o in scala di grigi): servono profili RGB.",
              "The profile is not RGB (for example it is CMYK or greyscale): RGB profiles are "
              "needed."};
    case ErroreProfilo::aTabelle:
      return {
          "Il profilo è basato su tabelle (come quelli di stampanti e di alcuni monitor): si "
          "possono importare solo profili RGB a matrice, cioè gli spazi di lavoro.",
          "The profile is table-based (like printer and some monitor profiles): only matrix "
          "RGB profiles, that is working spaces, can be imported."};
  }
  return {"", ""};
}

// The big-endian 32-bit number at an offset; 0 when fewer than 4 bytes remain.
std::uint32_t u32(std::span<const std::uint8_t> b, std::uint64_t offset) {
  // The offset is compared first so that the subtraction cannot wrap below zero. With 10 bytes and
  // offset 8 only 2 remain, so the result is 0.
  if (offset > b.size() || b.size() - offset < 4) return 0;
  platform::ByteReader r(b, platform::Endian::big);
  r.seek(offset);
  return r.u32();
}

// Four bytes as ISO Latin-1 text; shorter when the file ends.
std::string firma(std::span<const std::uint8_t> b, std::uint64_t offset) {
  std::string s;
  // A text cut short by the end of the file cannot equal a four-character signature, so the
  // comparisons in controlla simply fail.
  for (std::uint64_t i = offset; i < offset + 4 && i < b.size(); ++i)
    s.push_back(static_cast<char>(b[i]));
  return s;
}

// The size of the code point selects one to four bytes: U+00E8 is below 0x800 and becomes C3 A8.
// Surrogates must be combined beforehand, as utf16 does.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Covers control characters, Unicode spaces and the byte order mark U+FEFF, so a mark at the start
// or zeros at the end of a description are trimmed too.
bool blank(char32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Trims the ends only; blanks inside stay. A text of nothing but blanks counts as no description.
std::optional<std::string> ripulita(const std::u32string& testo) {
  std::size_t a = 0, e = testo.size();
  while (a < e && blank(testo[a])) ++a;
  while (e > a && blank(testo[e - 1])) --e;
  if (a == e) return std::nullopt;
  std::string out;
  for (std::size_t i = a; i < e; ++i) appendUtf8(out, testo[i]);
  return out;
}

// UTF-16 big-endian; an odd byte count or an unpaired surrogate gives nothing.
std::optional<std::u32string> utf16(std::span<const std::uint8_t> b) {
  if (b.size() % 2 != 0) return std::nullopt;
  std::u32string out;
  for (std::size_t i = 0; i < b.size(); i += 2) {
    const char32_t u = static_cast<char32_t>(b[i] << 8 | b[i + 1]);
    if (u >= 0xD800 && u <= 0xDBFF) {
      // A high surrogate needs two more bytes for its partner.
      if (i + 3 >= b.size()) return std::nullopt;
      const char32_t l = static_cast<char32_t>(b[i + 2] << 8 | b[i + 3]);
      if (l < 0xDC00 || l > 0xDFFF) return std::nullopt;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 below skips
      // the low half already used.
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (l - 0xDC00));
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return std::nullopt;
    } else {
      out.push_back(u);
    }
  }
  return out;
}

// One tag's place in the profile, counted in bytes from the start of the file.
struct Voce {
  std::uint32_t offset = 0, size = 0;
};

// Expects entries whose offset plus size lies within `b`, as controlla ensures before calling.
std::optional<std::string> descrizione(std::span<const std::uint8_t> b,
                                       const std::map<std::string, Voce>& tag) {
  const auto it = tag.find("desc");
  if (it == tag.end() || it->second.size < 12) return std::nullopt;
  const std::uint64_t off = it->second.offset, size = it->second.size;
  const std::string tipo = firma(b, off);
  if (tipo == "desc") {
    // The stored length is capped by what the tag holds after its first 12 bytes, so the loop
    // stays inside the tag. The size test above keeps size - 12 from wrapping.
    const std::uint64_t k = std::min<std::uint64_t>(size - 12, u32(b, off + 8));
    if (k == 0) return std::nullopt;
    std::u32string testo;
    for (std::uint64_t i = 0; i < k; ++i) {
      const std::uint8_t c = b[off + 12 + i];
      if (c == 0) break;
      testo.push_back(c);  // Latin-1 is the first block of Unicode
    }
    return ripulita(testo);
  }
  if (tipo == "mluc") {
    // 28 bytes are the 16-byte start and one 12-byte record. Only the first record is used,
    // whatever its language.
    if (size < 28 || u32(b, off + 8) == 0) return std::nullopt;
    const std::uint64_t lunghezza = u32(b, off + 20), o = u32(b, off + 24);
    if (lunghezza == 0) return std::nullopt;
    // The text's offset counts from the start of the tag, not of the file. The 64-bit sums cannot
    // wrap on 32-bit inputs, so the bounds test holds before subspan.
    const std::uint64_t inizio = off + o, fine = inizio + lunghezza;
    if (fine > b.size()) return std::nullopt;
    const auto testo = utf16(b.subspan(inizio, lunghezza));
    if (!testo) return std::nullopt;
    return ripulita(*testo);
  }
  return std::nullopt;
}

}  // namespace

std::string ErroreProfilo::messaggio() const {
  const Testi t = testi(caso_);
  return T(t.italiano, t.english);
}

const char* ErroreProfilo::what() const noexcept {
  switch (caso_) {
    case nonICC:
      return "nonICC";
    case nonRGB:
      return "nonRGB";
    case aTabelle:
      return "aTabelle";
  }
  return "ErroreProfilo";
}

std::optional<std::string> ProfiloICC::controlla(std::span<const std::uint8_t> b) {
  const std::uint64_t n = b.size();
  // 132 bytes are the 128-byte header and the 4-byte tag count.
  if (n < 132) throw ErroreProfilo(ErroreProfilo::nonICC);
  if (firma(b, 36) != "acsp") throw ErroreProfilo(ErroreProfilo::nonICC);
  // The order of the tests decides the message: a CMYK printer profile is reported as nonRGB,
  // although it would also fail the later tests.
  if (firma(b, 16) != "RGB ") throw ErroreProfilo(ErroreProfilo::nonRGB);
  if (firma(b, 20) != "XYZ ") throw ErroreProfilo(ErroreProfilo::aTabelle);
  const std::string classe = firma(b, 12);
  if (classe != "mntr" && classe != "spac") throw ErroreProfilo(ErroreProfilo::aTabelle);
  const std::uint64_t t = u32(b, 128);
  // Each table entry takes 12 bytes, so 9 tags need at least 132 + 108 = 240 bytes.
  if (t == 0 || t > 199 || n < 132 + 12 * t) throw ErroreProfilo(ErroreProfilo::nonICC);
  std::map<std::string, Voce> tag;
  for (std::uint64_t i = 0; i < t; ++i) {
    const std::uint64_t e = 132 + 12 * i;
    const Voce v{u32(b, e + 4), u32(b, e + 8)};
    // Widened to 64 bits first, because a 32-bit sum could wrap and let a huge offset through.
    if (std::uint64_t{v.offset} + v.size > n) throw ErroreProfilo(ErroreProfilo::nonICC);
    tag[firma(b, e)] = v;  // a later entry of the same signature wins
  }
  // One such table is enough to refuse the profile, even when matrix and curves are present as
  // well.
  for (const char* lut : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2", "D2B0", "B2D0"})
    if (tag.count(lut)) throw ErroreProfilo(ErroreProfilo::aTabelle);
  // Each matrix column takes 20 bytes: an 8-byte start and three 4-byte numbers.
  for (const char* m : {"rXYZ", "gXYZ", "bXYZ"}) {
    const auto it = tag.find(m);
    if (it == tag.end() || it->second.size < 20 || firma(b, it->second.offset) != "XYZ ")
      throw ErroreProfilo(ErroreProfilo::aTabelle);
  }
  for (const char* c : {"rTRC", "gTRC", "bTRC"}) {
    const auto it = tag.find(c);
    // 12 bytes reach past the 8-byte start to the field that begins either curve type.
    if (it == tag.end() || it->second.size < 12) throw ErroreProfilo(ErroreProfilo::aTabelle);
    const std::string tipo = firma(b, it->second.offset);
    if (tipo != "curv" && tipo != "para") throw ErroreProfilo(ErroreProfilo::aTabelle);
  }
  return descrizione(b, tag);
}

}  // namespace zafolvi
