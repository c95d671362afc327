// The engine's dealings with the file system while a conversion runs: the
// source read through one descriptor, the output folder held open, nothing
// left behind by a failure or a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/DatiSensore.h"
#include "core/RawEngine.h"
#include "encoders/ConversionError.h"
#include "platform/ImageMetadata.h"
#include "platform/TestPoints.h"
#include "tests/tools/Ambiente.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

namespace fs = std::filesystem;

ConversionSettings mosaico() {
  ConversionSettings s;
  s.format = OutputFormat::dng;
  s.dngCompression = DNGCompression::none;
  s.sensore = ModoSensore::mosaico;
  return s;
}

// What the observer does at its point: move `da` over `a` once.
struct Scambio {
  std::string punto, da, a;
  bool fatto = false;
};
Scambio scambio;

void scambiaAlPunto(std::string_view punto) {
  if (scambio.fatto || punto != scambio.punto) return;
  scambio.fatto = true;
  fs::rename(scambio.da, scambio.a);
}

struct Osservatore {
  explicit Osservatore(platform::TestPointObserver o) { platform::setTestPointObserver(o); }
  ~Osservatore() { platform::setTestPointObserver(nullptr); }
};

std::string make(const std::string& path) {
  const auto meta = platform::ImageMetadata::read(path);
  if (!meta) return "";
  const auto* v = meta->tiff.find("Make");
  return v && v->textValue() ? *v->textValue() : "";
}

std::string contenuto(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

ConversionSettings tiff() {
  ConversionSettings s;
  s.format = OutputFormat::tiff16;
  s.sensore = ModoSensore::zademosaic;
  return s;
}

// Two small photos of different cameras and pixels.
struct DueFoto {
  test::ScratchFolder dir;
  std::string sorgente = dir.file("foto.dng"), altra = dir.file("altra.dng");
  DueFoto() {
    test::SyntheticDNG a;
    test::SyntheticDNG b = a;
    a.make = "Alfa";
    b.make = "Beta";
    b.samples.assign(static_cast<std::size_t>(b.width * b.height), 1000);
    EXPECT_TRUE(test::writeSyntheticDNG(sorgente, a));
    EXPECT_TRUE(test::writeSyntheticDNG(altra, b));
  }
};

// A source replaced by another photo after its probes gives the first photo's
// pixels and metadata, never a mix of the two, on either road.
TEST(ConversioneFileTest, ASourceReplacedMidwayNeverMixesTwoPhotos) {
  {
    DueFoto f;
    const auto attesi = DatiSensore::leggi(f.sorgente).cfa;
    scambio = {"source-probed", f.altra, f.sorgente};
    Osservatore o(scambiaAlPunto);
    RawEngine::shared().convert(f.sorgente, f.dir.file("out.dng"), mosaico());
    ASSERT_TRUE(scambio.fatto);
    EXPECT_EQ(make(f.sorgente), "Beta");
    EXPECT_EQ(make(f.dir.file("out.dng")), "Alfa");
    EXPECT_TRUE(DatiSensore::leggi(f.dir.file("out.dng")).cfa == attesi);
  }
  {
    DueFoto f;
    RawEngine::shared().convert(f.sorgente, f.dir.file("prima.tif"), tiff());
    scambio = {"source-probed", f.altra, f.sorgente};
    Osservatore o(scambiaAlPunto);
    RawEngine::shared().convert(f.sorgente, f.dir.file("dopo.tif"), tiff());
    ASSERT_TRUE(scambio.fatto);
    EXPECT_EQ(contenuto(f.dir.file("dopo.tif")), contenuto(f.dir.file("prima.tif")));
  }
}

std::vector<std::string> voci(const std::string& cartella) {
  std::vector<std::string> nomi;
  for (auto& e : fs::directory_iterator(cartella)) nomi.push_back(e.path().filename().string());
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

std::string aiutante() { return std::string(ZAFOLVI_BINARY_DIR) + "/tests/zafolvi_interrotto"; }

// A conversion killed by a signal, caught or not, at any of its points leaves
// the output folder and the temporary folder as they were: outputs and
// intermediates are unnamed files until their last step.
TEST(ConversioneFileTest, ASignalAtAnyPointLeavesBothFoldersAsTheyWere) {
  ASSERT_TRUE(fs::exists(aiutante())) << aiutante();
  DueFoto f;
  struct Caso {
    const char* punto;
    const char* formato;
    const char* modo;
  };
  const Caso casi[] = {{"source-probed", "dng", "mosaico"},
                       {"output-complete", "dng", "mosaico"},
                       {"intermediate-written", "tiff", "zaclear"},
                       {"output-complete", "tiff", "zaclear"}};
  for (const int segnale : {SIGKILL, SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
    for (const auto& c : casi) {
      const std::string caso =
          std::string(c.punto) + " " + c.formato + " " + std::to_string(segnale);
      test::ScratchFolder uscita, tmp;
      std::ofstream(uscita.file("già.txt")) << "x";
      // The shell's own note of a killed child stays off the test's output.
      const std::string riga = "exec 2>/dev/null; TMPDIR='" + tmp.path() + "' '" + aiutante() +
                               "' " + c.punto + " " + std::to_string(segnale) + " '" + f.sorgente +
                               "' '" + uscita.file("out.x") + "' " + c.formato + " " + c.modo +
                               "; echo \"stato=$?\"";
      std::string stampato;
      test::runCommand(riga, &stampato);
      EXPECT_NE(stampato.find("stato=" + std::to_string(128 + segnale)), std::string::npos)
          << caso << ": " << stampato;
      EXPECT_EQ(voci(uscita.path()), std::vector<std::string>{"già.txt"}) << caso;
      EXPECT_TRUE(voci(tmp.path()).empty()) << caso;
    }
  }
}

// Where the test points say what a conversion reached.
std::vector<std::string> passati;
void annota(std::string_view punto) { passati.emplace_back(punto); }

void rinominaCartella(std::string_view punto) {
  if (scambio.fatto || punto != scambio.punto) return;
  scambio.fatto = true;
  fs::rename(scambio.a, scambio.da);
  // The old name now leads somewhere else.
  fs::create_directory(scambio.a + "-altrove");
  fs::create_directory_symlink(scambio.a + "-altrove", scambio.a);
}

// The output folder renamed, and its name taken by a link to another folder,
// during the conversion: the output lands in the folder that was chosen, under
// its new name, and nothing is left anywhere else.
TEST(ConversioneFileTest, AFolderRenamedMidwayStillReceivesItsOutput) {
  for (const char* punto : {"source-probed", "output-complete"}) {
    for (const auto& impostazioni : {mosaico(), tiff()}) {
      DueFoto f;
      const std::string cartella = f.dir.file("uscita"), spostata = f.dir.file("spostata");
      fs::create_directory(cartella);
      scambio = {punto, spostata, cartella};
      {
        Osservatore o(rinominaCartella);
        RawEngine::shared().convert(f.sorgente, cartella + "/out.x", impostazioni);
      }
      ASSERT_TRUE(scambio.fatto) << punto;
      EXPECT_EQ(voci(spostata), std::vector<std::string>{"out.x"}) << punto;
      EXPECT_TRUE(voci(cartella + "-altrove").empty()) << punto;
    }
  }
}

// Names up to the file system's limit can be written; the temporary file's
// name does not depend on the final one.
TEST(ConversioneFileTest, LongOutputNamesAreWritten) {
  for (const std::size_t lunghezza : {242u, 250u, 255u}) {
    DueFoto f;
    const std::string nome = std::string(lunghezza - 4, 'n') + ".dng";
    ASSERT_NO_THROW(RawEngine::shared().convert(f.sorgente, f.dir.file(nome), mosaico()))
        << lunghezza;
    EXPECT_TRUE(fs::exists(f.dir.file(nome))) << lunghezza;
  }
}

// A folder that cannot take the output fails before any work is done.
TEST(ConversioneFileTest, AnUnusableOutputFolderFailsBeforeTheWork) {
  DueFoto f;
  std::ofstream(f.dir.file("file")) << "x";
  const std::string casi[] = {f.dir.file("manca/out.dng"), f.dir.file("file/out.dng"),
                              f.dir.file(std::string(256, 'n'))};
  for (const auto& destinazione : casi) {
    passati.clear();
    Osservatore o(annota);
    try {
      RawEngine::shared().convert(f.sorgente, destinazione, mosaico());
      ADD_FAILURE() << destinazione << " converted";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.which(), ConversionError::saveFailed) << destinazione;
    }
    EXPECT_TRUE(passati.empty()) << destinazione;
  }
}

// In mode auto the platform road is tried only when the sensor road could
// not read or develop the file: a failed save is reported as it is.
TEST(ConversioneFileTest, AutoFallsBackOnlyWhenTheSensorRoadCouldNotDevelop) {
  {
    DueFoto f;
    std::ofstream(f.dir.file("preso.dng")) << "mio";
    ConversionSettings s = mosaico();
    s.sensore = ModoSensore::auto_;
    passati.clear();
    Osservatore o(annota);
    try {
      RawEngine::shared().convert(f.sorgente, f.dir.file("preso.dng"), s);
      ADD_FAILURE() << "converted over a taken name";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.which(), ConversionError::saveFailed);
    }
    EXPECT_EQ(std::count(passati.begin(), passati.end(), "output-complete"), 1);
  }
  {
    // The intermediate DNG is held in memory: a temporary folder that takes
    // no file changes nothing.
    DueFoto f;
    std::ofstream(f.dir.file("non-cartella")) << "x";
    test::Ambiente tmpdir("TMPDIR", f.dir.file("non-cartella").c_str());
    ConversionSettings s = tiff();
    s.sensore = ModoSensore::auto_;
    s.format = OutputFormat::tiff16;
    EXPECT_NO_THROW(RawEngine::shared().convert(f.sorgente, f.dir.file("out.tif"), s));
    EXPECT_TRUE(fs::exists(f.dir.file("out.tif")));
  }
}

// A mosaic that decodes to nothing but zeros is no photo, on either road and
// in every mode: an error, and no file.
TEST(ConversioneFileTest, AnAllZeroMosaicIsRefused) {
  test::ScratchFolder dir;
  test::SyntheticDNG vuota;
  vuota.samples.assign(static_cast<std::size_t>(vuota.width * vuota.height), 0);
  ASSERT_TRUE(test::writeSyntheticDNG(dir.file("zero.dng"), vuota));
  EXPECT_THROW(DatiSensore::leggi(dir.file("zero.dng")), ConversionError);
  for (const auto modo :
       {ModoSensore::mosaico, ModoSensore::superpixel, ModoSensore::zaclear, ModoSensore::auto_}) {
    ConversionSettings s = mosaico();
    s.sensore = modo;
    EXPECT_THROW(RawEngine::shared().convert(dir.file("zero.dng"), dir.file("out.dng"), s),
                 ConversionError)
        << rawValue(modo);
    EXPECT_FALSE(fs::exists(dir.file("out.dng"))) << rawValue(modo);
  }
}

}  // namespace
}  // namespace zafolvi
