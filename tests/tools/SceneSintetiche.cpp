/*
 * Draws each scene as a brightness function and lets campiona turn it into raw samples. base
 * supplies size and levels; a scene then changes the tile, neutral or scale it needs. The tile
 * must be set before campiona runs, since it picks the light's factor for each sample.
 */
#include "tests/tools/SceneSintetiche.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace zafolvi::test {

namespace {

// The mosaic of a grey picture v(x, y) (0 ... 1 of white) seen under `luce`.
void campiona(SyntheticDNG& d, std::array<double, 3> luce,
              const std::function<double(int, int)>& v) {
  d.samples.resize(static_cast<std::size_t>(d.width) * d.height);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      const int k = (y % 2) * 2 + x % 2;
      const double nero = d.black[static_cast<std::size_t>(k)];
      const double c = luce[d.pattern[static_cast<std::size_t>(k)]];
      // There is no clamp, so v times the light's factor must stay within the 16-bit range.
      d.samples[static_cast<std::size_t>(y) * d.width + x] =
          static_cast<std::uint16_t>(std::lround(nero + v(x, y) * c * (d.white - nero)));
    }
}

SyntheticDNG base(int w, int h) {
  SyntheticDNG d;
  d.width = w;
  d.height = h;
  d.white = 16383;
  d.black = {512, 512, 512, 512};
  return d;
}

}  // namespace

SyntheticDNG bordoInclinato() {
  SyntheticDNG d = base(256, 256);
  const double angolo = 5 * M_PI / 180, sigma = 0.7;
  campiona(d, d.asShotNeutral, [&](int x, int y) {
    const double distanza = (x - 128 - (y - 128) * std::tan(angolo)) * std::cos(angolo);
    // A step blurred by a Gaussian has this closed form: 0.5 on the edge, nearing 0 and 1 a few
    // sigma away.
    const double t = 0.5 * (1 + std::erf(distanza / (sigma * std::sqrt(2.0))));
    return 0.06 + (0.6 - 0.06) * t;
  });
  return d;
}

SyntheticDNG barreAllargate() {
  SyntheticDNG d = base(96, 64);
  d.defaultScale = std::array<double, 2>{1.5, 1.0};
  campiona(d, d.asShotNeutral,
           [](int x, int) { return 0.05 + 0.5 * x / 95.0 + ((x / 8) % 2 ? 0.2 : 0.0); });
  return d;
}

SyntheticDNG grigioSottoLuce(std::array<double, 3> luce, std::array<double, 3> neutroDichiarato,
                             std::array<std::uint8_t, 4> pattern) {
  SyntheticDNG d = base(128, 96);
  d.pattern = pattern;
  // The declared neutral does not touch the samples, so it may differ from `luce`.
  d.asShotNeutral = neutroDichiarato;
  // A few grey levels, so that the scene is not one flat value.
  campiona(d, luce, [](int x, int y) { return 0.15 + 0.1 * ((x / 32 + y / 32) % 3); });
  return d;
}

}  // namespace zafolvi::test
