/*
 * Decodes a whole stream in one forward pass and returns everything in one SOF3Image. The header
 * loop reads segments until SOS, then the code counts in bits become canonical tables, and each
 * decoded difference is added to a prediction from samples already stored. A failure returns the
 * image as filled so far with its message, so a caller must look at error before using samples.
 */
#pragma once
// A small, independent decoder of lossless JPEG (SOF3, Huffman, one table)
// written from ITU-T T.81 for the tests: it checks the marker layout, byte
// stuffing and padding as it goes and reports the first problem it meets.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zafolvi::test {

struct SOF3Image {
  int precision = 0, rows = 0, columns = 0, components = 0, predictor = 0;
  // Indexed by code length 1 to 16, so entry 0 stays unused; huffval lists the symbols in the
  // order of their codes.
  std::array<std::uint8_t, 17> bits{};
  std::vector<std::uint8_t> huffval;
  std::vector<std::uint16_t> samples;  // rows x columns x components, interleaved
  std::string error;                   // empty when the stream is sound
  std::vector<int> segmentLengths;     // SOF3, DHT, SOS lengths as stored
};

inline SOF3Image decodeSOF3(std::span<const std::uint8_t> s) {
  SOF3Image img;
  std::size_t p = 0;
  auto fail = [&](const std::string& e) {
    if (img.error.empty()) img.error = e;
    return img;
  };
  // Past the end this gives -1, which no byte can equal, and u16 passes it on as -1.
  auto u8 = [&]() -> int { return p < s.size() ? s[p++] : -1; };
  auto u16 = [&]() {
    const int a = u8(), b = u8();
    return a < 0 || b < 0 ? -1 : a << 8 | b;
  };
  if (u16() != 0xFFD8) return fail("no SOI");
  bool scan = false;
  while (!scan) {
    const int marker = u16();
    if (marker < 0) return fail("truncated");
    const int length = u16();
    // The stored length counts its own two bytes, which are already read, so only length - 2 bytes
    // remain.
    const std::size_t end = p + length - 2;
    if (end > s.size()) return fail("segment past end");
    img.segmentLengths.push_back(length);
    if (marker == 0xFFC3) {
      img.precision = u8();
      img.rows = u16();
      img.columns = u16();
      img.components = u8();
      for (int c = 0; c < img.components; ++c) {
        if (u8() != c + 1) return fail("component id");
        if (u8() != 0x11) return fail("sampling");
        if (u8() != 0) return fail("quantisation table");
      }
    } else if (marker == 0xFFC4) {
      if (u8() != 0) return fail("table class/id");
      int total = 0;
      // The inner assignment stores the count and the outer one sums it: total is the number of
      // symbols that follow.
      for (int l = 1; l <= 16; ++l) total += img.bits[l] = static_cast<std::uint8_t>(u8());
      for (int i = 0; i < total; ++i) img.huffval.push_back(static_cast<std::uint8_t>(u8()));
    } else if (marker == 0xFFDA) {
      if (u8() != img.components) return fail("Ns");
      for (int c = 0; c < img.components; ++c) {
        if (u8() != c + 1) return fail("selector");
        if (u8() != 0) return fail("table selector");
      }
      img.predictor = u8();
      if (u8() != 0) return fail("Se");
      if (u8() != 0) return fail("Ah/Al");
      scan = true;
    } else {
      return fail("unexpected marker");
    }
    // Holds each branch above to reading exactly the bytes its segment announced.
    if (p != end) return fail("segment length");
  }
  if (img.predictor != 1) return fail("predictor");

  // Canonical decoding tables (T.81 F.2.2.3).
  std::array<int, 17> mincode{}, maxcode{}, valptr{};
  int code = 0, k = 0;
  // Codes of one length are consecutive, and the next length starts with a 0 bit appended. With
  // one code of length 2 and two of length 3, the codes are 00, then 010 and 011: mincode[3] is 2,
  // maxcode[3] is 3 and valptr[3] is 1.
  for (int l = 1; l <= 16; ++l) {
    valptr[l] = k;
    mincode[l] = code;
    code += img.bits[l];
    k += img.bits[l];
    maxcode[l] = img.bits[l] ? code - 1 : -1;
    code <<= 1;
  }

  std::uint32_t acc = 0;
  int have = 0;
  bool atMarker = false;
  auto bit = [&]() -> int {
    if (have == 0) {
      if (atMarker || p >= s.size()) return -1;
      int b = s[p++];
      if (b == 0xFF) {
        if (p >= s.size()) return -1;
        if (s[p] == 0x00) {
          ++p;
        } else {
          // The FF opens a marker and is no data, so p goes back onto it and every later call
          // fails as well.
          atMarker = true;
          --p;
          return -1;
        }
      }
      acc = static_cast<std::uint32_t>(b);
      have = 8;
    }
    --have;
    return (acc >> have) & 1;
  };

  const int X = img.columns, Y = img.rows, N = img.components;
  img.samples.resize(static_cast<std::size_t>(X) * Y * N);
  for (int y = 0; y < Y; ++y)
    for (int x = 0; x < X; ++x)
      for (int c = 0; c < N; ++c) {
        int v = 0, l = 0;
        for (;;) {
          const int b = bit();
          if (b < 0) return fail("data ended early");
          v = v << 1 | b;
          ++l;
          if (l > 16) return fail("bad code");
          if (maxcode[l] >= 0 && v <= maxcode[l] && v >= mincode[l]) break;
        }
        // The offset of v among the codes of its length, counted from that length's first symbol.
        const int cat = img.huffval[valptr[l] + v - mincode[l]];
        int diff = 0;
        // Category 16 carries no extra bits; its one difference is 32768.
        if (cat == 16) {
          diff = 32768;
        } else if (cat > 0) {
          int e = 0;
          for (int i = 0; i < cat; ++i) {
            const int b = bit();
            if (b < 0) return fail("extra bits ended early");
            e = e << 1 | b;
          }
          // The lower half of the extra-bit values stands for negative differences: with cat 3, e
          // = 2 gives 2 - 8 + 1 = -5, while e = 5 stays 5.
          diff = e < (1 << (cat - 1)) ? e - (1 << cat) + 1 : e;
        }
        const std::size_t i = (static_cast<std::size_t>(y) * X + x) * N + c;
        int pred;
        // The first sample is predicted as half the range, 32768 at 16 bits, the first column from
        // the row above and the rest from the same component on the left.
        if (x == 0 && y == 0)
          pred = 1 << (img.precision - 1);
        else if (x == 0)
          pred = img.samples[i - static_cast<std::size_t>(X) * N];
        else
          pred = img.samples[i - N];
        // The cast wraps modulo 65536: 40000 + 32768 is stored as 7232.
        img.samples[i] = static_cast<std::uint16_t>(pred + diff);
      }
  // The padding of the last byte must be 1-bits.
  while (have > 0)
    if (bit() != 1) return fail("padding not 1-bits");
  if (p + 2 != s.size() || s[p] != 0xFF || s[p + 1] != 0xD9) return fail("no EOI right after data");
  return img;
}

}  // namespace zafolvi::test
