#pragma once
// Synthetic RAW scenes for rendering-quality tests, as DNG descriptions:
// each holds a known picture seen through a Bayer mosaic.
#include <array>
#include <cstdint>

#include "tests/tools/SyntheticDNG.h"

namespace zafolvi::test {

// 256 x 256 RGGB: a neutral edge tilted 5 degrees from the vertical, dark
// (6 % of white) on the left and bright (60 %) on the right, blurred like a
// good lens (Gaussian, sigma 0.7 pixel); no noise.
SyntheticDNG bordoInclinato();

// 96 x 64 RGGB: vertical bars 8 pixels wide over a ramp from left to right,
// stored with DefaultScale 1.5 x 1 (pixels half as wide again as high).
SyntheticDNG barreAllargate();

// 128 x 96: a grey scene (three levels in squares) under a light whose colour
// makes the camera record the neutral `luce` (raw R, G, B of grey, green 1).
// The DNG states the shot's neutral `neutroDichiarato`.
SyntheticDNG grigioSottoLuce(std::array<double, 3> luce, std::array<double, 3> neutroDichiarato,
                             std::array<std::uint8_t, 4> pattern = {0, 1, 1, 2});

}  // namespace zafolvi::test
