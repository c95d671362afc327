// The engine's road of one file, on real samples: the sensor road's DNGs as
// LibRaw reads them back, the fallback rules, and no intermediate left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/DatiSensore.h"
#include "core/RawEngine.h"
#include "encoders/ConversionError.h"
#include "platform/LibRawFile.h"
#include "platform/Paths.h"
#include "tests/tools/Ambiente.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

namespace fs = std::filesystem;

// Sources of the read-back test, which expects a non-zero filter pattern from each of them in
// mosaic mode.
const char* const kBayer[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                              "canon-eos-kiss-x4.dng"};

// Each test gets its own temporary folder, so intermediates of tests running
// in parallel processes are not counted.
class ConversioneTest : public ::testing::Test {
 private:
  // Must stay declared before tmpdir_, which takes its path from it: members are built in this
  // order and destroyed in the reverse one.
  test::ScratchFolder tmp_;
  test::Ambiente tmpdir_{"TMPDIR", tmp_.path().c_str()};
};

// Counts only names that both start with "ZAFolvi-" and end in ".dng": "ZAFolvi-1.dng" counts,
// "ZAFolvi-1.tif" does not. An intermediate given another name pattern would go unnoticed until
// this is changed too.
int intermediLasciati() {
  int n = 0;
  for (auto& e : fs::directory_iterator(platform::temporaryFolder()))
    if (e.path().filename().string().rfind("ZAFolvi-", 0) == 0 && e.path().extension() == ".dng")
      ++n;
  return n;
}

// Fields not named here keep their defaults, among them scale 1.0, which lets the tests compare
// output sizes with the sensor's.
ConversionSettings dng(ModoSensore modo, DNGCompression c, bool denoise) {
  ConversionSettings s;
  s.format = OutputFormat::dng;
  s.dngCompression = c;
  s.sensore = modo;
  s.denoise = denoise;
  return s;
}

struct Letto {
  int w = 0, h = 0, colori = 0;
  // LibRaw's description of the colour filter layout; zero means the pixels are full colour, not a
  // mosaic.
  unsigned filtri = 0;
};

// Gives nothing both when the file cannot be opened and when its pixels cannot be unpacked, so a
// good header alone is not enough. The numbers are copied out and stay valid after the LibRaw
// object is gone.
std::optional<Letto> leggiConLibRaw(const std::string& path) {
  auto f = platform::LibRawFile::open(path);
  if (!f || !f->unpack()) return std::nullopt;
  const auto& d = f->data();
  return Letto{d.sizes.width, d.sizes.height, d.idata.colors, d.idata.filters};
}

TEST_F(ConversioneTest, SensorRoadDNGsOfEveryModeReadBack) {
  // The flag says whether the output should still be a mosaic. For auto_ it is false, which fits
  // the mode rule only if a sample's sensitivity is not above 1600 or the network is installed; a
  // new sample has to respect that.
  const std::pair<ModoSensore, bool> modi[] = {{ModoSensore::mosaico, true},
                                               {ModoSensore::superpixel, false},
                                               {ModoSensore::zaclear, false},
                                               {ModoSensore::auto_, false}};
  for (const char* nome : kBayer) {
    ZAFOLVI_REQUIRE_SAMPLE(nome);
    // The source's own sensor data is the reference for the sizes below.
    const auto sensore = DatiSensore::leggi(test::sample(nome));
    for (auto [modo, cfa] : modi) {
      for (auto c : {DNGCompression::none, DNGCompression::lossless}) {
        test::ScratchFolder dir;
        const auto dest = dir.file("out.dng");
        const auto s = dng(modo, c, false);
        ASSERT_NO_THROW(RawEngine::shared().convert(test::sample(nome), dest, s)) << nome;
        auto letto = leggiConLibRaw(dest);
        ASSERT_TRUE(letto) << nome << " " << rawValue(modo);
        const bool mosaicoAtteso = cfa;
        if (mosaicoAtteso) {
          EXPECT_EQ(letto->w, sensore.larghezza) << nome;
          EXPECT_EQ(letto->h, sensore.altezza) << nome;
          EXPECT_NE(letto->filtri, 0u) << nome;
        } else {
          // Superpixel output has half the width and half the height, rounded down: 3001 sensor
          // columns would give 1500.
          const int div = modo == ModoSensore::superpixel ? 2 : 1;
          EXPECT_EQ(letto->w, sensore.larghezza / div) << nome << " " << rawValue(modo);
          EXPECT_EQ(letto->h, sensore.altezza / div) << nome << " " << rawValue(modo);
          EXPECT_EQ(letto->filtri, 0u) << nome;
        }
      }
    }
  }
  // Checked once for the whole run, up to 32 conversions from four samples, four modes and two
  // compressions, because the temporary folder lasts as long as the test.
  EXPECT_EQ(intermediLasciati(), 0);
}

TEST_F(ConversioneTest, MosaicWithoutDenoiseIsTheSensorMosaicBitForBit) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  const auto src = test::sample("canon-eos-kiss-x4.dng");
  const auto prima = DatiSensore::leggi(src);
  test::ScratchFolder dir;
  // Lossless compression and no denoise leave no step that may alter a sample, so source and
  // output must agree exactly once both are read by the same reader.
  RawEngine::shared().convert(src, dir.file("m.dng"),
                              dng(ModoSensore::mosaico, DNGCompression::lossless, false));
  const auto dopo = DatiSensore::leggi(dir.file("m.dng"));
  EXPECT_EQ(dopo.larghezza, prima.larghezza);
  EXPECT_EQ(dopo.altezza, prima.altezza);
  EXPECT_EQ(dopo.pattern, prima.pattern);
  // The levels matter as much as the samples: the same numbers with another black or white point
  // would develop into a different picture.
  EXPECT_EQ(dopo.nero, prima.nero);
  EXPECT_EQ(dopo.bianco, prima.bianco);
  EXPECT_TRUE(dopo.cfa == prima.cfa);
}

TEST_F(ConversioneTest, DenoisedMosaicDiffersButKeepsItsLayout) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  const auto src = test::sample("nikon-d1.nef");
  const auto prima = DatiSensore::leggi(src);
  test::ScratchFolder dir;
  RawEngine::shared().convert(src, dir.file("m.dng"),
                              dng(ModoSensore::mosaico, DNGCompression::lossless, true));
  const auto dopo = DatiSensore::leggi(dir.file("m.dng"));
  EXPECT_EQ(dopo.larghezza, prima.larghezza);
  EXPECT_EQ(dopo.pattern, prima.pattern);
  // The counterpart of the bit-for-bit test: equal samples here would mean that the denoise switch
  // had no effect.
  EXPECT_FALSE(dopo.cfa == prima.cfa);
}

TEST_F(ConversioneTest, BadSourcesGiveTheirError) {
  test::ScratchFolder dir;
  std::ofstream(dir.file("testo.CR2")) << "non è un RAW";
  // Opening the stream is enough to create an empty file.
  std::ofstream(dir.file("vuoto.nef"));
  // A missing path and a folder cannot be opened at all. A file that opens but holds text, or
  // nothing, is unsupported, whatever its extension promises.
  const std::pair<std::string, ConversionError::Case> cases[] = {
      {dir.file("manca.nef"), ConversionError::cannotOpen},
      {dir.path(), ConversionError::cannotOpen},
      {dir.file("testo.CR2"), ConversionError::unsupportedRAW},
      {dir.file("vuoto.nef"), ConversionError::unsupportedRAW},
  };
  for (const auto& [src, atteso] : cases) {
    try {
      RawEngine::shared().convert(src, dir.file("out.dng"),
                                  dng(ModoSensore::mosaico, DNGCompression::none, false));
      // Reached only when convert returns normally, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << src << " converted";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.which(), atteso) << src;
    }
  }
  // All the cases share this destination, so one check covers them.
  EXPECT_FALSE(fs::exists(dir.file("out.dng")));
}

// An explicitly chosen mode does not fall back: the reader's error reaches the caller as
// unsupportedRAW.
TEST_F(ConversioneTest, ExplicitModeKeepsTheReadersErrorAutoFallsBack) {
  ZAFOLVI_REQUIRE_SAMPLE("apple-iphone-12-pro-truncated.dng");
  const auto src = test::sample("apple-iphone-12-pro-truncated.dng");
  test::ScratchFolder dir;
  try {
    RawEngine::shared().convert(src, dir.file("a.dng"),
                                dng(ModoSensore::zaclear, DNGCompression::none, false));
    ADD_FAILURE() << "converted";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.which(), ConversionError::unsupportedRAW);
  }
  // In auto the platform road takes over; whatever it gives, nothing half-written stays.
  try {
    // Both outcomes are accepted, since success depends on how the platform road copes with the
    // truncated file. Only after an error must the destination be absent.
    RawEngine::shared().convert(src, dir.file("b.dng"),
                                dng(ModoSensore::auto_, DNGCompression::none, false));
  } catch (const ConversionError&) {
    EXPECT_FALSE(fs::exists(dir.file("b.dng")));
  }
  EXPECT_EQ(intermediLasciati(), 0);
}

// Neither an explicit nor an automatic mode touches a file that is already
// at the destination (another run may have written it meanwhile).
TEST_F(ConversioneTest, NeverWritesOverAnExistingFile) {
  // The two modes cover both paths: mosaico has no fallback, while auto_ has one that must not
  // write over the file either.
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  for (auto modo : {ModoSensore::mosaico, ModoSensore::auto_}) {
    test::ScratchFolder dir;
    std::ofstream(dir.file("x.dng")) << "mio";
    EXPECT_THROW(RawEngine::shared().convert(test::sample("nikon-d1.nef"), dir.file("x.dng"),
                                             dng(modo, DNGCompression::none, false)),
                 ConversionError)
        << rawValue(modo);
    std::ifstream in(dir.file("x.dng"));
    std::string testo;
    in >> testo;
    // The exception alone is not enough: a file truncated before the error was raised would throw
    // as well.
    EXPECT_EQ(testo, "mio") << rawValue(modo);
  }
}

TEST_F(ConversioneTest, RenderedOutputsCarryNoMakerNote) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  test::ScratchFolder dir;
  ConversionSettings s;
  s.format = OutputFormat::jpeg;
  s.sensore = ModoSensore::zademosaic;
  s.scale = 0.25;
  RawEngine::shared().convert(test::sample("nikon-d1.nef"), dir.file("x.jpg"), s);
  std::string out;
  test::runCommand(
      "exiftool -a -G1 -s -MakerNotes:all -ExifIFD:Model -IFD0:Model '" + dir.file("x.jpg") + "'",
      &out);
  EXPECT_EQ(out.find("MakerNotes"), std::string::npos) << out;
  // Guards the check before it: if exiftool failed or the picture had no metadata, the output
  // would lack "MakerNotes" for the wrong reason.
  EXPECT_NE(out.find("Model"), std::string::npos) << out;
}

// Width and height of a written image as exiftool reports them.
// (exiftool of this Debian release does not read JPEG XL sizes: jxlinfo does.)
std::pair<int, int> dimensioni(const std::string& path) {
  std::string out;
  // Zeros remain when the tool fails or its output does not parse, and the caller's check for a
  // positive width then fails.
  int w = 0, h = 0;
  if (fs::path(path).extension() == ".jxl") {
    test::runCommand("jxlinfo '" + path + "'", &out);
    const auto at = out.find("JPEG XL image, ");
    // 15 is the length of the text searched for, so reading starts at the digits: "2048x1536"
    // gives 2048 and 1536.
    if (at != std::string::npos) std::sscanf(out.c_str() + at + 15, "%dx%d", &w, &h);
    return {w, h};
  }
  // With -s3 only the values are printed, one per line; the space in the scan format also matches
  // the line break.
  test::runCommand("exiftool -s3 -ImageWidth -ImageHeight '" + path + "'", &out);
  std::sscanf(out.c_str(), "%d %d", &w, &h);
  return {w, h};
}

TEST_F(ConversioneTest, PlatformRoadWritesEveryRenderedFormatInEveryMode) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  const auto src = test::sample("canon-powershot-g2.crw");
  const auto sensore = DatiSensore::leggi(src);
  struct Caso {
    OutputFormat formato;
    ModoSensore modo;
    double scala;
    bool denoise;
  };
  // The order matters: the half-scale row is compared with the width kept from an earlier
  // full-scale zademosaic row, so at least one of those must come before it.
  const Caso casi[] = {
      {OutputFormat::tiff16, ModoSensore::zademosaic, 1.0, false},
      {OutputFormat::jpeg, ModoSensore::zaclear, 1.0, false},
      {OutputFormat::heif, ModoSensore::superpixel, 1.0, true},
      {OutputFormat::tiff16, ModoSensore::zademosaic, 0.5, false},
      {OutputFormat::jpeg, ModoSensore::zademosaic, 1.0, true},
      {OutputFormat::dng, ModoSensore::zademosaic, 1.0, false},
      {OutputFormat::jxl, ModoSensore::zademosaic, 0.25, false},
  };
  int larghezzaPiena = 0;
  for (const auto& c : casi) {
    test::ScratchFolder dir;
    ConversionSettings s;
    s.format = c.formato;
    s.sensore = c.modo;
    s.scale = c.scala;
    s.denoise = c.denoise;
    s.dngCompression = DNGCompression::lossless;
    // The scratch folder goes only into a copy used to work out the path; the settings given to
    // convert carry no output folder. The file's name and extension are left to destination.
    const auto dest = RawEngine::destination(src, [&] {
      auto t = s;
      t.outputFolder = dir.path();
      return t;
    }());
    ASSERT_NO_THROW(RawEngine::shared().convert(src, dest, s))
        << rawValue(c.formato) << " " << rawValue(c.modo);
    ASSERT_TRUE(fs::exists(dest));
    auto [w, h] = dimensioni(dest);
    EXPECT_GT(w, 0);
    if (c.modo == ModoSensore::superpixel) {
      // Only an upper bound, so a picture cropped to less than half the sensor's width passes too.
      EXPECT_LE(w, sensore.larghezza / 2);
    }
    if (c.scala == 1.0 && c.modo == ModoSensore::zademosaic) larghezzaPiena = w;
    if (c.scala == 0.5) {
      // One pixel of tolerance absorbs rounding: a full width of 2273 gives 1136 here, and 1135 to
      // 1137 are accepted.
      EXPECT_NEAR(w, larghezzaPiena / 2, 1);
    }
    // Inside the loop, so a leftover is blamed on the conversion that has just run.
    EXPECT_EQ(intermediLasciati(), 0);
  }
}

}  // namespace
}  // namespace zafolvi
