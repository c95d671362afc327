#pragma once
// The developer's own image steps, on three float planes of linear Rec. 2020
// (1.0 = white). Luminance work happens on the square root of luminance, where
// photon noise is roughly even across levels; chroma work on R - Y and B - Y.
// Each step runs in strips of fixed height, so results never depend on the
// number of threads.
#include <cstddef>
#include <vector>

namespace zafolvi::platform::rawsteps {

struct Planes {
  int width = 0, height = 0;
  std::vector<float> r, g, b;
  std::size_t size() const { return static_cast<std::size_t>(width) * height; }
  void resize(int w, int h);
};

// Rec. 2020 luminance weights.
constexpr float kYr = 0.2627f, kYg = 0.6780f, kYb = 0.0593f;

// Gaussian blur of one plane, edges clamped.
std::vector<float> blur(const std::vector<float>& plane, int width, int height, float sigma);

// Robust noise level of sqrt(luminance), from a fixed sample of its high pass.
float noiseLevel(const Planes& image);

// amount 0 leaves the image untouched in each step below.
void reduceLuminanceNoise(Planes& image, float amount, float noise);
void reduceColorNoise(Planes& image, float amount);
void reduceMoire(Planes& image, float amount);
void enhanceDetail(Planes& image, float amount);
void sharpen(Planes& image, float amount);
void applyBoost(Planes& image, float amount);
void mapGamut(Planes& image);

// Box-area resampling to floor(width x scale) x floor(height x scale).
Planes resample(const Planes& image, double scale);

}  // namespace zafolvi::platform::rawsteps
