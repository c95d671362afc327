#pragma once
// The mosaic denoiser. It splits a Bayer mosaic into four half-resolution
// planes (R, G1, G2, B, red always at the top left of the cell), measures the
// photo's noise on them, denoises them with the network or the classic
// wavelet method, protects sharp detail and the subject, and writes the
// result back into a mosaic of the same size and layout. Unsuitable input is
// returned unchanged; the call never fails.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "processing/ZADenoiseModello.h"
#include "processing/ZADenoiseParametri.h"

namespace zafolvi::ZADenoise {

struct Esito {
  std::vector<std::uint16_t> cfa;   // the mosaic after denoising (the input itself when unchanged)
  ModelloRumore modello;            // after the quantisation floor; (0, 0) when nothing was done
  std::optional<double> soggetto;   // share of the image covered by the subject mask
  Metodo metodo = Metodo::nessuno;  // what ran; nessuno when the input came back unchanged
};

// cfa: larghezza x altezza samples, row-major. pattern: colours (0 red,
// 1 green, 2 blue) of the 2 x 2 cell, top left, top right, bottom left,
// bottom right; nero: black level of each of those positions; bianco: white
// level; neutro: the camera's response to neutral grey (R, G, B); versoSRGB
// (3 x 3, camera to linear sRGB) and orientamento (Exif code) only guide the
// subject search. The mosaic is taken over and written back in place, so a
// caller that moves it in saves a whole-mosaic copy.
Esito riduci(std::vector<std::uint16_t> cfa, int larghezza, int altezza,
             std::span<const std::uint8_t> pattern, std::span<const double> nero, double bianco,
             std::span<const double> neutro, std::span<const double> versoSRGB,
             std::uint16_t orientamento, const Parametri& parametri);

}  // namespace zafolvi::ZADenoise
