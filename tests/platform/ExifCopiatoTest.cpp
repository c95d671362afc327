// What of a shot's Exif reaches a rendered output: values keep the type and
// count that Exif gives their tag, or are left out.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>
#include <string>

#include "platform/ImageMetadata.h"
#include "platform/ImageProperties.h"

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
