/*
 * Cuts the image into square tiles and encodes them in parallel. codificaTile() picks the encoder
 * through tipoTile() and returns it as a closure, which tiles() then calls from its parallel loop
 * with the corner of each tile. Lossless JPEG tiles read the source directly; the others are first
 * copied by riempi() into a full square, through the curve when the file is lossy. The closure
 * holds only a view of the source, so the samples must outlive it, while the curve is kept alive
 * by shared ownership.
 */
#include "encoders/DNGWriterTiles.h"

#include <algorithm>
#include <cassert>

#include "encoders/ConversionError.h"
#include "encoders/JXL.h"
#include "encoders/LosslessJPEG.h"
#include "encoders/Proxy.h"
#include "platform/JpegEncoder.h"
#include "platform/Parallel.h"

namespace zafolvi::DNGWriter {

namespace {

// tagRaw records this effort in JXLEffort as a separate literal; change both together.
constexpr int kSforzoJXL = 7;

// Positions outside the image take the nearest sample inside it, each
// channel from its own channel.
template <typename Campione>
void riempi(std::span<const std::uint16_t> rgb, int width, int height, int x0, int y0, int lato,
            std::vector<Campione>& out, auto&& campione) {
  out.resize(static_cast<std::size_t>(lato) * lato * 3);
  for (int i = 0; i < lato; ++i) {
    // Example: width 1000 and side 256 put the last tile at x0 = 768, so its columns 232 to 255
    // all repeat source column 999. Only the far edges are clamped; x0 and y0 must not be
    // negative.
    const int y = std::min(height - 1, y0 + i);
    for (int j = 0; j < lato; ++j) {
      const int x = std::min(width - 1, x0 + j);
      const std::uint16_t* s = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      Campione* d = out.data() + (static_cast<std::size_t>(i) * lato + j) * 3;
      // The callback gets the clamped position, so dithered padding repeats the edge pixel's byte
      // exactly.
      for (int c = 0; c < 3; ++c) d[c] = campione(s[c], x, y, c);
    }
  }
}

// Baseline JPEG of the dithered 8-bit curve values. Full chroma: the
// samples are camera or Rec. 2020 channels, not an image meant for viewing,
// and halving two of them would blur colour edges of the raw data.
std::optional<Blocco> tileJPEGConPerdita(std::span<const std::uint16_t> rgb, int width, int height,
                                         int x0, int y0, int lato, double quality,
                                         const TabelleCurva& curva) {
  const auto pixel = tileOttoBit(rgb, width, height, x0, y0, lato, curva);
  platform::JpegOptions opzioni;
  opzioni.quality = quality;
  opzioni.fullChroma = true;
  return platform::encodeJpeg(pixel, lato, lato, 3, opzioni);
}

std::optional<Blocco> tileJXL(std::span<const std::uint16_t> rgb, int width, int height, int x0,
                              int y0, int lato, float distanza, const TabelleCurva* curva) {
  const auto campioni = tileSedici(rgb, width, height, x0, y0, lato, curva);
  return JXL::codifica(campioni, static_cast<std::uint32_t>(lato), distanza, kSforzoJXL);
}

}  // namespace

std::vector<Blocco> tiles(int width, int height, int lato, const CodificaTile& codifica) {
  assert(width > 0 && height > 0 && lato > 0);
  // Rounded up, so a partial tile at the edge counts: 1000 pixels at 256 give (1000 + 255) / 256 =
  // 4.
  const std::ptrdiff_t across = (width + lato - 1) / lato;
  const std::ptrdiff_t down = (height + lato - 1) / lato;
  // One slot per tile, each written by its own iteration only.
  std::vector<std::optional<Blocco>> risultati(static_cast<std::size_t>(across * down));
  platform::parallelFor(across * down, [&](std::ptrdiff_t i) {
    // With 4 tiles across, i = 6 is column 2 of row 1: x0 = 512, y0 = 256 for a side of 256.
    const int x0 = static_cast<int>(lato * (i % across));
    const int y0 = static_cast<int>(lato * (i / across));
    risultati[static_cast<std::size_t>(i)] = codifica(x0, y0);
  });
  std::vector<Blocco> blocchi;
  blocchi.reserve(risultati.size());
  for (auto& r : risultati) {
    // Checked after the loop, in tile order: a failed tile leaves its slot empty and the exception
    // is thrown from the calling thread.
    if (!r || r->empty()) throw ConversionError(ConversionError::saveFailed);
    blocchi.push_back(std::move(*r));
  }
  return blocchi;
}

// Uncompressed files have no tile kind and must not get here.
TipoTile tipoTile(const Variante& v) {
  assert(v.compressione != DNGCompression::none);
  if (v.jxl) return TipoTile::jxl;
  if (v.cfa) return TipoTile::losslessCFA;
  return v.lossy ? TipoTile::jpegConPerdita : TipoTile::losslessRGB;
}

std::vector<std::uint8_t> tileOttoBit(std::span<const std::uint16_t> rgb, int width, int height,
                                      int x0, int y0, int lato, const TabelleCurva& curva) {
  std::vector<std::uint8_t> out;
  riempi(rgb, width, height, x0, y0, lato, out,
         [&](std::uint16_t s, int x, int y, int c) -> std::uint8_t {
           // T x 255 / 65536 plus a uniform fraction, truncated; at most
           // 65535 x 256, so no overflow in 32 bits.
           const std::uint32_t t = curva[c][s];
           // Noise depends on the source position and channel alone, so the result is the same
           // whatever order the tiles are encoded in.
           const std::uint32_t d =
               Proxy::rumore(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                             static_cast<std::uint32_t>(c));
           // Example: t = 32768 gives 127.5 x 65536, so d below 32768 yields 127 and d from 32768
           // up yields 128.
           return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (t * 255 + d) >> 16));
         });
  return out;
}

// No dither here, since the curve values are already 16-bit; without a curve the samples pass
// unchanged, as lossless coding needs.
std::vector<std::uint16_t> tileSedici(std::span<const std::uint16_t> rgb, int width, int height,
                                      int x0, int y0, int lato, const TabelleCurva* curva) {
  std::vector<std::uint16_t> out;
  if (curva)
    riempi(rgb, width, height, x0, y0, lato, out,
           [&](std::uint16_t s, int, int, int c) { return (*curva)[c][s]; });
  else
    riempi(rgb, width, height, x0, y0, lato, out, [](std::uint16_t s, int, int, int) { return s; });
  return out;
}

CodificaTile codificaTile(const Variante& v, std::span<const std::uint16_t> rgb, int width,
                          int height, double quality, std::shared_ptr<const TabelleCurva> curva) {
  const int lato = v.lato;
  // The lossy encoder dereferences the curve for each tile, so it must be present before the
  // closure is built.
  assert(!v.lossy || curva);
  switch (tipoTile(v)) {
    case TipoTile::losslessCFA:
      return
          [=](int x0, int y0) { return LosslessJPEG::encodeCFA(rgb, width, height, x0, y0, lato); };
    case TipoTile::losslessRGB:
      return [=](int x0, int y0) { return LosslessJPEG::encode(rgb, width, height, x0, y0, lato); };
    case TipoTile::jpegConPerdita:
      return [=](int x0, int y0) {
        return tileJPEGConPerdita(rgb, width, height, x0, y0, lato, quality, *curva);
      };
    case TipoTile::jxl: {
      const float distanza = v.distanzaJXL;
      // A lossless JPEG XL tile ignores a curve even if one was passed: no OpcodeList2 is written
      // to undo it.
      const bool curvati = v.lossy;
      return [=](int x0, int y0) {
        return tileJXL(rgb, width, height, x0, y0, lato, distanza, curvati ? curva.get() : nullptr);
      };
    }
  }
  return {};
}

}  // namespace zafolvi::DNGWriter
