/*
 * Checks the steps that take a RAW file through the platform filter to an output file: setting the
 * filter from the conversion settings, preparing it for a linear DNG, and building the metadata
 * written with the picture. The filter tests work on real samples, and the metadata tests mostly
 * on dictionaries built by hand. The last test joins the steps in their working order: regola,
 * render, proprieta with the rendered size, then the JPEG writer, with exiftool reading the result
 * back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Sviluppo.h"
#include "platform/ImageWriters.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

using platform::ImageProperties;
using platform::MetadataDictionary;

// May return null after reporting a failure, since ASSERT cannot be used in a function that
// returns a value. Callers dereference the result at once, so they must require the sample first.
std::unique_ptr<platform::RawFilter> g2() {
  auto f = platform::RawFilter::open(test::sample("canon-powershot-g2.crw"));
  EXPECT_TRUE(f);
  return f;
}

TEST(SviluppoTest, FilterAmountsFromTheSettings) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  auto f = g2();
  // Read before regola() runs, because the filter's own value cannot be told apart afterwards.
  const float ownSharpness = f->sharpnessAmount;
  ConversionSettings s;
  s.scale = 0.5;
  s.detail = {Regolazione::Modo::on, 2.0};
  // The mode wins over the stored amount: 0.7 is ignored and the filter gets 0.
  s.moireReduction = {Regolazione::Modo::off, 0.7};
  s.luminanceNoiseReduction = {Regolazione::Modo::on, 0.8};
  s.colorNoiseReduction = {Regolazione::Modo::on, 0.6};
  Sviluppo::regola(*f, s, /*usaRete=*/false, ModoSensore::zaclear);
  EXPECT_EQ(f->scaleFactor, 0.5f);
  EXPECT_EQ(f->detailAmount, 2.0f);
  EXPECT_EQ(f->sharpnessAmount, ownSharpness);  // auto keeps the filter's own
  EXPECT_EQ(f->moireReductionAmount, 0.0f);     // off is 0
  // 0.8 and 0.6 have no exact binary form and are narrowed to float, hence the tolerant
  // comparison; 0.5 and 2.0 above are exact.
  EXPECT_FLOAT_EQ(f->luminanceNoiseReductionAmount, 0.8f);
  EXPECT_FLOAT_EQ(f->colorNoiseReductionAmount, 0.6f);
  // The restoration network already cleaned a ZADemosaicHD image.
  Sviluppo::regola(*f, s, /*usaRete=*/true, ModoSensore::zaclear);
  EXPECT_EQ(f->luminanceNoiseReductionAmount, 0.0f);
  EXPECT_EQ(f->colorNoiseReductionAmount, 0.0f);
  // usaRete alone does not switch noise reduction off; the mode counts too. Run on the same
  // filter, this also shows that regola() sets the amounts afresh, replacing the zeros of the call
  // before.
  Sviluppo::regola(*f, s, /*usaRete=*/true, ModoSensore::superpixel);
  EXPECT_FLOAT_EQ(f->luminanceNoiseReductionAmount, 0.8f);
}

TEST(SviluppoTest, LinearDngPreparation) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  struct Case {
    platform::Chromaticity shot;
    bool neutralFromShot;
  };
  for (const Case c :
       {Case{{0.45, 0.41}, true}, Case{{0.65, 0.30}, false}, Case{{0.2, 0.3}, false}}) {
    auto f = g2();
    f->neutralChromaticity = c.shot;
    f->baselineExposure = 0.75f;
    // Changes the filter and returns what it took out of it: the baseline exposure of 0.75 moves
    // to esposizioneBase and becomes 0 on the filter, so it is not applied to the pixels as well
    // as stated in the DNG.
    const auto p = Sviluppo::preparaDNG(*f);
    EXPECT_EQ(f->boostAmount, 0.0f);
    EXPECT_FALSE(f->isGamutMappingEnabled);
    EXPECT_EQ(f->baselineExposure, 0.0f);
    EXPECT_EQ(f->exposure, -2.0f);
    EXPECT_DOUBLE_EQ(p.esposizioneBase, 0.75);
    EXPECT_EQ(p.bianco.has_value(), c.neutralFromShot) << c.shot.x;
    // An accepted shot neutral is handed back in `bianco` while the filter gets a fixed one.
    // Otherwise `bianco` stays empty and the filter keeps the shot's own.
    if (c.neutralFromShot) {
      EXPECT_EQ(p.bianco->x, c.shot.x);
      EXPECT_EQ(f->neutralChromaticity.x, 0.31271);
      EXPECT_EQ(f->neutralChromaticity.y, 0.32902);
    } else {
      EXPECT_EQ(f->neutralChromaticity.x, c.shot.x);  // left alone
    }
  }
}

// Type 5 is the unsigned rational of TIFF and Exif. The fraction is kept as given: 39 over 10
// stands for 3.9.
platform::MetadataValue rational(const std::string& key, std::int64_t n, std::int64_t d) {
  platform::MetadataValue v;
  v.key = key;
  v.exiv2Type = 5;
  v.kind = platform::MetadataValue::Kind::rationals;
  v.rationals = {{n, d}};
  return v;
}

TEST(SviluppoTest, OutputPropertiesKeepWhatTheRenderedImageMayCarry) {
  using P = ImageProperties;
  P src;
  src.tiff = MetadataDictionary{
      {P::text("Exif.Image.Make", "Canon"), P::text("Exif.Image.Model", "G2"),
       P::text("Exif.Image.DateTime", "2022:01:20 08:13:24"), P::text("Exif.Image.Artist", "A"),
       P::text("Exif.Image.Copyright", "C"), P::text("Exif.Image.Software", "Firmware 1"),
       P::integer("Exif.Image.Orientation", 3, 6), P::integer("Exif.Image.ImageWidth", 4, 2312)}};
  src.exif = MetadataDictionary{
      {rational("Exif.Photo.FNumber", 39, 10), P::integer("Exif.Photo.PixelXDimension", 4, 2312)}};
  src.gps = MetadataDictionary{{P::text("Exif.GPSInfo.GPSLatitudeRef", "N")}};
  src.orientation = 6;
  const auto out = Sviluppo::proprieta(src, 1156, 860);
  ASSERT_TRUE(out.tiff);
  std::vector<std::string> keys;
  for (const auto& v : out.tiff->values) keys.push_back(v.key);
  // The order counts as well: the kept tags stay in source order, and the rewritten Orientation
  // and Software follow them. ImageWidth is gone, since 2312 was the source's width.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Exif.Image.Make", "Exif.Image.Model", "Exif.Image.DateTime",
                                      "Exif.Image.Artist", "Exif.Image.Copyright",
                                      "Exif.Image.Orientation", "Exif.Image.Software"}));
  EXPECT_EQ(P::find(out.tiff, "Exif.Image.Software")->text, "Vuvudadoveza ROV");
  // The source said 6. Leaving that on a picture already rendered upright would make viewers turn
  // it a second time.
  EXPECT_EQ(P::find(out.tiff, "Exif.Image.Orientation")->integers, std::vector<std::int64_t>{1});
  EXPECT_EQ(out.orientation, 1);
  EXPECT_EQ(P::find(out.exif, "Exif.Photo.PixelXDimension")->integers,
            std::vector<std::int64_t>{1156});
  // The source had no height tag, so this one is added, while the width of 2312 is replaced.
  EXPECT_EQ(P::find(out.exif, "Exif.Photo.PixelYDimension")->integers,
            std::vector<std::int64_t>{860});
  EXPECT_EQ(out.gps, src.gps);
  EXPECT_FALSE(out.iptc);
  // Nothing in the source: no EXIF dictionary is invented, the TIFF one is.
  const auto bare = Sviluppo::proprieta({}, 10, 10);
  EXPECT_FALSE(bare.exif);
  EXPECT_TRUE(bare.tiff);
}

TEST(SviluppoTest, ExifBlockForJpegXlHasNoPixelSize) {
  ImageProperties p;
  p.exif = MetadataDictionary{{rational("Exif.Photo.FNumber", 39, 10)}};
  const auto out = Sviluppo::proprieta(p, 640, 480);
  const auto block = Sviluppo::exifTIFF(out);
  ASSERT_TRUE(block);
  // Eight bytes is the length of a TIFF header, which opens with II for little-endian order.
  ASSERT_GE(block->size(), 8u);
  EXPECT_EQ((*block)[0], 'I');
  EXPECT_EQ((*block)[1], 'I');
  // Read it back through a JPEG-free path: a TIFF holding only this block.
  test::ScratchFolder dir;
  const std::string path = dir.file("exif.tif");
  {
    // The inner scope closes the stream, so the bytes are flushed to disk before exiftool opens
    // the file.
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(block->data()),
            static_cast<std::streamsize>(block->size()));
  }
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  std::string text;
  // -f prints a dash for a missing tag, keeping one line per tag. The dash for ExifImageWidth
  // shows that the 640 set by proprieta() was left out of the block.
  test::runCommand("exiftool -s -s -s -f -FNumber -ExifImageWidth -Software '" + path + "'", &text);
  EXPECT_EQ(text, "3.9\n-\nVuvudadoveza ROV\n");
}

TEST(SviluppoTest, HeifQualityNeverAboveOne) {
  EXPECT_EQ(Sviluppo::qualitaHeif(1.0), 1.0);
  EXPECT_EQ(Sviluppo::qualitaHeif(1.4), 1.0);
  EXPECT_EQ(Sviluppo::qualitaHeif(0.8), 0.8);
}

// From a real RAW file to a JPEG with its metadata, the way the platform
// road does it.
TEST(SviluppoTest, RawToJpegCarriesTheShotMetadata) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  auto f = platform::RawFilter::open(test::sample("nikon-d1.nef"));
  ASSERT_TRUE(f);
  ConversionSettings s;
  s.scale = 0.25;
  Sviluppo::regola(*f, s, false, ModoSensore::zademosaic);
  const auto space = OutputColorSpace::displayP3().cgColorSpace();
  const auto image = f->render(*space, 8);
  ASSERT_TRUE(image);
  const auto meta = platform::ImageMetadata::read(test::sample("nikon-d1.nef"));
  ASSERT_TRUE(meta);
  // The size is that of the rendered image, not of the RAW file, so the Exif dimensions match the
  // JPEG's pixels.
  const auto props = Sviluppo::proprieta(ImageProperties::of(*meta), image->width, image->height);
  test::ScratchFolder dir;
  const std::string path = dir.file("d1.jpg");
  ASSERT_TRUE(platform::writeJpeg(path, *image, 0.9, {space->iccData(), &props}));
  std::string text;
  // -n holds for the whole command wherever it stands: the exposure time reads 0.004 and not a
  // fraction, the orientation 1 and not words.
  test::runCommand(
      "exiftool -s -s -s -f -Make -Model -ExposureTime -Copyright -Software -n -Orientation "
      "-ExifImageWidth -ExifImageHeight -ProfileDescription '" +
          path + "'",
      &text);
  EXPECT_EQ(text,
            "NIKON CORPORATION\nNIKON D1\n0.004\nCopyright,NIKON CORPORATION,1999\nVuvudadoveza "
            "ROV\n1\n" +
                std::to_string(image->width) + "\n" + std::to_string(image->height) +
                "\nDisplay P3\n");
  EXPECT_EQ(image->width, 503);  // 2012 x 0.25
}

}  // namespace
}  // namespace zafolvi
