#pragma once
// Measures the noise of a photo on its own mosaic planes: the variance of
// fine detail in 8 x 8 blocks, binned by level, the 15th percentile of each
// bin scaled to a variance, and a robust weighted line through the bins.
#include <span>

#include "platform/Plane.h"
#include "processing/ZADenoiseModello.h"

namespace zafolvi::ZADenoise {

// Planes of one size, normalised to black 0 and white 1. Any number of
// planes; they are pooled. (0, 0) when nothing measures.
ModelloRumore stimaRumore(std::span<const platform::ConstPlaneView> piani);

// The 15th percentile of the block statistic for unit white noise (about
// 0.709), computed once per process.
double quantileDiRiferimento();

// One bin of the measurement: mean level, variance and block count.
struct PuntoRumore {
  double x = 0;
  double y = 0;
  double n = 0;
};
// The line variance = buio + pendenza * level through the bins' points.
ModelloRumore adattaRetta(std::span<const PuntoRumore> punti);

}  // namespace zafolvi::ZADenoise
