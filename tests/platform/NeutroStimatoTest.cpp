#include <gtest/gtest.h>

#include "platform/NeutroStimato.h"
#include "tests/tools/SceneSintetiche.h"

namespace zafolvi::platform {
namespace {

MosaicoGrezzo mosaico(const test::SyntheticDNG& d) {
  MosaicoGrezzo m;
  m.siti = d.samples.data();
  m.larghezza = d.width;
  m.altezza = d.height;
  m.passo = d.width;
  m.pattern = d.pattern;
  for (int k = 0; k < 4; ++k) m.nero[k] = d.black[k];
  m.bianco = d.white;
  return m;
}

// A grey scene under a coloured light gives back that light's raw neutral,
// whatever the file states, for each Bayer layout.
TEST(NeutroStimatoTest, AGreySceneGivesTheLightsNeutral) {
  const std::array<double, 3> luci[] = {{0.45, 1.0, 0.9}, {0.8, 1.0, 0.35}, {1.0, 1.0, 1.0}};
  const std::array<std::uint8_t, 4> schemi[] = {{0, 1, 1, 2}, {1, 2, 0, 1}, {2, 1, 1, 0}};
  for (const auto& luce : luci)
    for (const auto& schema : schemi) {
      auto d = test::grigioSottoLuce(luce, {1, 1, 1}, schema);
      const auto n = neutroStimato(mosaico(d));
      ASSERT_TRUE(n);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR((*n)[c], luce[c], 0.002) << c;
    }
}

// Clipped sites have lost their colour: the blocks holding one are left out.
TEST(NeutroStimatoTest, BlocksWithAClippedSiteAreLeftOut) {
  auto d = test::grigioSottoLuce({0.5, 1.0, 0.8}, {1, 1, 1}, {0, 1, 1, 2});
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) d.samples[std::size_t(y) * d.width + x] = d.white;
  const auto n = neutroStimato(mosaico(d));
  ASSERT_TRUE(n);
  EXPECT_NEAR((*n)[0], 0.5, 0.002);
  EXPECT_NEAR((*n)[2], 0.8, 0.002);
  // Nothing usable: no estimate.
  std::fill(d.samples.begin(), d.samples.end(), d.white);
  EXPECT_FALSE(neutroStimato(mosaico(d)));
  std::fill(d.samples.begin(), d.samples.end(), d.black[0]);
  EXPECT_FALSE(neutroStimato(mosaico(d)));
}

}  // namespace
}  // namespace zafolvi::platform
