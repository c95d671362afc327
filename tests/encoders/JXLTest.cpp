#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "encoders/JXL.h"
#include "tests/encoders/JXLTestDecode.h"

namespace zafolvi {
namespace {

using test::decodeJxl;

// Smooth gradients with fine grain and, when `blocchi`, saturated hard-edged
// blocks. Lossy bands use the smooth scene: a perceptual coder spends little
// on dark channels of saturated colours, which PSNR would overweight.
std::vector<std::uint16_t> scena(std::uint32_t w, std::uint32_t h, unsigned seed,
                                 bool blocchi = true) {
  std::vector<std::uint16_t> rgb(std::size_t{w} * h * 3);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> grana(-100, 100);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        double v = 65535.0 * (0.15 + 0.7 * (x + (c + 1) * y) / (w + 3.0 * h));
        if (blocchi && (x / 16 + y / 16) % 5 == 0) v = c == 1 ? 60000 : 3000;
        v += grana(rng);
        rgb[(std::size_t{y} * w + x) * 3 + c] =
            static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0));
      }
  return rgb;
}

// Incompressible samples, so the encoded size exceeds the first output buffer.
std::vector<std::uint16_t> rumoreBianco(std::size_t n, unsigned seed) {
  std::vector<std::uint16_t> v(n);
  std::mt19937 rng(seed);
  for (auto& s : v) s = static_cast<std::uint16_t>(rng());
  return v;
}

double psnr(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
  double e = 0;
  for (std::size_t i = 0; i < a.size(); ++i) e += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  e /= static_cast<double>(a.size());
  return 10 * std::log10(65535.0 * 65535.0 / e);
}

// An RGB matrix/TRC profile other than sRGB (wide primaries, gamma 2.2).
std::vector<std::uint8_t> profiloLargo() {
  const cmsCIExyY d65{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primarie{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curve[3] = {gamma, gamma, gamma};
  cmsHPROFILE p = cmsCreateRGBProfile(&d65, &primarie, curve);
  cmsFreeToneCurve(gamma);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(p, nullptr, &size);
  std::vector<std::uint8_t> bytes(size);
  cmsSaveProfileToMem(p, bytes.data(), &size);
  cmsCloseProfile(p);
  return bytes;
}

// A minimal little-endian TIFF-structured Exif block with one IFD entry.
std::vector<std::uint8_t> bloccoExif() {
  return {'I',  'I',  42, 0, 8, 0, 0, 0,  // header, IFD at 8
          1,    0,                        // one entry
          0x27, 0x88, 3,  0, 1, 0, 0, 0,  // ISOSpeedRatings SHORT 1
          0x90, 0x01, 0,  0,              // 400
          0,    0,    0,  0};             // no next IFD
}

TEST(JXLDistanza, FollowsLibjxlQualityMapping) {
  struct Caso {
    double qualita;
    float distanza;
  };
  const Caso casi[] = {
      {1.0, 0.19f},   {0.99, 0.19f}, {5.0, 0.19f},  // capped at quality 99
      {0.9, 1.0f},    {0.5, 4.6f},   {0.3, 6.4f},   // linear part
      {0.2, 9.0667f}, {0.0, 25.0f},                 // quadratic part
  };
  for (const Caso& c : casi) {
    EXPECT_NEAR(JXL::distanza(c.qualita), c.distanza, 1e-4) << "quality " << c.qualita;
    EXPECT_GE(JXL::distanza(c.qualita), 0.1f);
  }
  EXPECT_EQ(JXL::distanza(1.0), JXL::distanza(0.99));
  EXPECT_EQ(JXL::distanzaDaQualita(100.0f), 0.0f);
  EXPECT_EQ(JXL::distanzaDaQualita(150.0f), 0.0f);
  // The two branches meet at quality 30.
  EXPECT_NEAR(JXL::distanzaDaQualita(29.9999f), JXL::distanzaDaQualita(30.0f), 1e-3);
}

bool codestreamNudo(const std::vector<std::uint8_t>& b) {
  return b.size() >= 2 && b[0] == 0xFF && b[1] == 0x0A;
}

TEST(JXLCodifica, LosslessTileDecodesExactly) {
  for (std::uint32_t lato : {64u, 512u}) {
    SCOPED_TRACE(lato);
    const auto rgb = scena(lato, lato, lato);
    const auto bytes = JXL::codifica(rgb, lato, 0.0f, 7);
    ASSERT_TRUE(bytes.has_value());
    const auto d = decodeJxl(*bytes);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->width, lato);
    EXPECT_EQ(d->height, lato);
    EXPECT_TRUE(d->usesOriginalProfile);
    EXPECT_TRUE(d->rgb == rgb);
    // Tagged as the DNG writer's linear Rec. 2020, not as an ICC profile.
    ASSERT_FALSE(d->colorIsICC);
    EXPECT_EQ(d->encoding.primaries, JXL_PRIMARIES_2100);
    EXPECT_EQ(d->encoding.transfer_function, JXL_TRANSFER_FUNCTION_LINEAR);
    EXPECT_EQ(d->encoding.white_point, JXL_WHITE_POINT_D65);
    // Lossless 16-bit needs codestream level 10, which libjxl signals in a
    // container with a "jxll" box even when asked for a bare codestream;
    // a bare level-10 codestream would not conform, so it is kept whole.
    if (!codestreamNudo(*bytes)) {
      ASSERT_GE(d->boxes.size(), 3u);
      EXPECT_EQ(d->boxes[0], "JXL ");
      EXPECT_NE(std::find(d->boxes.begin(), d->boxes.end(), "jxll"), d->boxes.end());
    }
  }
}

TEST(JXLCodifica, OutputLargerThanFirstBufferComesBackWhole) {
  // One byte per sample is reserved first; noise needs about two.
  const std::uint32_t lato = 256;
  const auto rgb = rumoreBianco(std::size_t{3} * lato * lato, 7);
  const auto bytes = JXL::codifica(rgb, lato, 0.0f, 1);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_GT(bytes->size(), rgb.size());
  const auto d = decodeJxl(*bytes);
  ASSERT_TRUE(d.has_value());
  EXPECT_TRUE(d->rgb == rgb);
}

TEST(JXLCodifica, LossyTileStaysWithinBand) {
  const std::uint32_t lato = 512;
  const auto rgb = scena(lato, lato, 3, false);
  const auto lossless = JXL::codifica(rgb, lato, 0.0f, 7);
  const auto bytes = JXL::codifica(rgb, lato, 1.5f, 7);
  ASSERT_TRUE(bytes && lossless);
  EXPECT_LT(bytes->size(), lossless->size() / 3);
  const auto d = decodeJxl(*bytes);
  ASSERT_TRUE(d.has_value());
  EXPECT_FALSE(d->usesOriginalProfile);
  EXPECT_TRUE(codestreamNudo(*bytes));
  ASSERT_EQ(d->rgb.size(), rgb.size());
  // Pinned both ways: a collapse and an unexpected jump both show up.
  const double p = psnr(rgb, d->rgb);
  // Distance 1.5 on a smooth scene, measured in linear light: 54.2 dB.
  EXPECT_GT(p, 50.0);
  EXPECT_LT(p, 60.0);
}

TEST(JXLCodifica, RejectsMismatchedSizes) {
  const auto rgb = scena(16, 16, 1);
  EXPECT_FALSE(JXL::codifica(rgb, 17, 0.0f, 7).has_value());
  EXPECT_FALSE(JXL::codifica({}, 0, 0.0f, 7).has_value());
  EXPECT_FALSE(JXL::codifica(std::span(rgb).first(rgb.size() - 1), 16, 0.0f, 7).has_value());
  EXPECT_FALSE(JXL::codifica(rgb, 16, std::nanf(""), 7).has_value());
}

TEST(JXLCodificaFoto, LosslessKeepsPixelsProfileAndExif) {
  const std::uint32_t w = 97, h = 61;  // odd, not square
  const auto rgb = scena(w, h, 11);
  const auto icc = profiloLargo();
  const auto exif = bloccoExif();
  for (double qualita : {0.999, 1.0, 1.5}) {
    SCOPED_TRACE(qualita);
    const auto bytes = JXL::codificaFoto(rgb, w, h, icc, exif, qualita);
    ASSERT_TRUE(bytes.has_value());
    const auto d = decodeJxl(*bytes);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->width, w);
    EXPECT_EQ(d->height, h);
    EXPECT_TRUE(d->usesOriginalProfile);
    EXPECT_TRUE(d->rgb == rgb);
    EXPECT_TRUE(d->colorIsICC);
    EXPECT_TRUE(d->icc == icc);
    ASSERT_TRUE(d->exif.has_value());
    ASSERT_EQ(d->exif->size(), exif.size() + 4);
    EXPECT_EQ((*d->exif)[0] | (*d->exif)[1] | (*d->exif)[2] | (*d->exif)[3], 0);
    EXPECT_TRUE(std::equal(exif.begin(), exif.end(), d->exif->begin() + 4));
    EXPECT_EQ(d->boxes.front(), "JXL ");  // ISO BMFF container
  }
}

TEST(JXLCodificaFoto, BelowLosslessQualityIsLossy) {
  const std::uint32_t w = 256, h = 192;
  const auto rgb = scena(w, h, 5, false);
  const auto bytes = JXL::codificaFoto(rgb, w, h, {}, {}, 0.998);
  ASSERT_TRUE(bytes.has_value());
  const auto d = decodeJxl(*bytes);
  ASSERT_TRUE(d.has_value());
  EXPECT_FALSE(d->usesOriginalProfile);
  // No profile given: sRGB, and no Exif box for an empty block.
  ASSERT_FALSE(d->colorIsICC);
  EXPECT_EQ(d->encoding.primaries, JXL_PRIMARIES_SRGB);
  EXPECT_EQ(d->encoding.transfer_function, JXL_TRANSFER_FUNCTION_SRGB);
  EXPECT_FALSE(d->exif.has_value());
  ASSERT_EQ(d->rgb.size(), rgb.size());
  // Distance 0.19 in sRGB-coded samples: close to, but not, lossless (60.3 dB).
  const double p = psnr(rgb, d->rgb);
  EXPECT_GT(p, 56.0);
  EXPECT_LT(p, 66.0);
  EXPECT_FALSE(d->rgb == rgb);
}

TEST(JXLCodificaFoto, LargePhotoGrowsItsBufferAndComesBackWhole) {
  // Half a byte per sample is reserved first (at least 1 MiB); noise needs two.
  const std::uint32_t w = 1024, h = 1024;
  const auto rgb = rumoreBianco(std::size_t{3} * w * h, 9);
  const auto bytes = JXL::codificaFoto(rgb, w, h, {}, {}, 1.0);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_GT(bytes->size(), rgb.size());
  const auto d = decodeJxl(*bytes);
  ASSERT_TRUE(d.has_value());
  EXPECT_TRUE(d->rgb == rgb);
}

TEST(JXLCodificaFoto, RefusedProfileFailsInsteadOfRelabelling) {
  const auto rgb = scena(32, 32, 2);
  const std::vector<std::uint8_t> guasto(200, 0x5A);
  EXPECT_FALSE(JXL::codificaFoto(rgb, 32, 32, guasto, {}, 1.0).has_value());
  EXPECT_FALSE(JXL::codificaFoto(rgb, 32, 32, guasto, {}, 0.9).has_value());
  // A truncated real profile is refused too.
  const auto icc = profiloLargo();
  EXPECT_FALSE(
      JXL::codificaFoto(rgb, 32, 32, std::span(icc).first(icc.size() / 2), {}, 1.0).has_value());
}

TEST(JXLCodificaFoto, RejectsMismatchedSizesAndQualities) {
  const auto rgb = scena(8, 8, 1);
  EXPECT_FALSE(JXL::codificaFoto(rgb, 8, 9, {}, {}, 1.0).has_value());
  EXPECT_FALSE(JXL::codificaFoto(rgb, 0, 64, {}, {}, 1.0).has_value());
  // Distances libjxl refuses end in nothing, never in a file.
  EXPECT_FALSE(JXL::codificaFoto(rgb, 8, 8, {}, {}, std::nan("")).has_value());
  EXPECT_FALSE(JXL::codificaFoto(rgb, 8, 8, {}, {}, -1.0).has_value());
  EXPECT_TRUE(JXL::codificaFoto(rgb, 8, 8, {}, {}, 0.0).has_value());
}

}  // namespace
}  // namespace zafolvi
