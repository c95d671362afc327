/*
 * Builds repeatable sample data and parses the written files back, without calling any writer
 * code. readDNG checks the header, follows IFD0 to the directories it points to and has readDir
 * parse each one. readDir copies the bytes of each value, so a TiffDir outlives the file buffer,
 * and TiffValue decodes them when a test asks. Broken structure surfaces as an exception, not as a
 * return value.
 */
#pragma once
// Test helpers for the DNG writer: synthetic mosaics and RGB images, and a
// small independent TIFF directory reader for the tag checks (LibRaw and
// exiftool are the other readers).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ByteReader.h"

namespace zafolvi::test {

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Deterministic pseudo-random numbers (xorshift), the same on every machine.
struct Casuale {
  std::uint64_t s;
  // The + 1 turns seed 0 into state 1: xorshift never leaves state 0.
  explicit Casuale(std::uint64_t seed) : s(seed * 2654435761u + 1) {}
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<std::uint32_t>(s >> 11);
  }
};

// A smooth scene with noise, `bits` deep, for mosaics (channels 1) or RGB (3).
inline std::vector<std::uint16_t> scena(int width, int height, int channels, int bits,
                                        std::uint64_t seed) {
  std::vector<std::uint16_t> v(static_cast<std::size_t>(width) * height * channels);
  Casuale r(seed);
  const double top = (1 << bits) - 1;
  std::size_t i = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        // The phase c makes the channels differ, so swapped channels show up in comparisons. The
        // base lies in 0.1 to 0.9 and the noise adds at most 0.01 either way.
        const double base = 0.5 + 0.4 * std::sin(x * 0.01 + c) * std::cos(y * 0.013);
        const double n = (static_cast<int>(r.next() % 201) - 100) / 100.0 * 0.01;
        v[i++] = static_cast<std::uint16_t>(std::clamp(base + n, 0.0, 1.0) * top);
      }
  return v;
}

struct TiffValue {
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::vector<std::uint8_t> bytes;
  std::uint32_t valueOffset = 0;  // where out-of-line values lie (0 when inline)

  // Rationals come back as quotients; use fraction() where the stored pair matters. Types without
  // a case, such as ASCII (2), throw: text() reads those.
  double at(std::size_t i) const {
    platform::ByteReader r(bytes);
    switch (type) {
      case 1:
      case 7:
        return bytes.at(i);
      case 3:
        r.seek(2 * i);
        return r.u16();
      case 4:
        r.seek(4 * i);
        return r.u32();
      case 5: {
        r.seek(8 * i);
        // Read in its own statement, because C++ leaves open which operand of a division is
        // evaluated first.
        const double n = r.u32();
        return n / r.u32();
      }
      case 10: {
        r.seek(8 * i);
        const double n = r.i32();
        return n / r.i32();
      }
      case 11:
        r.seek(4 * i);
        return r.f32();
      default:
        throw std::runtime_error("type");
    }
  }
  std::vector<double> all() const {
    std::vector<double> v;
    for (std::uint32_t i = 0; i < count; ++i) v.push_back(at(i));
    return v;
  }
  std::string text() const {
    std::string s(bytes.begin(), bytes.end());
    if (!s.empty() && s.back() == 0) s.pop_back();
    return s;
  }
  // numerator, denominator of rational i
  std::pair<std::int64_t, std::int64_t> fraction(std::size_t i) const {
    platform::ByteReader r(bytes);
    r.seek(8 * i);
    if (type == 10) {
      const std::int64_t n = r.i32();
      return {n, r.i32()};
    }
    const std::int64_t n = r.u32();
    return {n, r.u32()};
  }
};

struct TiffDir {
  std::uint32_t offset = 0;
  // Keeps duplicates, while the map holds the last value of a repeated tag.
  std::vector<std::uint16_t> order;  // tags as stored
  std::map<std::uint16_t, TiffValue> tags;
  std::uint32_t next = 0;
  bool has(std::uint16_t t) const { return tags.count(t) != 0; }
  // A missing tag throws std::out_of_range instead of giving an empty value.
  const TiffValue& operator[](std::uint16_t t) const { return tags.at(t); }
};

inline TiffDir readDir(std::span<const std::uint8_t> file, std::uint32_t offset) {
  static const int sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  platform::ByteReader r(file);
  r.seek(offset);
  TiffDir d;
  d.offset = offset;
  const int n = r.u16();
  for (int i = 0; i < n; ++i) {
    TiffValue v;
    const std::uint16_t tag = r.u16();
    v.type = r.u16();
    if (v.type >= std::size(sizes)) throw std::runtime_error("tag type");
    v.count = r.u32();
    // Multiplied in 64 bits: 0x40000000 LONGs are 2^32 bytes, which 32 bits would wrap to 0 and
    // take for an inline value.
    const std::uint64_t size = std::uint64_t{v.count} * sizes[v.type];
    if (size <= 4) {
      // The field takes four bytes even when the value is shorter. One SHORT keeps 2 of them, but
      // all 4 must be consumed to reach the next entry.
      auto b = r.take(4);
      v.bytes.assign(b.begin(), b.begin() + size);
    } else {
      v.valueOffset = r.u32();
      auto b = r.at(v.valueOffset, size);
      v.bytes.assign(b.begin(), b.end());
    }
    d.order.push_back(tag);
    d.tags[tag] = std::move(v);
  }
  d.next = r.u32();
  return d;
}

// IFD0, the raw directory, the preview directory and the Exif directory.
struct DNGDirs {
  TiffDir ifd0, raw, preview, exif;
  bool hasExif = false;
};

inline DNGDirs readDNG(std::span<const std::uint8_t> file) {
  platform::ByteReader r(file);
  if (r.u16() != 0x4949 || r.u16() != 42) throw std::runtime_error("not little-endian TIFF");
  DNGDirs d;
  d.ifd0 = readDir(file, r.u32());
  // Tag 330 lists the subdirectories; the raw image is expected first and the preview second.
  const auto& sub = d.ifd0[330];
  d.raw = readDir(file, static_cast<std::uint32_t>(sub.at(0)));
  d.preview = readDir(file, static_cast<std::uint32_t>(sub.at(1)));
  if (d.ifd0.has(34665)) {
    d.hasExif = true;
    d.exif = readDir(file, static_cast<std::uint32_t>(d.ifd0[34665].at(0)));
  }
  return d;
}

}  // namespace zafolvi::test
