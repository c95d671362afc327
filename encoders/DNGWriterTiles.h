#pragma once
// The raw data blocks of a DNG: one uncompressed strip, or square tiles in
// row-major tile order, encoded in parallel.
#include <cstdint>
#include <functional>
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

// The encoder of one tile of `rgb` for the variant (compressed variants only).
CodificaTile codificaTile(const Variante& v, std::span<const std::uint16_t> rgb, int width,
                          int height, double quality);

}  // namespace zafolvi::DNGWriter
