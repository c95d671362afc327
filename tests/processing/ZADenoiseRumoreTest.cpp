/*
 * Checks the noise estimate, which describes the variance of a sample as buio + pendenza * level.
 * Planes with a known slope and floor go through stima, and the model that comes back is compared
 * with the one they were drawn from. The reference quantile and the line fit, on which the
 * estimate rests, are also tested alone. The seeds are fixed, so each run sees the same samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/Parallel.h"
#include "processing/ZADenoiseRumore.h"

namespace zafolvi::ZADenoise {
namespace {

// A plane whose level runs from `basso` to `alto` along x (so the blocks
// spread over many bins), with Poisson-Gaussian noise of variance
// buio + pendenza * level.
std::vector<float> pianoRumoroso(int w, int h, double basso, double alto, double pendenza,
                                 double buio, unsigned seme) {
  std::mt19937_64 gen(seme);
  std::normal_distribution<double> normale(0.0, 1.0);
  std::vector<float> p(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Column 0 gets basso and the last column alto, so w must be at least 2. The noisy samples
      // are not clamped and can fall below 0 at dark levels.
      const double livello = basso + (alto - basso) * x / (w - 1);
      p[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          static_cast<float>(livello + normale(gen) * std::sqrt(buio + pendenza * livello));
    }
  return p;
}

ModelloRumore stima(const std::vector<std::vector<float>>& piani, int w, int h) {
  std::vector<platform::ConstPlaneView> p;
  for (const auto& piano : piani) p.emplace_back(piano.data(), w, h);
  return stimaRumore(p);
}

// The block statistic: mean squared half second difference of an 8 x 8 block.
double statistica(const double (&b)[8][8]) {
  double somma = 0;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      // The variances of four independent samples add up to 4 sigma2 and the factor 0.5 brings
      // that back to sigma2, so the mean over the 49 differences estimates the noise variance. A
      // constant level or an even slope cancels out and adds nothing.
      const double d = (b[i][j] - b[i][j + 1] - b[i + 1][j] + b[i + 1][j + 1]) * 0.5;
      somma += d * d;
    }
  return somma / 49;
}

TEST(ZADenoiseRumoreTest, ReferenceQuantileIsThe15thPercentileOfUnitNoiseBlocks) {
  // The definition, step by step: the fixed generator, Box-Muller, 6000
  // blocks, rank 900.
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  // The multiplication wraps modulo 2^64 on purpose. The added 0.5 keeps the result above 0, since
  // the logarithm below cannot take 0.
  auto u = [&] {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return (static_cast<double>(s >> 11) + 0.5) * 0x1p-53;
  };
  std::vector<double> q(6000);
  for (double& v : q) {
    double b[8][8];
    for (auto& riga : b)
      for (double& z : riga) {
        // Two separate initialisers fix which draw is u1; two calls inside one expression could
        // run in either order.
        const double u1 = u(), u2 = u();
        z = std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2);
      }
    v = statistica(b);
  }
  std::nth_element(q.begin(), q.begin() + 900, q.end());
  // Compared bit for bit, so the generator, the order of the draws and the arithmetic of the
  // implementation must all match the steps above.
  EXPECT_EQ(quantileDiRiferimento(), q[900]);
  EXPECT_NEAR(quantileDiRiferimento(), 0.709, 0.01);

  // And it is what an independent generator says of the statistic.
  std::mt19937_64 gen(7);
  std::normal_distribution<double> normale;
  std::vector<double> grande(200000);
  for (double& v : grande) {
    double b[8][8];
    for (auto& riga : b)
      for (double& z : riga) z = normale(gen);
    v = statistica(b);
  }
  // Rank 30 000 of 200 000 is again 15 %.
  std::nth_element(grande.begin(), grande.begin() + 30000, grande.end());
  EXPECT_NEAR(quantileDiRiferimento(), grande[30000], 0.01);
}

TEST(ZADenoiseRumoreTest, RecoversThePoissonGaussianLine) {
  struct Caso {
    double pendenza, buio;
  };
  const Caso casi[] = {{0.001, 1e-5}, {0.004, 4e-6}, {0.0002, 5e-5}};
  for (const auto& c : casi) {
    const int w = 1024, h = 512;
    std::vector<std::vector<float>> piani;
    for (unsigned k = 0; k < 4; ++k)
      piani.push_back(pianoRumoroso(w, h, 0.01, 0.85, c.pendenza, c.buio, 11 + k));
    const ModelloRumore m = stima(piani, w, h);
    // Tolerance: 10 % of the slope; the floor within 30 % (it is the small
    // term at most levels).
    EXPECT_NEAR(m.pendenza, c.pendenza, 0.10 * c.pendenza) << c.pendenza << " " << c.buio;
    // An error in the slope tilts the line and moves its value at level 0, so the slope has a
    // share in this tolerance: for 0.001 and 1e-5 it is 3e-6 + 2e-5 = 2.3e-5.
    EXPECT_NEAR(m.buio, c.buio, 0.30 * c.buio + 0.02 * c.pendenza) << c.pendenza << " " << c.buio;
  }
}

TEST(ZADenoiseRumoreTest, ConstantLevelWithGaussianNoiseGivesOnlyAFloor) {
  const int w = 512, h = 512;
  const double sigma2 = 4e-5;
  std::vector<std::vector<float>> piani{pianoRumoroso(w, h, 0.3, 0.3, 0, sigma2, 3)};
  const ModelloRumore m = stima(piani, w, h);
  // With a single level there is nothing to tell a slope from, and it must be exactly 0, not
  // merely small.
  EXPECT_EQ(m.pendenza, 0.0);
  EXPECT_NEAR(m.buio, sigma2, 0.1 * sigma2);
}

TEST(ZADenoiseRumoreTest, NothingToMeasureGivesZero) {
  // A side of 7 cannot hold an 8 x 8 block, whichever side it is.
  std::vector<std::vector<float>> piccolo{pianoRumoroso(7, 100, 0.3, 0.3, 0, 1e-4, 1)};
  EXPECT_EQ(stima(piccolo, 7, 100), ModelloRumore{});
  std::vector<std::vector<float>> basso{pianoRumoroso(100, 7, 0.3, 0.3, 0, 1e-4, 1)};
  EXPECT_EQ(stima(basso, 100, 7), ModelloRumore{});
  std::vector<std::vector<float>> costante{std::vector<float>(256 * 256, 0.4f)};
  EXPECT_EQ(stima(costante, 256, 256), ModelloRumore{});
  // With sigma 0.01 around 0.97, practically every block holds a sample at 0.95 or above and is
  // left out.
  std::vector<std::vector<float>> bruciato{pianoRumoroso(256, 256, 0.97, 0.97, 0, 1e-4, 1)};
  EXPECT_EQ(stima(bruciato, 256, 256), ModelloRumore{});
}

TEST(ZADenoiseRumoreTest, ABinNeedsFortyBlocksAndNoSampleAtTheClipLevel) {
  // A strip of blocks of one level: all in one bin.
  auto strip = [](int blocchi, float picco) {
    auto p = pianoRumoroso(8 * blocchi, 8, 0.3, 0.3, 0, 1e-4, 5);
    // Sets the first sample of each block. A peak of 0.5 enters one difference of its block and
    // adds about 0.1 * 0.1 / 49 = 2e-4 to the statistic, more than the noise itself, so only the
    // sign of the floor is checked.
    for (int b = 0; b < blocchi; ++b) p[static_cast<std::size_t>(8 * b)] = picco;
    return std::vector<std::vector<float>>{p};
  };
  EXPECT_EQ(stima(strip(39, 0.5f), 8 * 39, 8), ModelloRumore{});
  EXPECT_GT(stima(strip(40, 0.5f), 8 * 40, 8).buio, 0.0);
  EXPECT_EQ(stima(strip(40, 0.95f), 8 * 40, 8), ModelloRumore{});
  EXPECT_GT(stima(strip(40, std::nextafter(0.95f, 0.0f)), 8 * 40, 8).buio, 0.0);
}

TEST(ZADenoiseRumoreTest, LineThroughTheBins) {
  auto punti = [](std::initializer_list<std::pair<double, double>> xy) {
    std::vector<PuntoRumore> p;
    for (auto [x, y] : xy) p.push_back({x, y, 100});
    return p;
  };
  const auto retta =
      adattaRetta(punti({{0.1, 0.0001 + 0.0001}, {0.3, 0.0001 + 0.0003}, {0.6, 0.0001 + 0.0006}}));
  // The three points lie exactly on 0.0001 + 0.001 * level, so only rounding may separate the fit
  // from it.
  EXPECT_NEAR(retta.pendenza, 0.001, 1e-9);
  EXPECT_NEAR(retta.buio, 0.0001, 1e-11);

  const auto due = adattaRetta(punti({{0.1, 3e-4}, {0.5, 2e-4}}));
  // Two points give no slope, and the floor is the lower value, not the mean of 2.5e-4.
  EXPECT_EQ(due.pendenza, 0.0);
  EXPECT_EQ(due.buio, 2e-4);

  const auto discesa = adattaRetta(punti({{0.1, 3e-4}, {0.3, 2e-4}, {0.5, 1e-4}}));
  // Noise cannot fall as the level rises, so a falling line becomes a floor alone, between the
  // lowest and the highest point.
  EXPECT_EQ(discesa.pendenza, 0.0);
  EXPECT_GT(discesa.buio, 1e-4);
  EXPECT_LT(discesa.buio, 3e-4);

  // A line that would cross zero below level 0: forced through the origin.
  const auto origine = adattaRetta(punti({{0.2, 1e-4}, {0.4, 3e-4}, {0.6, 5e-4}}));
  // The free line is 0.001 * level - 0.0001, whose floor would be a negative variance. Least
  // squares through the origin gives 4.4e-4 / 0.56, about 7.9e-4, inside the limits below.
  EXPECT_EQ(origine.buio, 0.0);
  EXPECT_GT(origine.pendenza, 5e-4);
  EXPECT_LT(origine.pendenza, 1e-3);

  EXPECT_EQ(adattaRetta({}), ModelloRumore{});
}

TEST(ZADenoiseRumoreTest, SameModelWithOneThreadOrAll) {
  const int w = 800, h = 600;
  std::vector<std::vector<float>> piani;
  for (unsigned k = 0; k < 4; ++k)
    piani.push_back(pianoRumoroso(w, h, 0.02, 0.8, 0.002, 1e-5, 20 + k));
  ModelloRumore uno, tutti;
  platform::withThreadLimit(1, [&] { uno = stima(piani, w, h); });
  tutti = stima(piani, w, h);
  // Exact equality: floating-point sums depend on their order, so the way partial results are
  // joined must not depend on the number of threads.
  EXPECT_EQ(uno, tutti);
}

}  // namespace
}  // namespace zafolvi::ZADenoise
