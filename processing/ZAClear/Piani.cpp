#include "processing/ZAClear/Piani.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/CloniCPU.h"
#include "platform/Parallel.h"

namespace zafolvi::ZAClear::detail {

void righe(std::ptrdiff_t first, std::ptrdiff_t end,
           const std::function<void(std::ptrdiff_t)>& body) {
  platform::parallelStrips(first, end, kBanda, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t y = y0; y < y1; ++y) body(y);
  });
}

Gauss pesiGauss(float sigma) {
  const float s2 = sigma * (sigma + sigma);
  const float k1 = std::exp(-1.0f / s2);
  const float k2 = std::exp(-4.0f / s2);
  const float k3 = std::exp(-9.0f / s2);
  const float somma = (k1 + k2) + k3;
  const float d = somma + somma + 1;
  return {1 / d, k1 / d, k2 / d, k3 / d};
}

namespace {

// The two halves of the Gaussian on one row; the sums keep the order
// centre, +-1, +-2, +-3 so that fused and unfused sweeps agree bit for bit.
ZAFOLVI_CLONI_AVX2 void orizzontale(const float* __restrict s, float* __restrict t,
                                    std::ptrdiff_t W, Gauss k) {
  for (std::ptrdiff_t x = 3; x < W - 3; ++x)
    t[x] = k.w0 * s[x] + k.w1 * (s[x - 1] + s[x + 1]) + k.w2 * (s[x - 2] + s[x + 2]) +
           k.w3 * (s[x - 3] + s[x + 3]);
}

ZAFOLVI_CLONI_AVX2 void verticale(const float* __restrict c, float* __restrict v, std::ptrdiff_t W,
                                  Gauss k) {
  const float* __restrict m1 = c - W;
  const float* __restrict p1 = c + W;
  const float* __restrict m2 = c - 2 * W;
  const float* __restrict p2 = c + 2 * W;
  const float* __restrict m3 = c - 3 * W;
  const float* __restrict p3 = c + 3 * W;
  for (std::ptrdiff_t x = 3; x < W - 3; ++x)
    v[x] = k.w0 * c[x] + k.w1 * (m1[x] + p1[x]) + k.w2 * (m2[x] + p2[x]) + k.w3 * (m3[x] + p3[x]);
}

}  // namespace

void sfocaFusa(platform::ConstPlaneView piano, const Gauss& k, bool inPlace,
               const ScriviRiga& scrivi) {
  assert(piano.stride() == piano.width());
  const float* X = piano.data();
  const std::ptrdiff_t W = piano.width(), H = piano.height();
  const std::ptrdiff_t first = 3, end = H - 3;
  if (end <= first) return;
  const std::ptrdiff_t nBande = (end - first + kBanda - 1) / kBanda;
  auto limiti = [&](std::ptrdiff_t b) {
    const std::ptrdiff_t y0 = first + b * kBanda;
    return std::pair{y0, std::min(y0 + kBanda, end)};
  };

  // Rows 3 above and 3 below each band, as they were before the pass.
  std::vector<float> copia;
  if (inPlace) {
    copia.resize(static_cast<std::size_t>(nBande * 6 * W));
    platform::parallelFor(nBande, [&](std::ptrdiff_t b) {
      auto [y0, y1] = limiti(b);
      float* d = copia.data() + b * 6 * W;
      std::copy(X + (y0 - 3) * W, X + y0 * W, d);
      std::copy(X + y1 * W, X + (y1 + 3) * W, d + 3 * W);
    });
  }

  platform::parallelFor(nBande, [&](std::ptrdiff_t b) {
    auto [y0, y1] = limiti(b);
    const std::ptrdiff_t n = y1 - y0 + 6;
    thread_local std::vector<float> locale;
    if (locale.size() < static_cast<std::size_t>((n + 1) * W))
      locale.resize(static_cast<std::size_t>((n + 1) * W));
    float* t = locale.data();
    for (std::ptrdiff_t r = y0 - 3; r < y1 + 3; ++r) {
      const float* s = X + r * W;
      if (inPlace && r < y0) s = copia.data() + (b * 6 + (r - (y0 - 3))) * W;
      if (inPlace && r >= y1) s = copia.data() + (b * 6 + 3 + (r - y1)) * W;
      orizzontale(s, t + (r - (y0 - 3)) * W, W, k);
    }
    float* v = t + n * W;
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      verticale(t + (y - y0 + 3) * W, v, W, k);
      scrivi(y, v);
    }
  });
}

void sfoca(platform::ConstPlaneView X, platform::PlaneView Z, const Gauss& k) {
  assert(Z.width() == X.width() && Z.height() == X.height());
  const std::ptrdiff_t W = X.width();
  sfocaFusa(X, k, X.data() == Z.data(),
            [&](std::ptrdiff_t y, const float* v) { std::copy(v + 3, v + W - 3, Z.row(y) + 3); });
}

}  // namespace zafolvi::ZAClear::detail
