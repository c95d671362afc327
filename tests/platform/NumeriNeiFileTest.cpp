// Numbers written into files and metadata under a locale whose decimal point
// is a comma, as the windowed application runs: every value reads back the
// same. The locale must be installed (scripts/setup generates it); without it
// the test fails, since it would prove nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <exiv2/exiv2.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Defaults.h"
#include "platform/ImageMetadata.h"
#include "platform/ImageProperties.h"
#include "platform/Numbers.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

class LocaleItaliano {
 public:
  LocaleItaliano() : prima_(std::setlocale(LC_ALL, nullptr)) {
    attivo_ = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
  }
  ~LocaleItaliano() { std::setlocale(LC_ALL, prima_.c_str()); }
  bool attivo() const { return attivo_; }

 private:
  std::string prima_;
  bool attivo_ = false;
};

MetadataValue reale(const std::string& key, double valore) {
  MetadataValue v;
  v.key = key;
  v.name = key.substr(key.rfind('.') + 1);
  v.exiv2Type = Exiv2::tiffDouble;
  v.kind = MetadataValue::Kind::reals;
  v.reals = {valore};
  return v;
}

TEST(NumeriNeiFileTest, WritersIgnoreTheLocalesDecimalComma) {
  LocaleItaliano it;
  ASSERT_TRUE(it.attivo()) << "locale it_IT.UTF-8 missing: run scripts/setup";
  char prova[16];
  std::snprintf(prova, sizeof prova, "%.1f", 0.5);
  ASSERT_EQ(std::string(prova), "0,5") << "the locale does not use a decimal comma";

  const std::pair<double, const char*> numeri[] = {
      {0.5, "0.5"}, {-12.25, "-12.25"}, {1e-7, "1e-07"}};
  for (const auto& [n, testo] : numeri) EXPECT_EQ(formatNumber(n), testo);
  EXPECT_EQ(formatFixed(12.34, 1), "12.3");
  EXPECT_EQ(formatFixed(3, 1), "3.0");

  // Floating-point Exif values copied into a rendered output (tags that Exif
  // does not list, so no type is imposed on them).
  ImageProperties p;
  p.exif = MetadataDictionary{};
  p.exif->values.push_back(reale("Exif.Photo.0xfe00", 0.5));
  p.exif->values.push_back(reale("Exif.Photo.0xfe01", -1.25));
  const auto blocco = encodeExif(p);
  ASSERT_TRUE(blocco);
  Exiv2::ExifData letti;
  Exiv2::ExifParser::decode(letti, blocco->data(), static_cast<std::uint32_t>(blocco->size()));
  const auto bias = letti.findKey(Exiv2::ExifKey("Exif.Photo.0xfe00"));
  ASSERT_NE(bias, letti.end());
  EXPECT_DOUBLE_EQ(bias->toFloat(0), 0.5);
  const auto luce = letti.findKey(Exiv2::ExifKey("Exif.Photo.0xfe01"));
  ASSERT_NE(luce, letti.end());
  EXPECT_DOUBLE_EQ(luce->toFloat(0), -1.25);

  // The settings file.
  test::ScratchFolder dir;
  Defaults(dir.file("p.json")).set("scala", 0.75);
  const auto letto = Defaults(dir.file("p.json")).value("scala");
  ASSERT_TRUE(letto && letto->is_number_float());
  EXPECT_EQ(letto->get<double>(), 0.75);
}

}  // namespace
}  // namespace zafolvi::platform
