// The engine's dealings with the file system while a conversion runs: the
// source read through one descriptor, the output folder held open, nothing
// left behind by a failure or a signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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
    test::SyntheticDNG a, b;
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

}  // namespace
}  // namespace zafolvi
