#pragma once
// Gaussian blur of coverage planes, the soft part of every relief shadow.
// Plain C++ so it is tested without a window.
#include <vector>

namespace zafolvi::ui {

// Coverage 0…1 per pixel, row-major.
struct PianoCopertura {
  int larghezza = 0;
  int altezza = 0;
  std::vector<float> valori;

  PianoCopertura() = default;
  PianoCopertura(int w, int h) : larghezza(w), altezza(h), valori(std::size_t(w) * h, 0.f) {}
  float& operator()(int x, int y) { return valori[std::size_t(y) * larghezza + x]; }
  float operator()(int x, int y) const { return valori[std::size_t(y) * larghezza + x]; }
};

// How many pixels a blur of standard deviation `sigma` reaches on each side:
// ceil(3 sigma), where the Gaussian's tail is below 0.14 %.
int portataSfocatura(double sigma);

// Blurs `piano` with a Gaussian of standard deviation `sigma` pixels and moves
// the result by (dx, dy) pixels (fractions allowed); outside the plane counts
// as empty. Each tap is the Gaussian integrated over its pixel, so small
// sigmas and fractional moves keep their exact mass and position, and the
// float result has no steps of its own.
PianoCopertura sfocaESposta(const PianoCopertura& piano, double sigma, double dx, double dy);

}  // namespace zafolvi::ui
