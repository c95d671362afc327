#pragma once
// Lossless JPEG (ITU-T T.81 lossless process, SOF3, Huffman coding, 16-bit
// precision, predictor 1) of one square tile of 16-bit samples, as DNG
// compression 7 stores its tiles. Every tile gets its own Huffman table,
// optimised for that tile's differences (T.81 Annex K.2 and K.3).
//
// Tile positions beyond the image repeat the last image row or column. The
// functions are pure and safe to call from many threads at once.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zafolvi::LosslessJPEG {

// A Bayer mosaic (one sample per site, width x height) tile of side x side
// sites, coded as 2 components of side / 2 columns. `side` must be even.
std::optional<std::vector<std::uint8_t>> encodeCFA(std::span<const std::uint16_t> tileOf, int width,
                                                   int height, int x0, int y0, int side);

// An interleaved R, G, B tile (3 x width x height samples) of side x side
// pixels, coded as 3 components.
std::optional<std::vector<std::uint8_t>> encode(std::span<const std::uint16_t> tileOf, int width,
                                                int height, int x0, int y0, int side);

// BITS (17 counts; entry k = number of codes of length k, entry 0 always 0)
// and HUFFVAL (symbols by increasing code length, then value).
struct TabellaHuffman {
  std::array<std::uint8_t, 17> bits{};
  std::vector<std::uint8_t> huffval;
};

// The optimal length-limited table for symbol frequencies 0 ... 16 (index =
// difference category); nothing when every frequency is zero.
std::optional<TabellaHuffman> huffmanTable(std::span<const std::uint32_t> frequenze);

// Difference category (SSSS) of a 16-bit difference: 0 for 0, 16 for -32768,
// else the number of significant bits of |difference|.
inline int categoria(std::int32_t differenza) {
  const std::uint32_t a = static_cast<std::uint32_t>(differenza < 0 ? -differenza : differenza);
  return a == 0 ? 0 : 32 - __builtin_clz(a);
}

}  // namespace zafolvi::LosslessJPEG
