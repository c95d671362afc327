/*
 * Checks the development of sensor mosaics on small synthetic data whose results can be worked out
 * by hand or compared between two calls. A helper builds a flat mosaic at black level, and the
 * tests overwrite the sites they need before passing it to superpixel or zaclear. The zaclear
 * tests compare whole pictures for exact equality, across settings, thread counts and the variant
 * that empties its input.
 */
#include <gtest/gtest.h>

#include "core/SviluppoSensore.h"
#include "platform/Parallel.h"

namespace zafolvi {
namespace {

// `pattern` holds the colours of a 2 x 2 block row by row: 0 red, 1 green, 2 blue. Sites start at
// `nero`, so those a test leaves alone develop from zero signal, and the neutral of 1, 1, 1
// favours no channel.
DatiSensore mosaico(int w, int h, std::array<std::uint8_t, 4> pattern, double nero, double bianco) {
  DatiSensore d;
  d.larghezza = w;
  d.altezza = h;
  d.pattern = pattern;
  d.nero = {nero, nero, nero, nero};
  d.bianco = bianco;
  d.cfa.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
               static_cast<std::uint16_t>(nero));
  d.neutro = {1, 1, 1};
  return d;
}

TEST(SviluppoSensoreTest, SuperpixelSizeDropsTheOddLastColumnAndRow) {
  for (auto [w, h] : {std::pair{40, 30}, std::pair{41, 31}}) {
    auto img = superpixel(mosaico(w, h, {0, 1, 1, 2}, 0, 65535));
    EXPECT_EQ(img.w, 20);
    EXPECT_EQ(img.h, 15);
    EXPECT_EQ(img.rgb.size(), 20u * 15u * 3u);
  }
}

TEST(SviluppoSensoreTest, SuperpixelScalesLimitsAndAveragesGreens) {
  // Red 16383 -> 65535, 512 -> 0, 400 -> 0 (limited); greens 8000 and 8002 -> value of 8001.
  for (auto pattern :
       {std::array<std::uint8_t, 4>{0, 1, 1, 2}, std::array<std::uint8_t, 4>{1, 0, 2, 1},
        std::array<std::uint8_t, 4>{2, 1, 1, 0}, std::array<std::uint8_t, 4>{1, 2, 0, 1}}) {
    auto d = mosaico(6, 2, pattern, 512, 16383);
    const std::uint16_t rossi[3] = {16383, 512, 400};
    for (int x = 0; x < 3; ++x) {
      bool primoVerde = true;
      for (int k = 0; k < 4; ++k) {
        // Site k of block x in a mosaic six sites wide: x = 1, k = 3 gives 6 + 2 + 1 = 9, second
        // row, fourth column.
        const std::size_t i = static_cast<std::size_t>((k / 2) * 6 + 2 * x + (k % 2));
        if (pattern[static_cast<std::size_t>(k)] == 0) d.cfa[i] = rossi[x];
        if (pattern[static_cast<std::size_t>(k)] == 2) d.cfa[i] = 512;
        if (pattern[static_cast<std::size_t>(k)] == 1) {
          d.cfa[i] = primoVerde ? 8000 : 8002;
          primoVerde = false;
        }
      }
    }
    auto img = superpixel(d);
    // 65535 / 15871 x 7489 is about 30923.8, so 30924 is expected. Averaging must come before
    // rounding to match.
    const std::uint16_t verde =
        static_cast<std::uint16_t>(std::lround(65535.0 / (16383 - 512) * (8001 - 512)));
    EXPECT_EQ(img.rgb[0], 65535);
    EXPECT_EQ(img.rgb[3], 0);
    EXPECT_EQ(img.rgb[6], 0);
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(img.rgb[static_cast<std::size_t>(3 * x + 1)], verde);
      EXPECT_EQ(img.rgb[static_cast<std::size_t>(3 * x + 2)], 0);
    }
  }
}

TEST(SviluppoSensoreTest, BlendRoundsInFloatAndLimits) {
  std::vector<std::uint16_t> rete{1000, 65535, 0, 200, 7, 9};
  const std::vector<std::uint16_t> classico{3000, 65535, 65535, 100, 7, 10};
  // The result replaces `rete`, whose weight is 0.25: 0.25 x 1000 + 0.75 x 3000 = 2500. The value
  // 49151.25 rounds down to 49151, and 9.75 rounds up to 10.
  mescola(rete, classico, 1, 2, 0.25);
  EXPECT_EQ(rete, (std::vector<std::uint16_t>{2500, 65535, 49151, 125, 7, 10}));
}

TEST(SviluppoSensoreTest, ZaclearWithoutNetworkIsTheClassicDevelopment) {
  auto d = mosaico(64, 48, {0, 1, 1, 2}, 100, 4000);
  // Values run from 100 to at most 3899, within black 100 and white 4000, so no site is clipped.
  for (std::size_t i = 0; i < d.cfa.size(); ++i)
    d.cfa[i] = static_cast<std::uint16_t>(100 + (i * 37) % 3800);
  const auto a = zaclear(d, true, -0.5, true);
  const auto b = zaclear(d, true, 0.0, false);
  EXPECT_EQ(a.w, 64);
  EXPECT_EQ(a.h, 48);
  EXPECT_EQ(a.rgb, b.rgb) << "incisivita below 0 is used as 0; no network is installed";
  // The sharpening amount has an upper limit: 7 must develop exactly as 2 does.
  EXPECT_EQ(zaclear(d, true, 7).rgb, zaclear(d, true, 2).rgb);
  std::vector<std::uint16_t> uno;
  // The same picture is required from one thread and from the default number, so splitting the
  // work must not affect a single value.
  platform::withThreadLimit(1, [&] { uno = zaclear(d).rgb; });
  EXPECT_EQ(uno, zaclear(d).rgb);
}

TEST(SviluppoSensoreTest, ZaclearFreeingTheMosaicDevelopsTheSameAndKeepsTheRest) {
  auto d = mosaico(64, 48, {1, 0, 2, 1}, 100, 4000);
  for (std::size_t i = 0; i < d.cfa.size(); ++i)
    d.cfa[i] = static_cast<std::uint16_t>(100 + (i * 53) % 3800);
  // Unlike the helper's 1, 1, 1, so a neutral reset during the development would be noticed.
  d.neutro = {0.5, 1, 0.7};
  d.rumoreTolto = 1e-4;
  const auto atteso = zaclear(d, true, 1.25, false);
  // A copy, because the call empties the mosaic it is given while `d` is needed for the
  // comparisons below.
  auto liberato = d;
  const auto img = zaclearLiberando(liberato, true, 1.25, false);
  EXPECT_EQ(img.rgb, atteso.rgb);
  EXPECT_EQ(img.w, 64);
  EXPECT_EQ(img.h, 48);
  EXPECT_TRUE(liberato.cfa.empty());
  EXPECT_EQ(liberato.larghezza, 64);
  EXPECT_EQ(liberato.neutro, d.neutro);
  EXPECT_EQ(liberato.pattern, d.pattern);
}

}  // namespace
}  // namespace zafolvi
