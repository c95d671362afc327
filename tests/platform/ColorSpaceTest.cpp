/*
 * Checks the conversion of linear RGB floats to 16-bit samples in the named colour spaces, and the
 * loading of a space from ICC bytes. The named spaces are written out as ICC data and read back,
 * then tried on white, black, grey and a saturated green. Bytes that are no profile must give a
 * null result, and one space used by many parallel tasks must give the same samples as a single
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ColorSpace.h"
#include "platform/Parallel.h"

namespace zafolvi::platform {
namespace {

using N = ColorSpace::Named;

// The pixel count is a third of the float count, so rgb must hold whole triples.
std::vector<std::uint16_t> convert(const ColorSpace& s, std::vector<float> rgb) {
  std::vector<std::uint16_t> out(rgb.size());
  EXPECT_TRUE(s.fromWorkingSpace(rgb.data(), out.data(), rgb.size() / 3));
  return out;
}

TEST(ColorSpaceTest, NamedSpacesRoundTripThroughTheirICC) {
  for (N n : {N::sRGB, N::adobeRGB1998, N::displayP3, N::rommRGB, N::itur2020, N::linearITUR2020}) {
    const auto s = ColorSpace::named(n);
    ASSERT_TRUE(s->isRGB());
    EXPECT_EQ(ColorSpace::named(n), s);  // built once
    const auto again = ColorSpace::fromICC(s->iccData());
    ASSERT_TRUE(again) << s->description();
    EXPECT_EQ(again->description(), s->description());
    // White stays white, black black, in every space.
    const auto w = convert(*s, {1, 1, 1, 0, 0, 0});
    // w holds two pixels: 0 to 2 are the channels of white, 3 to 5 those of black. The 70 steps
    // allowed for white are about 0.1 % of the range.
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(w[i], 65535, 70) << s->description();
      EXPECT_LE(w[3 + i], 2) << s->description();
    }
  }
}

TEST(ColorSpaceTest, TransferCurves) {
  // 18 % grey: sRGB and Display P3 encode it at 0.461, BT.2020 at 0.409,
  // ROMM at 0.387; linear stays at 0.18.
  const struct {
    N name;
    double encoded;
  } cases[] = {{N::sRGB, 0.4613},
               {N::displayP3, 0.4613},
               {N::itur2020, 0.4090},
               {N::rommRGB, 0.3865},
               {N::linearITUR2020, 0.18}};
  for (const auto& c : cases) {
    const auto g = convert(*ColorSpace::named(c.name), {0.18f, 0.18f, 0.18f});
    // The input is neutral, so green alone stands for the three channels.
    EXPECT_NEAR(g[1] / 65535.0, c.encoded, 0.004) << ColorSpace::named(c.name)->description();
  }
  // Pure Rec. 2020 green lies outside sRGB: red and blue clip at 0.
  const auto g = convert(*ColorSpace::named(N::sRGB), {0, 0.5f, 0});
  EXPECT_EQ(g[0], 0);
  EXPECT_EQ(g[2], 0);
  const auto same = convert(*ColorSpace::named(N::linearITUR2020), {0, 0.5f, 0});
  // The working space has these same primaries and no curve, so 0.5 only scales to half of 65535.
  EXPECT_NEAR(same[1], 32768, 40);
}

TEST(ColorSpaceTest, BytesThatAreNoProfile) {
  std::vector<std::uint8_t> junk(4096, 0x5A);
  EXPECT_FALSE(ColorSpace::fromICC(junk));
  EXPECT_FALSE(ColorSpace::fromICC({}));
  // Cut short: the tag table points past the end.
  auto cut = ColorSpace::named(N::sRGB)->iccData();
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(ColorSpace::fromICC(cut));
  std::vector<std::uint8_t> huge(ColorSpace::kMaximumICCSize + 1, 0);
  EXPECT_FALSE(ColorSpace::fromICC(huge));
}

TEST(ColorSpaceTest, SharedTransformAcrossThreads) {
  const auto s = ColorSpace::named(N::adobeRGB1998);
  std::vector<float> row(3 * 1000);
  // The ramp restarts every 977 floats, which is no multiple of 3, so each restart falls on a
  // different channel from the one before.
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<float>(i % 977) / 977.0f;
  const auto expected = convert(*s, row);
  std::vector<std::vector<std::uint16_t>> results(64);
  // Each task resizes and writes only its own element of results; the space and the input row are
  // what they share.
  parallelFor(64, [&](std::ptrdiff_t k) {
    results[k].resize(row.size());
    s->fromWorkingSpace(row.data(), results[k].data(), 1000);
  });
  for (const auto& r : results) EXPECT_EQ(r, expected);
}

}  // namespace
}  // namespace zafolvi::platform
