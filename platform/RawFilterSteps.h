#pragma once
// The developer's own image steps, on three float planes of linear Rec. 2020
// (1.0 = white). Luminance work happens on the square root of luminance, where
// photon noise is roughly even across levels; chroma work on R - Y and B - Y.
// Each neighbourhood step reads one image and writes another, in strips of
// fixed height whose blurred rows are made on the spot; a pixel's value never
// depends on the strip or thread that computed it, so results are the same
// for any number of threads.
#include <cstddef>

#include "platform/Plane.h"

namespace zafolvi::platform::rawsteps {

// The three planes of one image, of width x height each.
struct Planes {
  int width = 0, height = 0;
  Plane r, g, b;
  std::size_t size() const { return static_cast<std::size_t>(width) * height; }
  void resize(int w, int h);
  void clear();
};

// Rec. 2020 luminance weights.
constexpr float kYr = 0.2627f, kYg = 0.6780f, kYb = 0.0593f;

// Robust noise level of sqrt(luminance), from a fixed sample of its high pass.
float noiseLevel(const Planes& image);

// Each step writes `out`, which must have the size of `in`; amount 0 is the
// caller's to skip.
void reduceLuminanceNoise(const Planes& in, Planes& out, float amount, float noise);
void reduceColorNoise(const Planes& in, Planes& out, float amount);
void reduceMoire(const Planes& in, Planes& out, float amount);
void enhanceDetail(const Planes& in, Planes& out, float amount);
void sharpen(const Planes& in, Planes& out, float amount);

// Box-area resampling to floor(width x scale) x floor(height x scale).
Planes resample(const Planes& image, double scale);

// The per-pixel end of the chain on `n` interleaved RGB pixels: the tone
// curve (amount 0 leaves it off), then gamut mapping when asked.
void toneAndGamut(float* rgb, std::size_t n, float boost, bool gamut);

}  // namespace zafolvi::platform::rawsteps
