/*
 * Checks two ways to get a small picture from a camera raw file: taking the preview embedded in
 * it, or developing the photo down to a limit on its longer side. Both return an optional, which
 * must be empty when the file has nothing usable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Anteprima.h"
#include "tests/tools/TestData.h"

using namespace zafolvi::platform;
using zafolvi::test::sample;

namespace {

using Tipo = AnteprimaIncorporata::Tipo;

TEST(Anteprima, EmbeddedPreviewOfEverySample) {
  struct Caso {
    const char* file;
    std::optional<Tipo> tipo;  // nothing: no usable preview
    int larghezza, altezza;    // of a bitmap
  };
  const Caso casi[] = {
      {"canon-eos-d30.crw", Tipo::jpeg, 0, 0},
      {"canon-powershot-g2.crw", Tipo::jpeg, 0, 0},
      {"nikon-d1.nef", Tipo::bitmap, 160, 120},
      {"canon-eos-kiss-x4.dng", std::nullopt, 0, 0},
      {"apple-iphone-12-pro-truncated.dng", std::nullopt, 0, 0},
      {"canon-powershot-s40-stripped.crw", std::nullopt, 0, 0},
      {"nikon-d70-stripped.nef", std::nullopt, 0, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file);
    ZAFOLVI_REQUIRE_SAMPLE(c.file);
    const auto a = anteprimaIncorporata(sample(c.file));
    // A mismatch ends the test here, so past the next line both optionals hold a value and may be
    // dereferenced.
    ASSERT_EQ(a.has_value(), c.tipo.has_value());
    if (!a) continue;
    EXPECT_EQ(a->tipo, *c.tipo);
    EXPECT_EQ(a->orientamento, 1);
    if (a->tipo == Tipo::jpeg) {
      // An assertion that stops the test, since the first two bytes are indexed right after it.
      ASSERT_GT(a->jpeg.size(), 4u);
      EXPECT_EQ(a->jpeg[0], 0xFF);  // SOI
      EXPECT_EQ(a->jpeg[1], 0xD8);
    } else {
      EXPECT_EQ(a->bitmap.width, c.larghezza);
      EXPECT_EQ(a->bitmap.height, c.altezza);
      EXPECT_TRUE(a->bitmap.valid());
    }
  }
}

TEST(Anteprima, SmallDevelopmentKeepsTheLongerSideWithinTheLimit) {
  for (const char* f : {"canon-eos-kiss-x4.dng", "nikon-d1.nef"}) {
    SCOPED_TRACE(f);
    ZAFOLVI_REQUIRE_SAMPLE(f);
    const auto img = anteprimaSviluppata(sample(f), 400);
    ASSERT_TRUE(img.has_value());
    EXPECT_TRUE(img->valid());
    EXPECT_EQ(img->bits, 8);
    EXPECT_LE(std::max(img->width, img->height), 400);
    // A side that scales to 399.7 is cut to 399, so both 399 and 400 pass.
    EXPECT_GE(std::max(img->width, img->height), 399);  // the extent's integer part
    // Landscape frames stay landscape.
    EXPECT_GT(img->width, img->height);
  }
}

TEST(Anteprima, FilesThatCannotBeDevelopedGiveNothing) {
  zafolvi::test::ScratchFolder dir;
  // Besides the two stripped photos, the list holds a folder and a path where no file exists.
  for (const std::string& f :
       {sample("canon-powershot-s40-stripped.crw"), sample("nikon-d70-stripped.nef"), dir.path(),
        dir.file("missing.nef")}) {
    SCOPED_TRACE(f);
    EXPECT_FALSE(anteprimaSviluppata(f, 400).has_value());
    EXPECT_FALSE(anteprimaIncorporata(f).has_value());
  }
  // This sample does develop at 400, so it is the limit of 0 that gives nothing.
  EXPECT_FALSE(anteprimaSviluppata(sample("nikon-d1.nef"), 0).has_value());
}

}  // namespace
