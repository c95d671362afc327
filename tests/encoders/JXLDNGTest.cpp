// JPEG XL DNGs (DNG 1.7): no reader on this system opens them, so every raw
// tile is taken out with libtiff and decoded with libjxl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "encoders/DNGWriter.h"
#include "encoders/JXL.h"
#include "encoders/Proxy.h"
#include "tests/encoders/JXLTestDNG.h"
#include "tests/encoders/JXLTestDecode.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

std::vector<std::uint16_t> immagine(int w, int h, unsigned seed) {
  return test::immagineLineare(w, h, seed, 60, 50);
}

DNGWriter::Parametri jxl(DNGCompression compressione, double quality) {
  DNGWriter::Parametri p;
  p.make = "Prova";
  p.model = "JXL";
  p.compression = compressione;
  p.codifica = DNGCodifica::jxl;
  p.quality = quality;
  return p;
}

float leggiFloat(const test::DNGRaw& d, std::uint16_t tag) {
  float f;
  std::memcpy(&f, d.raw.at(tag).bytes.data(), 4);
  return f;
}

// The input sample that a tile position holds: edges repeat the last
// column and row of the image.
std::uint16_t atteso(const std::vector<std::uint16_t>& rgb, int w, int h, int x, int y, int c) {
  x = std::min(x, w - 1);
  y = std::min(y, h - 1);
  return rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c];
}

// Writes the DNG and reads its raw directory back.
test::DNGRaw scriviELeggi(const std::vector<std::uint16_t>& rgb, int w, int h,
                          const DNGWriter::Parametri& p) {
  test::ScratchFolder dir;
  const std::string path = dir.file("jxl.dng");
  DNGWriter::write(rgb, w, h, p, path);
  auto d = test::readDNGRaw(path);
  if (!d) ADD_FAILURE() << "unreadable DNG";
  return d.value_or(test::DNGRaw{});
}

void controllaTag(const test::DNGRaw& d, bool lossy, float distanza) {
  EXPECT_EQ(d.u32(259), 52546u);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(d.u32(258, c), 16u);
  EXPECT_EQ(d.u32(50717), 65535u);
  EXPECT_EQ(d.tileWidth, 512u);
  EXPECT_EQ(d.tileLength, 512u);
  ASSERT_TRUE(d.raw.count(52553));
  EXPECT_EQ(d.raw.at(52553).type, 11);
  EXPECT_EQ(leggiFloat(d, 52553), distanza);
  EXPECT_EQ(d.u32(52554), 7u);
  EXPECT_EQ(d.u32(52555), 1u);
  EXPECT_EQ(d.raw.count(51009), lossy ? 1u : 0u);
  const std::vector<std::uint8_t> v17{1, 7, 0, 0};
  EXPECT_EQ(d.ifd0.at(50706).bytes, v17);
  EXPECT_EQ(d.ifd0.at(50707).bytes, v17);
}

TEST(JXLDNG, LosslessTilesDecodeToTheInput) {
  const int w = 1100, h = 600;  // 3 x 2 tiles of 512, the last column and row mostly outside
  const auto rgb = immagine(w, h, 1);
  const auto d = scriviELeggi(rgb, w, h, jxl(DNGCompression::lossless, 0.5));
  controllaTag(d, false, 0.0f);
  ASSERT_EQ(d.tiles.size(), 6u);
  for (std::size_t t = 0; t < d.tiles.size(); ++t) {
    SCOPED_TRACE(t);
    const auto tile = test::decodeJxl(d.tiles[t]);
    ASSERT_TRUE(tile.has_value());
    ASSERT_EQ(tile->width, 512u);
    const int x0 = 512 * static_cast<int>(t % 3), y0 = 512 * static_cast<int>(t / 3);
    std::size_t diversi = 0;
    for (int i = 0; i < 512; ++i)
      for (int j = 0; j < 512; ++j)
        for (int c = 0; c < 3; ++c)
          diversi += tile->rgb[(static_cast<std::size_t>(i) * 512 + j) * 3 + c] !=
                     atteso(rgb, w, h, x0 + j, y0 + i, c);
    EXPECT_EQ(diversi, 0u);
  }
}

TEST(JXLDNG, LossyTilesStayWithinBand) {
  const int w = 1030, h = 520;
  const auto rgb = immagine(w, h, 2);
  const auto d = scriviELeggi(rgb, w, h, jxl(DNGCompression::lossy, 0.9));
  controllaTag(d, true, JXL::distanza(0.9));
  const auto livelli = Proxy::neroBianco(rgb);
  EXPECT_EQ(d.raw.at(51009).bytes, Proxy::opcodeList2(livelli, w, h));
  ASSERT_EQ(d.tiles.size(), 6u);
  // The tiles hold curved samples; the reader's inverse gives linear ones.
  double somma = 0, peggiore = 0;
  std::size_t n = 0;
  for (std::size_t t = 0; t < d.tiles.size(); ++t) {
    const auto tile = test::decodeJxl(d.tiles[t]);
    ASSERT_TRUE(tile.has_value());
    const int x0 = 512 * static_cast<int>(t % 3), y0 = 512 * static_cast<int>(t / 3);
    for (int i = 0; i < 512 && y0 + i < h; ++i)
      for (int j = 0; j < 512 && x0 + j < w; ++j)
        for (int c = 0; c < 3; ++c) {
          const double u = tile->rgb[(static_cast<std::size_t>(i) * 512 + j) * 3 + c] / 65535.0;
          const Proxy::Livelli& l = livelli[c];
          const double lineare = (l.nero + (l.bianco - l.nero) * (u + 15 * u * u * u) / 16) * 65535;
          const double s = std::clamp<double>(atteso(rgb, w, h, x0 + j, y0 + i, c), l.nero * 65535,
                                              l.bianco * 65535);
          const double e = lineare - s;
          somma += e * e;
          peggiore = std::max(peggiore, std::fabs(e));
          ++n;
        }
  }
  const double psnr = 10 * std::log10(65535.0 * 65535.0 / (somma / n));
  RecordProperty("psnr_db", std::to_string(psnr));
  RecordProperty("max_error", std::to_string(peggiore));
  // Quality 0.9 (distance 1): measured 48.2 dB in linear units; the worst
  // samples (6000 of 65535, a few dozen of 1.6 million) ring beside the
  // 10:1 edges of the dark patches, where the curve's slope is steepest.
  EXPECT_GT(psnr, 45.0);
  EXPECT_LT(psnr, 55.0);
  EXPECT_LT(peggiore, 9000);
}

TEST(JXLDNG, MosaicIgnoresJXL) {
  // A CFA file asked for lossy JPEG XL keeps lossless JPEG tiles, DNG 1.4
  // with backward version 1.1, and no curve.
  const int w = 300, h = 200;
  std::vector<std::uint16_t> cfa(static_cast<std::size_t>(w) * h, 1234);
  const auto anteprima = immagine(w, h, 3);
  auto p = jxl(DNGCompression::lossy, 0.5);
  DescrizioneSensore s;
  s.colorMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  s.versoSRGB = s.colorMatrix;
  s.ritaglio = {0, 0, w, h};
  s.cfa = DescrizioneCFA{{0, 1, 1, 2}, {0, 0, 0, 0}, 65535};
  p.sensore = s;
  p.anteprima = DNGWriter::Anteprima{anteprima, w, h};
  const auto d = scriviELeggi(cfa, w, h, p);
  EXPECT_EQ(d.u32(259), 7u);
  EXPECT_EQ(d.tileWidth, 256u);
  const std::vector<std::uint8_t> v14{1, 4, 0, 0}, v11{1, 1, 0, 0};
  EXPECT_EQ(d.ifd0.at(50706).bytes, v14);
  EXPECT_EQ(d.ifd0.at(50707).bytes, v11);
  EXPECT_EQ(d.raw.count(52553), 0u);
  EXPECT_EQ(d.raw.count(51009), 0u);
}

TEST(JXLDNG, ExiftoolFindsOnlyTheDNG17Novelties) {
  // exiftool predates DNG 1.7: it names the JPEG XL compression and the three
  // JPEG XL tags unknown, and must find nothing else.
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  const int w = 530, h = 300;
  const auto rgb = immagine(w, h, 4);
  for (auto compressione : {DNGCompression::lossless, DNGCompression::lossy}) {
    test::ScratchFolder dir;
    const std::string path = dir.file("jxl.dng");
    DNGWriter::write(rgb, w, h, jxl(compressione, 0.9), path);
    std::string out;
    test::runCommand("exiftool -validate -warning -error -a '" + path + "'", &out);
    std::size_t avvisi = 0, noti = 0;
    // One line per warning, "Warning   : [minor] ..."; the summary line
    // "Validate : n Warnings" is not one of them.
    for (std::size_t at = out.find("\nWarning "); at != std::string::npos;
         at = out.find("\nWarning ", at + 1)) {
      ++avvisi;
      const std::string riga = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
      noti += riga.find("Unknown value for SubIFD:Compression") != std::string::npos ||
              riga.find("Unknown SubIFD tag 0xcd49") != std::string::npos ||
              riga.find("Unknown SubIFD tag 0xcd4a") != std::string::npos ||
              riga.find("Unknown SubIFD tag 0xcd4b") != std::string::npos;
    }
    EXPECT_EQ(avvisi, noti) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace zafolvi
