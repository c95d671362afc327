// What of a shot's Exif reaches a rendered output: values keep the type and
// count that Exif gives their tag, or are left out; empty texts are left out.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>
#include <string>

#include "platform/Heif.h"
#include "platform/ImageMetadata.h"
#include "platform/ImageProperties.h"
#include "platform/ImageWriters.h"
#include "platform/JpegEncoder.h"
#include "tests/tools/TestData.h"
#include "tests/tools/X265Leaks.h"

namespace zafolvi::platform {
namespace {

MetadataValue valore(const std::string& key, int tipo, MetadataValue::Kind kind) {
  MetadataValue v;
  v.key = key;
  v.name = key.substr(key.rfind('.') + 1);
  v.exiv2Type = tipo;
  v.kind = kind;
  return v;
}

MetadataValue testo(const std::string& key, const std::string& t) {
  auto v = valore(key, Exiv2::asciiString, MetadataValue::Kind::text);
  v.text = t;
  return v;
}

MetadataValue interi(const std::string& key, int tipo, std::vector<std::int64_t> n) {
  auto v = valore(key, tipo, MetadataValue::Kind::integers);
  v.integers = std::move(n);
  return v;
}

MetadataValue razionale(const std::string& key, int tipo, std::int64_t a, std::int64_t b) {
  auto v = valore(key, tipo, MetadataValue::Kind::rationals);
  v.rationals = {{a, b}};
  return v;
}

TEST(ExifCopiatoTest, ValuesOfTheWrongTypeOrCountAreLeftOut) {
  struct Caso {
    MetadataValue v;
    bool resta;
  };
  const Caso casi[] = {
      {testo("Exif.Photo.DateTimeOriginal", "2021:05:06 07:08:09"), true},
      {interi("Exif.Photo.DateTimeOriginal", Exiv2::unsignedLong, {20210506}), false},
      {testo("Exif.Photo.DateTimeDigitized", "2021"), false},
      {razionale("Exif.Photo.FocalLength", Exiv2::unsignedRational, 50, 1), true},
      {testo("Exif.Photo.FocalLength", "50"), false},
      {razionale("Exif.Photo.ExposureBiasValue", Exiv2::unsignedRational, 1, 3), false},
      {interi("Exif.Photo.ISOSpeedRatings", Exiv2::unsignedLong, {102400}), true},
      {interi("Exif.Photo.ISOSpeedRatings", Exiv2::unsignedShort, {400}), true},
      {interi("Exif.Image.Orientation", Exiv2::unsignedShort, {1, 1}), false},
      {testo("Exif.Image.Model", ""), false},
      {testo("Exif.Image.Model", "Fotocamera"), true},
  };
  for (const auto& c : casi) {
    ImageProperties p;
    p.exif = MetadataDictionary{};
    p.tiff = MetadataDictionary{};
    (c.v.key.rfind("Exif.Image.", 0) == 0 ? p.tiff : p.exif)->values.push_back(c.v);
    const auto blocco = encodeExif(p);
    bool trovato = false;
    if (blocco) {
      Exiv2::ExifData letti;
      Exiv2::ExifParser::decode(letti, blocco->data(), static_cast<std::uint32_t>(blocco->size()));
      trovato = letti.findKey(Exiv2::ExifKey(c.v.key)) != letti.end();
    }
    EXPECT_EQ(trovato, c.resta) << c.v.key << " " << c.v.exiv2Type;
  }
}

}  // namespace
}  // namespace zafolvi::platform

namespace zafolvi::platform {
namespace {

// A source whose texts are empty (a date of NULs only, a one-byte artist, as
// cameras leave unset fields): the rendered outputs leave them out instead of
// copying an empty string, and keep the texts that have something in them.
TEST(ExifCopiatoTest, EmptySourceTextsAreLeftOutOfEveryOutput) {
  ZAFOLVI_X265_LEAKS_IGNORED;
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  test::ScratchFolder dir;
  const int w = 32, h = 24;
  const std::string source = dir.file("source.jpg");
  {
    const std::vector<std::uint8_t> grey(static_cast<std::size_t>(w) * h * 3, 128);
    const auto jpeg = encodeJpeg(grey, w, h, 3);
    ASSERT_TRUE(jpeg);
    ASSERT_TRUE(writeFileSafely(source, *jpeg));
    initialiseExiv2();
    auto image = Exiv2::ImageFactory::open(source);
    Exiv2::AsciiValue nuls;
    nuls.read(std::string(19, '\0'));
    image->exifData()["Exif.Image.Make"] = "Zanon";
    image->exifData()["Exif.Image.Artist"] = "";
    image->exifData()["Exif.Photo.DateTimeOriginal"].setValue(&nuls);
    image->exifData()["Exif.Photo.DateTimeDigitized"] = "2021:05:06 07:08:09";
    image->writeMetadata();
  }
  const auto meta = ImageMetadata::read(source);
  ASSERT_TRUE(meta);
  // The source really holds the empty texts.
  ASSERT_TRUE(meta->exif.find("DateTimeOriginal"));
  ASSERT_TRUE(meta->tiff.find("Artist"));
  const auto props = ImageProperties::of(*meta);
  RgbImage im16;
  im16.width = w;
  im16.height = h;
  im16.data16.assign(im16.samples(), 30000);
  RgbImage im8 = im16;
  im8.bits = 8;
  im8.data16.clear();
  im8.data8.assign(im8.samples(), 120);
  const std::string outputs[] = {dir.file("out.tif"), dir.file("out.jpg"), dir.file("out.heic")};
  ASSERT_TRUE(writeTiff(outputs[0], im16, TiffCodec::lzw, {{}, &props}));
  ASSERT_TRUE(writeJpeg(outputs[1], im8, 0.9, {{}, &props}));
  ASSERT_TRUE(writeHeif10(outputs[2], im16, 0.9, {}, &props));
  // exiftool prints "-" for a missing tag and nothing for an empty one.
  for (const auto& out : outputs) {
    std::string read;
    test::runCommand(
        "exiftool -f -s -s -s -DateTimeOriginal -Artist -CreateDate -Make '" + out + "'", &read);
    EXPECT_EQ(read, "-\n-\n2021:05:06 07:08:09\nZanon\n") << out;
  }
}

}  // namespace
}  // namespace zafolvi::platform
