// Heavier smoke readers: two full RAW developers render one mosaic and one
// linear DNG each. Run only by `scripts/test --readers` (ZAFOLVI_READERS=1)
// and only when the developers are installed.
#include <gtest/gtest.h>
#include <tiffio.h>

#include "encoders/DNGWriter.h"
#include "platform/Environment.h"
#include "tests/encoders/DNGTestSupport.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

// Larger than the 1024-pixel preview: some parsers open the largest image.
constexpr int kW = 1600, kH = 1200;

bool lettoriRichiesti() { return platform::envText("ZAFOLVI_READERS").value_or("") == "1"; }

enum class Tipo { mosaico, lineare, conPerdita };

// Writes a mosaic, linear or lossy linear (8-bit JPEG tiles with a curve)
// DNG of kW x kH with the crop at the whole image.
std::string scriviDNG(Tipo tipo, const test::ScratchFolder& cartella) {
  const bool cfa = tipo == Tipo::mosaico;
  const std::string path = cartella.file(cfa ? "mosaico.dng" : "lineare.dng");
  const auto campioni = test::scena(kW, kH, cfa ? 1 : 3, cfa ? 14 : 16, 11);
  const auto anteprima = test::scena(kW / 2, kH / 2, 3, 16, 12);
  DNGWriter::Parametri p;
  p.make = "Fotocamere";  // one developer needs a Make tag to pick its camera path
  p.model = "Prova";
  p.compression = tipo == Tipo::conPerdita ? DNGCompression::lossy : DNGCompression::lossless;
  p.quality = 0.9;
  if (cfa) {
    DescrizioneSensore d;
    d.colorMatrix = {0.6722, -0.0635, -0.0963, -0.4287, 1.2460, 0.2028, -0.0908, 0.2162, 0.5668};
    d.versoSRGB = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    d.ritaglio = {0, 0, kW, kH};
    d.cfa = DescrizioneCFA{{0, 1, 1, 2}, {512, 512, 512, 512}, 16383};
    p.sensore = d;
    p.anteprima = DNGWriter::Anteprima{anteprima, kW / 2, kH / 2};
  }
  DNGWriter::write(campioni, kW, kH, p, path);
  return path;
}

std::pair<int, int> misuraTIFF(const std::string& path) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t) return {0, 0};
  std::uint32_t w = 0, h = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFClose(t);
  return {static_cast<int>(w), static_cast<int>(h)};
}

void controllaMisura(const std::string& out, const std::string& log) {
  const auto [w, h] = misuraTIFF(out);
  // Developers may trim a few border pixels for demosaicing.
  EXPECT_NEAR(w, kW, 8) << log;
  EXPECT_NEAR(h, kH, 8) << log;
}

class Lettori : public ::testing::TestWithParam<Tipo> {};

TEST_P(Lettori, DarktableRendersTheDNG) {
  if (!lettoriRichiesti()) GTEST_SKIP() << "set ZAFOLVI_READERS=1 (scripts/test --readers)";
  if (!test::haveTool("darktable-cli")) GTEST_SKIP() << "darktable-cli missing";
  test::ScratchFolder cartella;
  const std::string dng = scriviDNG(GetParam(), cartella);
  const std::string out = cartella.file("dt.tif");
  std::string log;
  const int rc = test::runCommand("darktable-cli '" + dng + "' '" + out + "' --core --configdir '" +
                                      cartella.file("dtconf") + "' --library :memory:",
                                  &log);
  ASSERT_EQ(rc, 0) << log;
  controllaMisura(out, log);
}

TEST_P(Lettori, RawTherapeeRendersTheDNG) {
  if (!lettoriRichiesti()) GTEST_SKIP() << "set ZAFOLVI_READERS=1 (scripts/test --readers)";
  if (!test::haveTool("rawtherapee-cli")) GTEST_SKIP() << "rawtherapee-cli missing";
  test::ScratchFolder cartella;
  const std::string dng = scriviDNG(GetParam(), cartella);
  const std::string out = cartella.file("rt.tif");
  std::string log;
  const int rc = test::runCommand(
      "HOME='" + cartella.path() + "' rawtherapee-cli -o '" + out + "' -t -Y -c '" + dng + "'",
      &log);
  ASSERT_EQ(rc, 0) << log;
  controllaMisura(out, log);
}

INSTANTIATE_TEST_SUITE_P(DNG, Lettori,
                         ::testing::Values(Tipo::mosaico, Tipo::lineare, Tipo::conPerdita),
                         [](const auto& info) {
                           switch (info.param) {
                             case Tipo::mosaico:
                               return "mosaic";
                             case Tipo::lineare:
                               return "linear";
                             case Tipo::conPerdita:
                               return "lossy";
                           }
                           return "";
                         });

}  // namespace
}  // namespace zafolvi
