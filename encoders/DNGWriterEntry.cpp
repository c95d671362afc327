/*
 * Turns numbers and text into little-endian TIFF entries and lays a set of them out as one
 * directory. The builders encode their values straight into an entry's data through two byte-order
 * helpers, and fractional numbers first pass through a conversion that trades precision for range.
 * The directory step then only sorts, places and copies those finished bytes. Nothing is shared
 * between calls, so entries can be built in any order.
 */
#include "encoders/DNGWriterEntry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zafolvi::DNGWriter {

namespace {

// Shifts put the low byte first whatever the machine's own order: 0x0102 is stored as 02 01.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Largest first, so the first denominator that fits is also the most precise.
constexpr std::array<std::uint32_t, 7> kDenominatori{1000000, 100000, 10000, 1000, 100, 10, 1};

}  // namespace

std::pair<std::uint32_t, std::uint32_t> razionale(double v) {
  // Written as a negation so that NaN, which fails every comparison, lands here too.
  if (!(v > 0)) return {0, kDenominatori[0]};
  for (std::uint32_t d : kDenominatori) {
    // 5000 x 1,000,000 exceeds 32 bits, so the next round returns 500,000,000 / 100,000.
    const double n = std::round(v * d);
    if (n <= 4294967295.0) return {static_cast<std::uint32_t>(n), d};
  }
  return {4294967295u, 1};
}

std::pair<std::int32_t, std::int32_t> srazionale(double v) {
  // NaN would fail every range test below and come out as the largest value.
  if (std::isnan(v)) return {0, static_cast<std::int32_t>(kDenominatori[0])};
  for (std::uint32_t d : kDenominatori) {
    const double n = std::round(v * d);
    if (n >= -2147483648.0 && n <= 2147483647.0)
      return {static_cast<std::int32_t>(n), static_cast<std::int32_t>(d)};
  }
  // The minimum is spelled as a difference because 2147483648 does not fit an int.
  return {v < 0 ? -2147483647 - 1 : 2147483647, 1};
}

std::uint32_t interoSenzaSegno(double v) {
  if (!(v > 0)) return 0;
  const double n = std::round(v);
  // Clamped before the cast, since converting an out-of-range double is undefined.
  return n >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(n);
}

Entry shorts(std::uint16_t tag, std::span<const std::uint16_t> values) {
  Entry e{tag, SHORT, static_cast<std::uint32_t>(values.size()), {}};
  for (auto v : values) put16(e.data, v);
  return e;
}

Entry longs(std::uint16_t tag, std::span<const std::uint32_t> values) {
  Entry e{tag, LONG, static_cast<std::uint32_t>(values.size()), {}};
  for (auto v : values) put32(e.data, v);
  return e;
}

Entry shorts(std::uint16_t tag, std::initializer_list<std::uint16_t> values) {
  return shorts(tag, std::span<const std::uint16_t>(values.begin(), values.size()));
}

Entry longs(std::uint16_t tag, std::initializer_list<std::uint32_t> values) {
  return longs(tag, std::span<const std::uint32_t>(values.begin(), values.size()));
}

Entry ascii(std::uint16_t tag, std::string_view text) {
  Entry e{tag, ASCII, 0, {}};
  for (unsigned char c : text) {
    // A multi-byte character's lead byte, 0xC0 or above, gives the '?' and the rest is skipped: C3
    // A9 becomes one '?'.
    if (c == 0 || (c >= 0x80 && c < 0xC0)) continue;  // NUL; UTF-8 continuation bytes
    e.data.push_back(c < 0x80 ? c : static_cast<std::uint8_t>('?'));
  }
  e.data.push_back(0);
  // The count includes the terminating zero, so empty text has count 1.
  e.count = static_cast<std::uint32_t>(e.data.size());
  return e;
}

Entry rational(std::uint16_t tag, std::span<const double> values) {
  Entry e{tag, RATIONAL, static_cast<std::uint32_t>(values.size()), {}};
  for (double v : values) {
    const auto [n, d] = razionale(v);
    put32(e.data, n);
    put32(e.data, d);
  }
  return e;
}

Entry srational(std::uint16_t tag, std::span<const double> values) {
  Entry e{tag, SRATIONAL, static_cast<std::uint32_t>(values.size()), {}};
  for (double v : values) {
    const auto [n, d] = srazionale(v);
    // The cast keeps the two's complement bits: -1 is stored as FF FF FF FF.
    put32(e.data, static_cast<std::uint32_t>(n));
    put32(e.data, static_cast<std::uint32_t>(d));
  }
  return e;
}

Entry rational(std::uint16_t tag, std::initializer_list<double> values) {
  return rational(tag, std::span<const double>(values.begin(), values.size()));
}

Entry srational(std::uint16_t tag, std::initializer_list<double> values) {
  return srational(tag, std::span<const double>(values.begin(), values.size()));
}

Entry bytes(std::uint16_t tag, Tipo type, std::span<const std::uint8_t> values) {
  // The count is the byte count, which holds only for types one byte wide.
  return Entry{tag, type, static_cast<std::uint32_t>(values.size()),
               std::vector<std::uint8_t>(values.begin(), values.end())};
}

Entry floats(std::uint16_t tag, std::initializer_list<float> values) {
  Entry e{tag, FLOAT, static_cast<std::uint32_t>(values.size()), {}};
  for (float v : values) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put32(e.data, bits);
  }
  return e;
}

Entry frazioni(std::uint16_t tag, std::span<const std::pair<std::uint32_t, std::uint32_t>> values) {
  Entry e{tag, RATIONAL, static_cast<std::uint32_t>(values.size()), {}};
  for (const auto& [n, d] : values) {
    put32(e.data, n);
    put32(e.data, d);
  }
  return e;
}

std::optional<std::vector<std::uint8_t>> ifd(std::vector<Entry> entries, std::uint64_t inizio,
                                             std::uint32_t prossima) {
  if (entries.size() > 65535) return std::nullopt;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
  // Out-of-line values begin after the count, the 12-byte entries and the next offset: 3 entries
  // at position 8 give 8 + 2 + 36 + 4 = 50.
  const std::uint64_t valori = inizio + 2 + 12 * entries.size() + 4;
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> area;
  out.reserve(6 + 12 * entries.size());
  put16(out, static_cast<std::uint16_t>(entries.size()));
  for (const Entry& e : entries) {
    put16(out, e.tag);
    put16(out, e.type);
    put32(out, e.count);
    // Up to four bytes sit in the entry itself, zero-filled; anything longer leaves its file
    // position there.
    if (e.data.size() <= 4) {
      out.insert(out.end(), e.data.begin(), e.data.end());
      out.insert(out.end(), 4 - e.data.size(), 0);
    } else {
      const std::uint64_t pos = valori + area.size();
      if (pos + e.data.size() > 0xFFFFFFFFu) return std::nullopt;
      put32(out, static_cast<std::uint32_t>(pos));
      area.insert(area.end(), e.data.begin(), e.data.end());
      // Keeps the next value even, provided `inizio` is even; the returned length is then even as
      // well, so a directory placed right after it also starts even.
      if (area.size() % 2 != 0) area.push_back(0);
    }
  }
  put32(out, prossima);
  out.insert(out.end(), area.begin(), area.end());
  if (inizio + out.size() > 0xFFFFFFFFu) return std::nullopt;
  return out;
}

}  // namespace zafolvi::DNGWriter
