// Lossy 8-bit JPEG DNGs read back by LibRaw, which undoes the stored curve
// with the file's OpcodeList2, and checked by exiftool.
#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "encoders/DNGWriter.h"
#include "encoders/DNGWriterTiles.h"
#include "encoders/Proxy.h"
#include "tests/encoders/JXLTestDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

std::vector<std::uint16_t> immagine(int w, int h) { return test::immagineLineare(w, h, 4, 40, 35); }

DNGWriter::Parametri lossy(double quality) {
  DNGWriter::Parametri p;
  p.make = "Prova";
  p.model = "Lossy";
  p.compression = DNGCompression::lossy;
  p.codifica = DNGCodifica::jpeg;
  p.quality = quality;
  return p;
}

// What LibRaw unpacks from a linear DNG: three samples a pixel.
std::optional<std::vector<std::uint16_t>> leggiLibRaw(const std::string& path, int w, int h) {
  LibRaw raw;
  if (raw.open_file(path.c_str()) != LIBRAW_SUCCESS) return std::nullopt;
  if (raw.unpack() != LIBRAW_SUCCESS) return std::nullopt;
  const auto& s = raw.imgdata.sizes;
  if (s.raw_width != w || s.raw_height != h) return std::nullopt;
  std::vector<std::uint16_t> out(static_cast<std::size_t>(w) * h * 3);
  const auto& rd = raw.imgdata.rawdata;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        std::uint16_t v;
        if (rd.color3_image)
          v = rd.color3_image[static_cast<std::size_t>(y) * s.raw_width + x][c];
        else if (rd.color4_image)
          v = rd.color4_image[static_cast<std::size_t>(y) * s.raw_width + x][c];
        else
          return std::nullopt;
        out[(static_cast<std::size_t>(y) * w + x) * 3 + c] = v;
      }
  return out;
}

TEST(ProxyDNG, LibRawUndoesTheCurve) {
  const int w = 600, h = 300;  // 3 x 2 tiles of 256, the last column and row partly outside
  const auto rgb = immagine(w, h);
  test::ScratchFolder dir;
  const std::string path = dir.file("lossy.dng");
  ASSERT_NO_THROW(DNGWriter::write(rgb, w, h, lossy(0.95), path));

  const auto dng = test::readDNGRaw(path);
  ASSERT_TRUE(dng.has_value());
  EXPECT_EQ(dng->u32(259), 34892u);
  EXPECT_EQ(dng->u32(258, 0), 8u);
  EXPECT_EQ(dng->u32(50717), 255u);
  EXPECT_EQ(dng->tileWidth, 256u);
  EXPECT_EQ(dng->tiles.size(), 6u);
  ASSERT_TRUE(dng->raw.count(51009));
  EXPECT_EQ(dng->raw.at(51009).type, 7);
  const auto livelli = Proxy::neroBianco(rgb);
  EXPECT_EQ(dng->raw.at(51009).bytes, Proxy::opcodeList2(livelli, w, h));
  const std::vector<std::uint8_t> v14{1, 4, 0, 0};
  EXPECT_EQ(dng->ifd0.at(50707).bytes, v14);

  const auto letto = leggiLibRaw(path, w, h);
  ASSERT_TRUE(letto.has_value());
  // Error in 8-bit steps of the stored curve: the step at sample s is
  // f'(u) (bianco - nero) / 255 linear units, 1/16 of a linear 8-bit step in
  // the deepest shadows. Dither, JPEG at 0.95 with full chroma and LibRaw's
  // truncation to integers: measured 14.6 steps at worst (grainy deep
  // shadows, where JPEG drops the grain) and 1.05 steps RMS; at quality 1
  // 5.1 and 0.89.
  double peggiore = 0, somma = 0;
  for (int c = 0; c < 3; ++c) {
    const auto tabella = Proxy::tabella(livelli[c].nero, livelli[c].bianco);
    const double r = (livelli[c].bianco - livelli[c].nero) * 65535;
    for (std::size_t p = 0; p < rgb.size() / 3; ++p) {
      const std::uint16_t s = rgb[p * 3 + c];
      const double u = tabella[s] / 65535.0;
      const double passo = (1 + 45 * u * u) / 16 * r / 255;
      const double atteso =
          std::clamp<double>(s, livelli[c].nero * 65535, livelli[c].bianco * 65535);
      const double e = std::fabs((*letto)[p * 3 + c] - atteso) / passo;
      peggiore = std::max(peggiore, e);
      somma += e * e;
    }
  }
  const double rms = std::sqrt(somma / rgb.size());
  EXPECT_LT(peggiore, 20.0);
  EXPECT_GT(rms, 0.5);  // two-sided: much less would mean the dither went missing
  EXPECT_LT(rms, 1.5);
  RecordProperty("max_steps", std::to_string(peggiore));
  RecordProperty("rms_steps", std::to_string(rms));
}

TEST(ProxyDNG, UniformTileDithersWithinOneStep) {
  // Before JPEG coding: a uniform image's 8-bit values differ by at most one
  // step, average to the curve value, and depend only on the position.
  DNGWriter::TabelleCurva curva;
  for (auto& t : curva) t = Proxy::tabella(0, 1);
  const std::vector<std::uint16_t> pieno(512u * 512 * 3, 20000);
  const auto tile = DNGWriter::tileOttoBit(pieno, 512, 512, 0, 0, 256, curva);
  ASSERT_EQ(tile.size(), 256u * 256 * 3);
  const double esatto = curva[0][20000] * 255.0 / 65536;
  const auto [lo, hi] = std::minmax_element(tile.begin(), tile.end());
  EXPECT_LE(*hi - *lo, 1);
  EXPECT_EQ(*lo, static_cast<int>(esatto));
  double media = 0;
  for (auto b : tile) media += b;
  EXPECT_NEAR(media / tile.size(), esatto, 0.01);
  EXPECT_EQ(tile, DNGWriter::tileOttoBit(pieno, 512, 512, 0, 0, 256, curva));

  // Columns beyond the image edge repeat its last column: same source
  // position, same dither, same byte.
  const int w = 300, h = 200;
  const std::vector<std::uint16_t> rgb(static_cast<std::size_t>(w) * h * 3, 20000);
  const auto bordo = DNGWriter::tileOttoBit(rgb, w, h, 256, 0, 256, curva);
  const int ultima = w - 1 - 256;
  for (int i = 0; i < 256; ++i)
    for (int j = ultima; j < 256; ++j)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(bordo[(static_cast<std::size_t>(i) * 256 + j) * 3 + c],
                  bordo[(static_cast<std::size_t>(std::min(i, h - 1)) * 256 + ultima) * 3 + c]);
}

TEST(ProxyDNG, SameInputSameTiles) {
  // The dither is a function of position: two files of one image carry the
  // same raw tiles (only the random ID and the preview time differ).
  const int w = 300, h = 260;
  const auto rgb = immagine(w, h);
  test::ScratchFolder dir;
  DNGWriter::write(rgb, w, h, lossy(0.8), dir.file("a.dng"));
  DNGWriter::write(rgb, w, h, lossy(0.8), dir.file("b.dng"));
  const auto a = test::readDNGRaw(dir.file("a.dng"));
  const auto b = test::readDNGRaw(dir.file("b.dng"));
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->tiles.size(), 4u);
  EXPECT_EQ(a->tiles, b->tiles);
}

TEST(ProxyDNG, ExiftoolAcceptsLossyDNG) {
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  const int w = 520, h = 300;
  const auto rgb = immagine(w, h);
  test::ScratchFolder dir;
  const std::string path = dir.file("lossy.dng");
  DNGWriter::write(rgb, w, h, lossy(0.9), path);
  std::string out;
  const int rc = test::runCommand("exiftool -validate -warning -error -a '" + path + "'", &out);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("Validate"), std::string::npos) << out;
  EXPECT_NE(out.find("OK"), std::string::npos) << out;
  EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

}  // namespace
}  // namespace zafolvi
