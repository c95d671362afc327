#pragma once
// Separable Gaussian blur made strip by strip for the developer's steps: a
// strip asks for the rows it needs of the plane being blurred, so neither
// that plane nor its blur ever exists at full size. Edges are clamped. The
// sums run in one fixed order per pixel, so a pixel's value never depends on
// which strip or thread computed it.
#include <functional>
#include <vector>

namespace zafolvi::platform::rawsteps {

struct Kernel {
  int radius = 0;
  std::vector<float> taps;  // 2 x radius + 1 weights, summing to 1
};

// radius = ceil(3 sigma), at least 1.
Kernel gaussianKernel(float sigma);

// Fills `dst` (width samples) with row y (0 <= y < height) of the plane.
using RowSource = std::function<void(int y, float* dst)>;

// Rows [first, last) of the blur of a width x height plane, packed into
// `out`; `row` is asked only for rows within `radius` of that range.
void blurRows(const Kernel& k, int width, int height, int first, int last, const RowSource& row,
              float* out);

}  // namespace zafolvi::platform::rawsteps
