#pragma once
// Working planes of ZADemosaicHD and the loops that sweep them.
//
// Every plane is the image padded by 8 mirrored pixels on each side, row-major
// with the padded width as stride. Passes run in bands of 32 rows whatever the
// number of threads; each band writes only its own rows.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/Plane.h"

namespace zafolvi::ZAClear::detail {

inline constexpr std::ptrdiff_t kBordo = 8;
inline constexpr std::ptrdiff_t kBanda = 32;

// Size of the padded planes and the colour of each tile position.
struct Geometria {
  std::ptrdiff_t W = 0, H = 0;
  int colore[4] = {0, 1, 1, 2};
  int coloreDi(std::ptrdiff_t y, std::ptrdiff_t x) const { return colore[2 * (y & 1) + (x & 1)]; }
  std::size_t pixel() const { return static_cast<std::size_t>(W * H); }
};

// The bands of platform::parallelStrips(first, end, kBanda, ...), the body
// called once per row in increasing order.
void righe(std::ptrdiff_t first, std::ptrdiff_t end,
           const std::function<void(std::ptrdiff_t)>& body);

// Weights of the 7-tap Gaussian, centre first.
struct Gauss {
  float w0, w1, w2, w3;
};
Gauss pesiGauss(float sigma);

// The separable Gaussian X -> Z of a padded plane: the horizontal pass over
// every row (columns 3 .. W-4), then the vertical one writing rows 3 .. H-4 of the same
// columns; the 3-pixel frame of Z is never written. Instead of storing Z,
// scrivi(y, v) receives each finished row (v indexed by column, valid in
// 3 .. W-4) and does what the pass needs with it.
//
// Both passes run fused in each band; when the body writes into X itself
// (inPlace), the rows a band reads from its neighbours come from a copy taken
// before the pass, so no band sees another band's output.
using ScriviRiga = std::function<void(std::ptrdiff_t y, const float* v)>;
void sfocaFusa(platform::ConstPlaneView X, const Gauss& k, bool inPlace, const ScriviRiga& scrivi);

// sfocaFusa storing the result in Z (of X's size; it may be X).
void sfoca(platform::ConstPlaneView X, platform::PlaneView Z, const Gauss& k);

}  // namespace zafolvi::ZAClear::detail
