#include <gtest/gtest.h>

#include <fstream>

#include "core/DNGDaSensore.h"
#include "core/Sviluppo.h"
#include "platform/ColorSpace.h"
#include "platform/ImageMetadata.h"
#include "platform/RawFilter.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

// What the platform road makes of a filter: a 16-bit render in two spaces.
std::vector<std::uint16_t> resa(platform::RawFilter& f, ModoSensore modo) {
  ConversionSettings s;
  Sviluppo::regola(f, s, /*usaRete=*/false, modo);
  std::vector<std::uint16_t> out;
  for (const auto nome :
       {platform::ColorSpace::Named::linearITUR2020, platform::ColorSpace::Named::sRGB}) {
    const auto spazio = platform::ColorSpace::named(nome);
    EXPECT_TRUE(spazio);
    if (!spazio) return {};
    const auto r = f.render(*spazio, 16);
    EXPECT_TRUE(r && r->valid());
    if (!r) return {};
    out.insert(out.end(), r->data16.begin(), r->data16.end());
  }
  return out;
}

// The intermediate DNG handed over in memory develops to the very pixels the
// same bytes give when LibRaw reads them from a file: the developed image
// (read straight from memory, white balanced here), the same image at levels
// where LibRaw lowers its white level to the largest sample and where it
// does not, and the mosaic (which LibRaw unpacks from the memory stream).
TEST(IntermedioInMemoriaTest, TheMemoryRoadGivesTheFileRoadsPixels) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  const std::string sorgente = test::sample("nikon-d1.nef");
  const auto metadati = platform::ImageMetadata::read(sorgente);
  ASSERT_TRUE(metadati);
  struct Caso {
    ModoSensore modo;
    double livello;  // the samples scaled by this before either road reads them
  };
  for (const Caso c : {Caso{ModoSensore::zaclear, 1.0}, Caso{ModoSensore::zaclear, 0.9},
                       Caso{ModoSensore::zaclear, 0.5}, Caso{ModoSensore::superpixel, 1.0},
                       Caso{ModoSensore::mosaico, 1.0}}) {
    const std::string caso =
        std::to_string(static_cast<int>(c.modo)) + " " + std::to_string(c.livello);
    ConversionSettings s;
    std::shared_ptr<DNGIntermedio> intermedio = dngIntermedio(
        {sorgente, "nikon-d1.nef", {}, c.modo, ScopoDNG::intermedio, false, std::nullopt, 0.0},
        *metadati, s);
    ASSERT_TRUE(intermedio) << caso;
    for (auto& v : intermedio->campioni)
      v = static_cast<std::uint16_t>(std::min(65535.0, v * c.livello));

    test::ScratchFolder dir;
    const std::string file = dir.file("intermedio.dng");
    {
      std::ofstream out(file, std::ios::binary);
      for (const auto& parte : intermedio->memoria.parts)
        out.write(reinterpret_cast<const char*>(parte.data()),
                  static_cast<std::streamsize>(parte.size()));
    }
    auto daFile = platform::RawFilter::open(file);
    auto inMemoria = platform::RawFilter::open(
        std::shared_ptr<const platform::MemoryFile>(intermedio, &intermedio->memoria));
    ASSERT_TRUE(daFile && inMemoria) << caso;
    EXPECT_EQ(inMemoria->baselineExposure, daFile->baselineExposure) << caso;
    EXPECT_EQ(inMemoria->neutralChromaticity.x, daFile->neutralChromaticity.x) << caso;
    EXPECT_EQ(inMemoria->neutralChromaticity.y, daFile->neutralChromaticity.y) << caso;
    const auto attesa = resa(*daFile, c.modo);
    ASSERT_FALSE(attesa.empty()) << caso;
    EXPECT_TRUE(resa(*inMemoria, c.modo) == attesa) << caso;
  }
}

// A file in memory that LibRaw cannot take opens no filter.
TEST(IntermedioInMemoriaTest, BytesThatAreNoRawFileOpenNoFilter) {
  const std::vector<std::uint8_t> testo(4096, 'x');
  const std::vector<std::uint8_t> tiffVuoto{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const auto* bytes : {&testo, &tiffVuoto}) {
    auto f = std::make_shared<platform::MemoryFile>();
    f->parts.emplace_back(*bytes);
    EXPECT_FALSE(platform::RawFilter::open(f));
  }
  EXPECT_FALSE(platform::RawFilter::open(std::make_shared<platform::MemoryFile>()));
  EXPECT_FALSE(platform::RawFilter::open(std::shared_ptr<const platform::MemoryFile>()));
}

}  // namespace
}  // namespace zafolvi
