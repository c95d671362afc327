#include "encoders/DNGWriterTiles.h"

#include <cassert>

#include "encoders/ConversionError.h"
#include "encoders/LosslessJPEG.h"
#include "platform/Parallel.h"

namespace zafolvi::DNGWriter {

namespace {

// Lossy 8-bit JPEG tiles need the tone curve of the lossy helpers, which
// this build does not have: the tile fails and so does the write.
std::optional<Blocco> tileJPEGConPerdita(std::span<const std::uint16_t>, int, int, int, int, int,
                                         double) {
  return std::nullopt;
}

// JPEG XL tiles need the JPEG XL encoder, which this build does not have.
std::optional<Blocco> tileJXL(std::span<const std::uint16_t>, int, int, int, int, int, float) {
  return std::nullopt;
}

}  // namespace

std::vector<Blocco> tiles(int width, int height, int lato, const CodificaTile& codifica) {
  assert(width > 0 && height > 0 && lato > 0);
  const std::ptrdiff_t across = (width + lato - 1) / lato;
  const std::ptrdiff_t down = (height + lato - 1) / lato;
  // One slot per tile, each written by its own iteration only.
  std::vector<std::optional<Blocco>> risultati(static_cast<std::size_t>(across * down));
  platform::parallelFor(across * down, [&](std::ptrdiff_t i) {
    const int x0 = static_cast<int>(lato * (i % across));
    const int y0 = static_cast<int>(lato * (i / across));
    risultati[static_cast<std::size_t>(i)] = codifica(x0, y0);
  });
  std::vector<Blocco> blocchi;
  blocchi.reserve(risultati.size());
  for (auto& r : risultati) {
    if (!r || r->empty()) throw ConversionError(ConversionError::saveFailed);
    blocchi.push_back(std::move(*r));
  }
  return blocchi;
}

TipoTile tipoTile(const Variante& v) {
  assert(v.compressione != DNGCompression::none);
  if (v.jxl) return TipoTile::jxl;
  if (v.cfa) return TipoTile::losslessCFA;
  return v.lossy ? TipoTile::jpegConPerdita : TipoTile::losslessRGB;
}

CodificaTile codificaTile(const Variante& v, std::span<const std::uint16_t> rgb, int width,
                          int height, double quality) {
  const int lato = v.lato;
  switch (tipoTile(v)) {
    case TipoTile::losslessCFA:
      return
          [=](int x0, int y0) { return LosslessJPEG::encodeCFA(rgb, width, height, x0, y0, lato); };
    case TipoTile::losslessRGB:
      return [=](int x0, int y0) { return LosslessJPEG::encode(rgb, width, height, x0, y0, lato); };
    case TipoTile::jpegConPerdita:
      return [=](int x0, int y0) {
        return tileJPEGConPerdita(rgb, width, height, x0, y0, lato, quality);
      };
    case TipoTile::jxl: {
      const float distanza = v.distanzaJXL;
      return [=](int x0, int y0) { return tileJXL(rgb, width, height, x0, y0, lato, distanza); };
    }
  }
  return {};
}

}  // namespace zafolvi::DNGWriter
