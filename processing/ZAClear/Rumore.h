#pragma once
// The two bands of levels where ZADemosaicHD measures the noise of the photo
// on its own luminance: the median absolute deviation from a local Gaussian
// mean among the darkest samples (1 to 6 per cent in level order) and among
// the middle ones (55 to 75 per cent), on a grid of every fifth pixel.
#include <utility>

#include "platform/Plane.h"

namespace zafolvi::ZAClear::detail {

struct Fascia {
  float luce;      // the level of the band's middle sample in level order
  float varianza;  // (MAD / 0.6745)^2, the upper median of its deviations
};

// The dark and the middle band, from S and its local mean E.
std::pair<Fascia, Fascia> fasceRumore(platform::ConstPlaneView S, platform::ConstPlaneView E);

}  // namespace zafolvi::ZAClear::detail
