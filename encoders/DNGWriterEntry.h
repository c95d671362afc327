#pragma once
// TIFF directory entries of the DNG writer and their serialisation. Values
// are little-endian; a directory is sorted by tag and every out-of-line value
// starts on an even file position.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zafolvi::DNGWriter {

enum Tipo : std::uint16_t {
  BYTE = 1,
  ASCII = 2,
  SHORT = 3,
  LONG = 4,
  RATIONAL = 5,
  UNDEFINED = 7,
  SRATIONAL = 10,
  FLOAT = 11
};

// One directory entry: `data` holds the values exactly as they appear in the file.
struct Entry {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::vector<std::uint8_t> data;
};

Entry shorts(std::uint16_t tag, std::span<const std::uint16_t> values);
Entry longs(std::uint16_t tag, std::span<const std::uint32_t> values);
Entry shorts(std::uint16_t tag, std::initializer_list<std::uint16_t> values);
Entry longs(std::uint16_t tag, std::initializer_list<std::uint32_t> values);
// Lossy ASCII: each non-ASCII character becomes one '?', NUL bytes are
// dropped; then the terminating zero.
Entry ascii(std::uint16_t tag, std::string_view text);
// Denominator 1,000,000 (rounded, halves away from zero) whenever the value
// fits; see razionale and srazionale for the rest.
Entry rational(std::uint16_t tag, std::span<const double> values);
Entry srational(std::uint16_t tag, std::span<const double> values);
Entry rational(std::uint16_t tag, std::initializer_list<double> values);
Entry srational(std::uint16_t tag, std::initializer_list<double> values);
// BYTE, UNDEFINED: the bytes themselves.
Entry bytes(std::uint16_t tag, Tipo type, std::span<const std::uint8_t> values);
Entry floats(std::uint16_t tag, std::initializer_list<float> values);
// Explicit numerator / denominator pairs of type RATIONAL.
Entry frazioni(std::uint16_t tag, std::span<const std::pair<std::uint32_t, std::uint32_t>> values);

// A value as an unsigned rational: v x 1,000,000 over 1,000,000 when the
// numerator fits 32 bits; else the largest power-of-ten denominator that
// fits; values beyond 4294967295 become 4294967295/1. Negative values and
// NaN become 0.
std::pair<std::uint32_t, std::uint32_t> razionale(double v);
// The same in the signed 32-bit range (NaN becomes 0).
std::pair<std::int32_t, std::int32_t> srazionale(double v);
// Rounded to the nearest integer (halves away from zero) and clamped to
// 0 ... 4294967295; NaN gives 0.
std::uint32_t interoSenzaSegno(double v);

// The directory at file position `inizio`: entry count, the entries sorted
// by tag, the next-directory offset, then the out-of-line values. Nothing
// when it has more than 65,535 entries or a position reaches 2^32.
std::optional<std::vector<std::uint8_t>> ifd(std::vector<Entry> entries, std::uint64_t inizio,
                                             std::uint32_t prossima = 0);

}  // namespace zafolvi::DNGWriter
