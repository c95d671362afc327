// Every rendered output of every convertible sample, checked by exiftool's
// own validation: the warnings left are none of ours.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/RawEngine.h"
#include "tests/tools/Ambiente.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

// The samples that convert (the stripped and truncated ones are refused,
// as their own tests check).
const char* const kCampioni[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                                 "canon-eos-kiss-x4.dng"};

struct Formato {
  const char* estensione;
  OutputFormat format;
  TiffCompression tiff = TiffCompression::none;
};

// Rendered outputs carry the Exif pixel size by design; in an uncompressed
// TIFF exiftool calls it out of place, as a minor remark.
bool nostro(const std::string& avviso) {
  return avviso.find("ExifImageWidth is not allowed in TIFF") == std::string::npos &&
         avviso.find("ExifImageHeight is not allowed in TIFF") == std::string::npos;
}

TEST(ExifValidataTest, RenderedOutputsOfEverySampleValidateWithoutOurWarnings) {
  if (!test::haveTool("exiftool")) GTEST_SKIP() << "exiftool missing: nothing to validate with";
  test::ScratchFolder tmp;
  test::Ambiente tmpdir{"TMPDIR", tmp.path().c_str()};
  test::ScratchFolder dir;
  const Formato formati[] = {{"jpg", OutputFormat::jpeg},
                             {"tif", OutputFormat::tiff16},
                             {"lzw.tif", OutputFormat::tiff16, TiffCompression::lzw},
                             {"heic", OutputFormat::heif},
                             {"jxl", OutputFormat::jxl}};
  std::string file;
  for (const char* campione : kCampioni) {
    ZAFOLVI_REQUIRE_SAMPLE(campione);
    for (const auto& f : formati) {
      ConversionSettings s;
      s.format = f.format;
      s.tiffCompression = f.tiff;
      s.sensore = ModoSensore::zademosaic;
      s.scale = 0.25;
      const std::string out = dir.file(std::string(campione) + "." + f.estensione);
      ASSERT_NO_THROW(RawEngine::shared().convert(test::sample(campione), out, s))
          << campione << " " << f.estensione;
      file += " '" + out + "'";
    }
  }
  std::string testo;
  test::runCommand("exiftool -validate -warning -a -s" + file, &testo);
  std::string corrente;
  std::vector<std::string> avvisi;
  std::size_t validati = 0;
  std::size_t a = 0;
  for (std::size_t e; (e = testo.find('\n', a)) != std::string::npos; a = e + 1) {
    const std::string riga = testo.substr(a, e - a);
    if (riga.rfind("========", 0) == 0)
      corrente = riga.substr(9);
    else if (riga.rfind("Validate", 0) == 0)
      ++validati;
    else if (riga.rfind("Warning", 0) == 0 && nostro(riga))
      avvisi.push_back(corrente + ": " + riga);
  }
  EXPECT_TRUE(avvisi.empty()) << ::testing::PrintToString(avvisi);
  // Every file was looked at.
  EXPECT_EQ(validati, std::size(kCampioni) * std::size(formati)) << testo;
}

}  // namespace
}  // namespace zafolvi
