#pragma once
// The raw data blocks of a DNG: one uncompressed strip, or square tiles in
// row-major tile order, encoded in parallel.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "encoders/DNGWriterTags.h"

namespace zafolvi::DNGWriter {

using Blocco = std::vector<std::uint8_t>;
// Encodes the tile whose top-left sample is (x0, y0); nothing on failure.
using CodificaTile = std::function<std::optional<Blocco>(int x0, int y0)>;

// Every tile of a width x height image with side `lato`, in row-major tile
// order. Throws ConversionError(saveFailed) when any tile gives nothing or
// an empty block.
std::vector<Blocco> tiles(int width, int height, int lato, const CodificaTile& codifica);

// The kinds of tile a DNG can hold; one encoder function per kind.
enum class TipoTile { losslessCFA, losslessRGB, jpegConPerdita, jxl };
TipoTile tipoTile(const Variante& v);

// A lossy file's stored curve: one 65,536-entry table per channel, indexed
// by the linear sample.
using TabelleCurva = std::array<std::vector<std::uint16_t>, 3>;

// The encoder of one tile of `rgb` for the variant (compressed variants
// only); `curva` is required for lossy variants and unused otherwise.
CodificaTile codificaTile(const Variante& v, std::span<const std::uint16_t> rgb, int width,
                          int height, double quality,
                          std::shared_ptr<const TabelleCurva> curva = nullptr);

// The lato x lato x 3 bytes of a lossy 8-bit tile before JPEG coding: the
// curve value of each sample, dithered to 8 bits by its source position.
std::vector<std::uint8_t> tileOttoBit(std::span<const std::uint16_t> rgb, int width, int height,
                                      int x0, int y0, int lato, const TabelleCurva& curva);

// The lato x lato x 3 samples of a JPEG XL tile: the input, or its curve
// values when `curva` is given.
std::vector<std::uint16_t> tileSedici(std::span<const std::uint16_t> rgb, int width, int height,
                                      int x0, int y0, int lato, const TabelleCurva* curva);

}  // namespace zafolvi::DNGWriter
