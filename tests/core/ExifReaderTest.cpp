// The Exif record and camera names read from the shot's metadata: kinds,
// truncation, absent values, and exposure times over the whole range.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>
#include <filesystem>

#include "core/ExifReader.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

using platform::MetadataValue;

// Builds an integer-kind value. An empty vector is allowed and gives a value that is present but
// holds no number, which is how the absent ISO case below is made.
MetadataValue numeri(const char* nome, std::vector<std::int64_t> v) {
  MetadataValue m;
  m.name = nome;
  m.key = std::string("Exif.Photo.") + nome;
  m.exiv2Type = 3;
  m.kind = MetadataValue::Kind::integers;
  m.integers = std::move(v);
  return m;
}
// Holds one numerator/denominator pair exactly as given: nothing is reduced or checked here, so a
// zero denominator reaches the reader. The fields are signed, which lets the exposure bias be
// -2/3. No key is set, so the values read in these tests must be found without one.
MetadataValue razionale(const char* nome, std::int64_t n, std::int64_t d) {
  MetadataValue m;
  m.name = nome;
  m.exiv2Type = 5;
  m.kind = MetadataValue::Kind::rationals;
  m.rationals = {{n, d}};
  return m;
}
MetadataValue testo(const char* nome, const char* t) {
  MetadataValue m;
  m.name = nome;
  m.exiv2Type = 2;
  m.kind = MetadataValue::Kind::text;
  m.text = t;
  return m;
}

// Works on metadata built in memory, so neither a file nor Exiv2 parsing takes part, only the
// choice and conversion of values.
TEST(ExifDNGLettura, FillsTheTenValuesByTheirKinds) {
  platform::ImageMetadata meta;
  meta.exif.values = {
      razionale("ExposureTime", 1, 250),     razionale("FNumber", 28, 10),
      numeri("ISOSpeedRatings", {640, 800}), razionale("FocalLength", 501, 10),
      numeri("FocalLengthIn35mmFilm", {75}), razionale("ExposureBiasValue", -2, 3),
      numeri("ExposureProgram", {3}),        testo("DateTimeOriginal", "2021:02:03 04:05:06"),
      testo("LensModel", "EF 50mm"),         testo("LensMake", "Canon"),
  };
  const ExifDNG e = leggiExifDNG(meta, "IMG_1.CR2");
  // Exact equality holds because dividing two exactly held integers rounds to the same double as
  // the literal: 1/250 gives 0.004, 28/10 gives 2.8 and 501/10 gives 50.1.
  EXPECT_EQ(e.tempo, 0.004);
  EXPECT_EQ(e.diaframma, 2.8);
  // The array holds 640 and 800; the first element is the one taken.
  EXPECT_EQ(e.iso, 640);
  EXPECT_EQ(e.focale, 50.1);
  EXPECT_EQ(e.focale35, 75);
  EXPECT_DOUBLE_EQ(*e.compensazione, -2.0 / 3);
  EXPECT_EQ(e.programma, 3);
  EXPECT_EQ(e.data, "2021:02:03 04:05:06");
  EXPECT_EQ(e.obiettivo, "EF 50mm");
  EXPECT_EQ(e.marcaObiettivo, "Canon");
  EXPECT_EQ(e.nomeOriginale, "IMG_1.CR2");
}

// A value of an unsuitable kind is skipped, not converted: the text "1/250" is not parsed into a
// time, and the integer 5 does not become a lens name. Whole-number fields do accept a rational.
TEST(ExifDNGLettura, WrongKindsAndEmptyArraysStayAbsent) {
  platform::ImageMetadata meta;
  meta.exif.values = {
      testo("ExposureTime", "1/250"),
      numeri("ISOSpeedRatings", {}),
      numeri("LensModel", {5}),
      razionale("FNumber", 4, 0),                    // no number
      razionale("FocalLengthIn35mmFilm", -299, 10),  // truncated toward 0
      razionale("ExposureProgram", 299, 100),
  };
  const ExifDNG e = leggiExifDNG(meta, "a.nef");
  EXPECT_FALSE(e.tempo);
  EXPECT_FALSE(e.iso);
  EXPECT_FALSE(e.obiettivo);
  EXPECT_FALSE(e.diaframma);
  // -299/10 is -29.9 and becomes -29; rounding down would give -30.
  EXPECT_EQ(e.focale35, -29);
  // 299/100 is 2.99 and becomes 2; rounding to nearest would give 3.
  EXPECT_EQ(e.programma, 2);
}

// Compares the whole struct, so a field filled from the TIFF group, such as the camera make, would
// fail the test.
TEST(ExifDNGLettura, WithoutExifOnlyTheNameIsSet) {
  platform::ImageMetadata meta;
  meta.tiff.values = {testo("Make", "Canon")};
  ExifDNG atteso;
  atteso.nomeOriginale = "x.cr2";
  EXPECT_EQ(leggiExifDNG(meta, "x.cr2"), atteso);
}

TEST(ExifDNGLettura, RealNefGivesItsExif) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  const auto meta = platform::ImageMetadata::read(test::sample("nikon-d1.nef"));
  ASSERT_TRUE(meta);
  const ExifDNG e = leggiExifDNG(*meta, "nikon-d1.nef");
  EXPECT_EQ(e.tempo, 0.004);  // 10/2500
  EXPECT_EQ(e.diaframma, 7.6);
  EXPECT_EQ(e.focale, 20.0);
  EXPECT_EQ(e.iso, 200);  // from the maker notes through LibRaw
  EXPECT_EQ(e.programma, 2);
  // A bias of zero is a value that is present: an empty optional does not compare equal to 0.0.
  EXPECT_EQ(e.compensazione, 0.0);
  EXPECT_EQ(e.data, "2000:11:19 13:01:50");
  EXPECT_FALSE(e.obiettivo);
  const MetadatiDNG m = metadatiDNG(*meta);
  EXPECT_EQ(m.make, "NIKON CORPORATION");
  EXPECT_EQ(m.model, "NIKON D1 ");  // as stored
  EXPECT_EQ(m.dateTime, "2000:11:19 13:01:50");
}

// Exposure times as stored rationals, through a file and Exiv2, against
// exiftool's numeric reading. 0.5 s to 1 s is where pretty-printed or
// float-converted times go wrong.
TEST(ExifDNGLettura, ExposureTimesOverTheWholeRange) {
  // Some pairs are the same time in different terms, such as 1/2 and 5/10. The last is 30 s with a
  // numerator above 2147483647, which would turn negative if read as a signed 32-bit number.
  const std::pair<std::uint32_t, std::uint32_t> tempi[] = {
      {1, 8000}, {1, 200}, {10, 40}, {1, 3},  {1, 2},
      {5, 10},   {6, 10},  {2, 3},   {8, 10}, {1, 1},
      {10, 10},  {13, 10}, {5, 2},   {30, 1}, {3000000000u, 100000000u}};
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  test::ScratchFolder dir;
  for (const auto& [n, d] : tempi) {
    SCOPED_TRACE(std::to_string(n) + "/" + std::to_string(d));
    const std::string path = dir.file("t.dng");
    // The same name is used in each round, so the old file goes first and no earlier time can be
    // read back.
    std::filesystem::remove(path);
    ASSERT_TRUE(test::writeSyntheticDNG(path, test::SyntheticDNG{}));
    {
      // The block ends the Exiv2 image's life before the file is read again.
      auto image = Exiv2::ImageFactory::open(path);
      image->readMetadata();
      // This is a copy: the new time reaches the file only through setExifData and then
      // writeMetadata.
      Exiv2::ExifData exif = image->exifData();
      exif["Exif.Photo.ExposureTime"] = Exiv2::URational(n, d);
      image->setExifData(exif);
      image->writeMetadata();
    }
    const auto meta = platform::ImageMetadata::read(path);
    ASSERT_TRUE(meta);
    const ExifDNG e = leggiExifDNG(*meta, "t.dng");
    ASSERT_TRUE(e.tempo);
    EXPECT_EQ(*e.tempo, double(n) / double(d));
    std::string out;
    // The -n option gives the number instead of the display form, and -s3 prints the bare value
    // without a tag name, so std::stod can read it.
    test::runCommand("exiftool -n -s3 -ExposureTime '" + path + "'", &out);
    // The tolerance is relative, since exiftool prints decimal text: 1/3 cannot be written
    // exactly. For 1/8000 s it is 1.25e-13.
    EXPECT_NEAR(std::stod(out), *e.tempo, 1e-9 * *e.tempo);
  }
}

TEST(MetadatiDNGLettura, MakeModelAndDate) {
  platform::ImageMetadata meta;
  EXPECT_EQ(metadatiDNG(meta), MetadatiDNG{});
  meta.tiff.values = {testo("Model", "EOS R5"), testo("DateTime", "2020:01:01 00:00:00")};
  MetadatiDNG m = metadatiDNG(meta);
  EXPECT_EQ(m.make, "");  // the writer applies its own fallback
  EXPECT_EQ(m.model, "EOS R5");
  EXPECT_EQ(m.dateTime, "2020:01:01 00:00:00");
  // The TIFF DateTime from 2020 is still in place, so this shows that the Exif date wins when both
  // exist.
  meta.exif.values = {testo("DateTimeOriginal", "2019:09:09 09:09:09")};
  EXPECT_EQ(metadatiDNG(meta).dateTime, "2019:09:09 09:09:09");
  meta.tiff.values = {numeri("Make", {1})};
  EXPECT_EQ(metadatiDNG(meta).make, "");
}

}  // namespace
}  // namespace zafolvi
