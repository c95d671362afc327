/*
 * Builds normalised Gaussian weights and applies them to a band of rows in two passes. The
 * horizontal pass fetches each needed source row once through the caller's callback and keeps the
 * blurred rows in a temporary buffer; the vertical pass sums those into the packed output. That
 * buffer holds just the band and up to one radius on either side, so its size follows the strip
 * height.
 */
#include "platform/RawFilterBlur.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace zafolvi::platform::rawsteps {

namespace {

// One row, horizontally. The interior runs tap by tap over the whole row,
// which vectorises; every pixel still adds its taps from left to right.
void blurRow(const Kernel& k, const float* src, float* dst, int width) {
  const int r = k.radius;
  const float* w = k.taps.data() + r;
  auto clamped = [&](int x) {
    float acc = 0;
    for (int i = -r; i <= r; ++i) acc += w[i] * src[std::clamp(x + i, 0, width - 1)];
    dst[x] = acc;
  };
  // A row narrower than two radii has no interior: width 5 with r = 3 gives lo = 3 and hi = 3, and
  // the two clamped loops cover it all.
  const int lo = std::min(r, width);
  const int hi = std::max(lo, width - r);
  for (int x = 0; x < lo; ++x) clamped(x);
  for (int x = hi; x < width; ++x) clamped(x);
  std::fill(dst + lo, dst + hi, 0.0f);
  for (int i = -r; i <= r; ++i) {
    const float wi = w[i];
    const float* s = src + i;
    for (int x = lo; x < hi; ++x) dst[x] += wi * s[x];
  }
}

}  // namespace

Kernel gaussianKernel(float sigma) {
  Kernel k;
  // Sigma must be above zero, as the weights divide by its square; 0.7 gives ceil(2.1) = 3, so
  // seven taps.
  k.radius = std::max(1, static_cast<int>(std::ceil(3.0f * sigma)));
  k.taps.resize(static_cast<std::size_t>(2 * k.radius + 1));
  float sum = 0;
  for (int i = -k.radius; i <= k.radius; ++i) {
    const float v = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
    k.taps[static_cast<std::size_t>(i + k.radius)] = v;
    sum += v;
  }
  for (auto& v : k.taps) v /= sum;
  return k;
}

void blurRows(const Kernel& k, int width, int height, int first, int last, const RowSource& row,
              float* out) {
  assert(0 <= first && first <= last && last <= height && width > 0);
  const int r = k.radius;
  const int lo = std::max(0, first - r);
  const int hi = std::min(height, last + r);
  const auto w = static_cast<std::size_t>(width);
  std::vector<float> line(w), across(static_cast<std::size_t>(hi - lo) * w);
  for (int y = lo; y < hi; ++y) {
    row(y, line.data());
    blurRow(k, line.data(), across.data() + static_cast<std::size_t>(y - lo) * w, width);
  }
  for (int y = first; y < last; ++y) {
    float* dst = out + static_cast<std::size_t>(y - first) * w;
    std::fill(dst, dst + w, 0.0f);
    for (int i = -r; i <= r; ++i) {
      // The clamped row stays inside [lo, hi), which is the same reach cut to the image.
      const int yy = std::clamp(y + i, 0, height - 1);
      const float wi = k.taps[static_cast<std::size_t>(i + r)];
      const float* src = across.data() + static_cast<std::size_t>(yy - lo) * w;
      for (std::size_t x = 0; x < w; ++x) dst[x] += wi * src[x];
    }
  }
}

}  // namespace zafolvi::platform::rawsteps
