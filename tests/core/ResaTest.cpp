// Rendering quality through the whole engine, measured as a photographer
// would look: sharp edges without halos, fine detail kept, a neutral picture
// for a camera that recorded no white balance, white clipped highlights,
// blacks at their depth, and non-square pixels drawn at their real shape.
#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/RawEngine.h"
#include "tests/tools/ImageMeasures.h"
#include "tests/tools/SceneSintetiche.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

namespace fs = std::filesystem;
using test::Riquadro;

// MTF50 of rawtherapee-cli 5.9's default render of test::bordoInclinato(),
// measured once with test::mtf50 (0.347 cycles a pixel; its overshoot there
// is 8.7 %). Kept as a figure so that no peer is needed to run the test.
constexpr double kMtf50DelPari = 0.347;
// The most a sharp edge may ring past its step.
constexpr double kOvershootMassimo = 0.05;

const ModoSensore kModi[] = {ModoSensore::zaclear, ModoSensore::zademosaic,
                             ModoSensore::superpixel};

ConversionSettings impostazioni(OutputFormat formato, ModoSensore modo) {
  ConversionSettings s;
  s.format = formato;
  s.sensore = modo;
  return s;
}

// The source converted to a 16-bit TIFF in `modo`, read back.
test::Foto tiff(const std::string& sorgente, ModoSensore modo, const test::ScratchFolder& dir) {
  const std::string uscita = dir.file("out-" + std::string(rawValue(modo)) + ".tif");
  RawEngine::shared().convert(sorgente, uscita, impostazioni(OutputFormat::tiff16, modo));
  auto foto = test::leggiFoto(uscita);
  EXPECT_TRUE(foto) << uscita;
  return foto.value_or(test::Foto{});
}

std::string dng(const test::ScratchFolder& dir, const std::string& nome,
                const test::SyntheticDNG& d) {
  const std::string path = dir.file(nome);
  EXPECT_TRUE(test::writeSyntheticDNG(path, d));
  return path;
}

TEST(ResaTest, ASlantedEdgeIsCrispWithoutHaloInEveryMode) {
  test::ScratchFolder dir;
  const std::string sorgente = dng(dir, "bordo.dng", test::bordoInclinato());
  for (ModoSensore modo : kModi) {
    SCOPED_TRACE(std::string(rawValue(modo)));
    const auto foto = tiff(sorgente, modo, dir);
    ASSERT_GT(foto.w, 32);
    const auto luma = test::luma(foto);
    const auto mtf = test::mtf50(luma, {foto.w / 4, foto.h / 4, foto.w / 2, foto.h / 2});
    ASSERT_TRUE(mtf);
    const double os =
        test::overshoot(test::profilo(luma, {foto.w / 8, foto.h / 2 - 4, foto.w * 3 / 4, 8}));
    std::printf("%-10s MTF50 %.3f cycles/pixel, overshoot %.1f %%\n",
                std::string(rawValue(modo)).c_str(), *mtf, 100 * os);
    EXPECT_GE(*mtf, kMtf50DelPari);
    EXPECT_LE(os, kOvershootMassimo);
  }
}

// The colour chart's white patch against the black frame around it: the
// hardest edge of the samples. Rows and columns are those of the full-size
// render (superpixel halves them).
TEST(ResaTest, TheChartsWhiteToBlackEdgeHasNoHaloInEveryMode) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  test::ScratchFolder dir;
  for (ModoSensore modo : kModi) {
    SCOPED_TRACE(std::string(rawValue(modo)));
    const auto foto = tiff(test::sample("canon-powershot-g2.crw"), modo, dir);
    ASSERT_GT(foto.w, 1000);
    const int k = foto.w > 2000 ? 1 : 2;
    const auto luma = test::luma(foto);
    const auto profilo = test::profilo(luma, {400 / k, 1250 / k, 75 / k, 100 / k});
    const double os = test::overshootAlGradino(profilo, 30 / k, 16 / k);
    std::printf("%-10s overshoot on the chart %.2f %%\n", std::string(rawValue(modo)).c_str(),
                100 * os);
    EXPECT_LE(os, kOvershootMassimo);
  }
}

// Mean CIELAB of an area of a sample's render in the two full-size modes.
std::vector<std::pair<ModoSensore, test::Lab>> labDelCampione(const char* campione, Riquadro r) {
  std::vector<std::pair<ModoSensore, test::Lab>> out;
  test::ScratchFolder dir;
  for (ModoSensore modo : {ModoSensore::zaclear, ModoSensore::zademosaic}) {
    const auto foto = tiff(test::sample(campione), modo, dir);
    EXPECT_GE(foto.w, r.x + r.w) << rawValue(modo);
    EXPECT_GE(foto.h, r.y + r.h) << rawValue(modo);
    if (foto.w >= r.x + r.w && foto.h >= r.y + r.h) out.emplace_back(modo, test::labSRGB(foto, r));
  }
  return out;
}

// The chart's black patch: L* 24.3 with the shadows lifted by the tone curve;
// dcraw_emu gives 22.0 (sRGB curve, camera balance), rawtherapee-cli 14.4.
TEST(ResaTest, TheChartsBlackPatchKeepsItsDepth) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  for (const auto& [modo, lab] : labDelCampione("canon-powershot-g2.crw", {1930, 1262, 60, 60})) {
    std::printf("%-10s black patch L* %.1f\n", std::string(rawValue(modo)).c_str(), lab.L);
    EXPECT_GT(lab.L, 17.0) << rawValue(modo);
    EXPECT_LT(lab.L, 22.5) << rawValue(modo);
  }
}

// A patch clipped at the sensor in every channel was 255/255/248: the white's
// Z lies above 1 and was clipped on the way.
TEST(ResaTest, AClippedHighlightIsWhite) {
  test::ScratchFolder dir;
  test::SyntheticDNG d = test::bordoInclinato();
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width / 4; ++x) d.samples[std::size_t(y) * d.width + x] = d.white;
  const std::string sorgente = dng(dir, "luce.dng", d);
  for (ModoSensore modo : kModi) {
    SCOPED_TRACE(std::string(rawValue(modo)));
    const auto foto = tiff(sorgente, modo, dir);
    ASSERT_GT(foto.w, 16);
    const auto rgb = test::rgbMedio(foto, {2, 2, foto.w / 4 - 8, foto.h - 4});
    for (double v : rgb) EXPECT_GT(v, 254.5);
  }
}

// The D30 records no white balance (LibRaw's cam_mul[0] is -1): its tungsten
// shot came out orange, a* +13.6 b* +17.3 over the lighter, where dcraw_emu
// gives +2.3 / -8.6 and rawtherapee-cli +3.3 / -7.3.
TEST(ResaTest, AnUnrecordedWhiteBalanceComesFromTheImage) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-d30.crw");
  for (const auto& [modo, lab] : labDelCampione("canon-eos-d30.crw", {500, 300, 1200, 900})) {
    std::printf("%-10s lighter a* %.1f b* %.1f\n", std::string(rawValue(modo)).c_str(), lab.a,
                lab.b);
    EXPECT_LT(std::fabs(lab.a), 5.0) << rawValue(modo);
    EXPECT_LT(std::fabs(lab.b), 10.0) << rawValue(modo);
  }
}

// LibRaw's own development of a file with the balance it states: 8 bits,
// its default output (sRGB primaries). Empty when LibRaw cannot develop it.
test::Foto sviluppoLibRaw(const std::string& path) {
  LibRaw raw;
  test::Foto foto;
  raw.imgdata.params.use_camera_wb = 1;
  if (raw.open_file(path.c_str()) != LIBRAW_SUCCESS || raw.unpack() != LIBRAW_SUCCESS ||
      raw.dcraw_process() != LIBRAW_SUCCESS)
    return foto;
  int err = 0;
  libraw_processed_image_t* img = raw.dcraw_make_mem_image(&err);
  if (!img) return foto;
  foto.w = img->width;
  foto.h = img->height;
  for (int i = 0; i < foto.w * foto.h * 3; ++i) foto.rgb.push_back(img->data[i] / 255.0);
  LibRaw::dcraw_clear_mem(img);
  return foto;
}

// The DNGs of the D30 carry the estimated balance too: developed by LibRaw
// with the neutral they state, the lighter comes out as neutral as our own
// render, from the sensor road's linear DNG and the filter's alike.
TEST(ResaTest, AnUnrecordedWhiteBalanceIsTheDngsNeutralToo) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-d30.crw");
  test::ScratchFolder dir;
  for (ModoSensore modo : {ModoSensore::zaclear, ModoSensore::zademosaic}) {
    SCOPED_TRACE(std::string(rawValue(modo)));
    const std::string uscita = dir.file("d30-" + std::string(rawValue(modo)) + ".dng");
    RawEngine::shared().convert(test::sample("canon-eos-d30.crw"), uscita,
                                impostazioni(OutputFormat::dng, modo));
    const test::Foto foto = sviluppoLibRaw(uscita);
    ASSERT_GT(foto.w, 1700);
    const auto lab = test::labSRGB(foto, {500, 300, 1200, 900});
    std::printf("%-10s DNG developed by LibRaw: lighter a* %.1f b* %.1f\n",
                std::string(rawValue(modo)).c_str(), lab.a, lab.b);
    EXPECT_LT(std::fabs(lab.a), 6.0);
    EXPECT_LT(std::fabs(lab.b), 12.0);
  }
}

// Pearson correlation of two equally long profiles.
double correlazione(const std::vector<double>& a, const std::vector<double>& b) {
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= a.size();
  mb /= b.size();
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return sab / std::sqrt(saa * sbb);
}

// Pixels half as wide again as high (DefaultScale 1.5 x 1) were walked with
// the unstretched row length: sheared stripes, reported as converted.
TEST(ResaTest, StretchedPixelsKeepTheirShapeInEveryFormat) {
  test::ScratchFolder dir;
  const std::string sorgente = dng(dir, "largo.dng", test::barreAllargate());
  const test::Piano libraw = test::luma(sviluppoLibRaw(sorgente));
  ASSERT_EQ(libraw.w, 144);  // LibRaw stretches the 96 stored columns
  ASSERT_EQ(libraw.h, 64);
  // The renders lose the 8-site frame of the sensor road's default crop on
  // every side: 80 x 48 sites, 120 x 48 pixels.
  const Riquadro ritaglio{12, 8, 120, 48};
  for (ModoSensore modo : {ModoSensore::zaclear, ModoSensore::zademosaic}) {
    SCOPED_TRACE(std::string(rawValue(modo)));
    const auto foto = tiff(sorgente, modo, dir);
    ASSERT_EQ(foto.w, 120);
    ASSERT_EQ(foto.h, 48);
    // Every row the same picture (no shear), and that picture LibRaw's.
    const auto luma = test::luma(foto);
    const auto nostro = test::profilo(luma, {0, 0, 120, 48});
    for (int y = 0; y < 48; y += 7)
      EXPECT_GT(correlazione(test::profilo(luma, {0, y, 120, 1}), nostro), 0.99) << y;
    const double r = correlazione(nostro, test::profilo(libraw, ritaglio));
    std::printf("%-10s columns against LibRaw's development: correlation %.4f\n",
                std::string(rawValue(modo)).c_str(), r);
    EXPECT_GT(r, 0.97);

    for (OutputFormat formato : {OutputFormat::jpeg, OutputFormat::heif, OutputFormat::jxl}) {
      const std::string uscita =
          dir.file("out-" + std::string(rawValue(modo)) + "." + fileExtension(formato));
      RawEngine::shared().convert(sorgente, uscita, impostazioni(formato, modo));
      // exiftool reads the size of JPEG and HEIF; jxlinfo that of JPEG XL.
      const bool jxl = formato == OutputFormat::jxl;
      ZAFOLVI_REQUIRE_TOOL(jxl ? "jxlinfo" : "exiftool");
      std::string dimensioni;
      ASSERT_EQ(test::runCommand((jxl ? "jxlinfo '" : "exiftool -s3 -ImageSize '") + uscita + "'",
                                 &dimensioni),
                0);
      EXPECT_NE(dimensioni.find("120x48"), std::string::npos) << uscita << ": " << dimensioni;
    }
    // A DNG keeps the stored sites and tells readers how to stretch them.
    const std::string uscita = dir.file("out-" + std::string(rawValue(modo)) + ".dng");
    RawEngine::shared().convert(sorgente, uscita, impostazioni(OutputFormat::dng, modo));
    const test::Foto letto = sviluppoLibRaw(uscita);
    EXPECT_EQ(letto.h, modo == ModoSensore::zaclear ? 64 : 48);
    EXPECT_EQ(letto.w, modo == ModoSensore::zaclear ? 144 : 120);
  }
}

}  // namespace
}  // namespace zafolvi
