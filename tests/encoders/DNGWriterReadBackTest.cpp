// Every kind of DNG the writer makes, read back by independent readers:
// LibRaw's API for the samples, levels, pattern and matrices, exiftool's
// validator for the file structure.
#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include "encoders/DNGWriter.h"
#include "tests/encoders/DNGTestSupport.h"
#include "tests/encoders/SOF3Decoder.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

using test::ScratchFolder;

// One variant to write and read back. A row with cfa set must set sensore too, because scrivi puts
// the mosaic description inside the sensor description. The name becomes both the file name and
// the test name, so it must be unique and made of letters, digits and underscores.
struct Caso {
  const char* nome;
  bool cfa;
  bool sensore;
  DNGCompression compression;
  int w, h;
  // Colours of the 2 x 2 cell row by row, 0 red, 1 green, 2 blue: {1, 0, 2, 1} is GRBG. The black
  // levels below follow the same order.
  std::array<std::uint8_t, 4> pattern{0, 1, 1, 2};
  std::array<double, 4> nero{512, 512, 512, 512};
  bool exif = true;
};

// GoogleTest prints parameters with this, so a failure shows the case name and not a dump of
// bytes.
std::ostream& operator<<(std::ostream& o, const Caso& c) { return o << c.nome; }

constexpr std::array<double, 9> kCamera{0.6722, -0.0635, -0.0963, -0.4287, 1.2460,
                                        0.2028, -0.0908, 0.2162,  0.5668};

// What was written, kept for comparison. p.anteprima views the vector anteprima: moving a Scritto
// keeps that view valid, copying it would leave the view on the source's buffer.
struct Scritto {
  std::string path;
  std::vector<std::uint16_t> campioni;
  std::vector<std::uint16_t> anteprima;
  DNGWriter::Parametri p;
};

// Writes the file for a case with fixed metadata, which the LibRaw test compares with literals: a
// change here needs the same change there.
Scritto scrivi(const Caso& c, const ScratchFolder& cartella) {
  Scritto s;
  s.path = cartella.file(std::string(c.nome) + ".dng");
  const int bianco = c.cfa ? 16383 : 65535;
  s.campioni = test::scena(c.w, c.h, c.cfa ? 1 : 3, c.cfa ? 14 : 16, c.w * 7 + c.h);
  if (c.cfa)
    for (auto& v : s.campioni) v = static_cast<std::uint16_t>(std::max<int>(v, 512));
  s.p.make = "Fotocamere";
  s.p.model = "Modello 1";
  s.p.asShotNeutral = {0.5, 1.0, 0.8};
  s.p.dateTime = "2024:05:17 14:03:22";
  s.p.compression = c.compression;
  if (c.exif) {
    ExifDNG x;
    x.tempo = 1.0 / 250;
    x.diaframma = 5.6;
    x.iso = 400;
    x.focale = 35;
    x.focale35 = 52;
    x.compensazione = -0.7;
    x.programma = 3;
    x.data = "2024:05:17 14:03:22";
    x.obiettivo = "Obiettivo 35";
    x.marcaObiettivo = "Lenti";
    x.nomeOriginale = "IMG_0001.RAW";
    s.p.exif = x;
  }
  if (c.sensore) {
    DescrizioneSensore d;
    d.colorMatrix = kCamera;
    d.nomeFotocamera = "Fotocamere Modello 1";
    d.versoSRGB = {1.8, -0.6, -0.2, -0.2, 1.5, -0.3, 0.0, -0.5, 1.5};
    d.orientamento = 6;
    // Leaves a border of two pixels on each side, so 600 x 400 is cropped to 596 x 396. The
    // readers below must still find the full raw size.
    d.ritaglio = {2, 2, c.w - 4, c.h - 4};
    d.guadagnoAnteprima = 1.3;
    if (c.cfa) d.cfa = DescrizioneCFA{c.pattern, c.nero, static_cast<double>(bianco)};
    s.p.sensore = d;
  } else {
    s.p.margineLuci = 0.5;
  }
  if (c.cfa) {
    // Integer halves: a 301 x 259 mosaic gets a 150 x 129 preview. The vector must be filled
    // before the view is taken, and not resized afterwards.
    s.anteprima = test::scena(c.w / 2, c.h / 2, 3, 16, 5);
    s.p.anteprima = DNGWriter::Anteprima{s.anteprima, c.w / 2, c.h / 2};
  }
  DNGWriter::write(s.campioni, c.w, c.h, s.p, s.path);
  return s;
}

// Several sizes pass a multiple of 256 by one or two pixels (513, 514, 257, 258), which leaves a
// sliver in the last tiles. Others have odd sides or are smaller than a tile.
const Caso kCasi[] = {
    {"cfa_rggb_none", true, true, DNGCompression::none, 600, 400, {0, 1, 1, 2}},
    {"cfa_rggb_lossless", true, true, DNGCompression::lossless, 600, 400, {0, 1, 1, 2}},
    {"cfa_bggr_lossless_edge", true, true, DNGCompression::lossless, 514, 258, {2, 1, 1, 0}},
    {"cfa_grbg_lossless_odd", true, true, DNGCompression::lossless, 301, 259, {1, 0, 2, 1}},
    {"cfa_gbrg_none_odd", true, true, DNGCompression::none, 257, 23, {1, 2, 0, 1}},
    {"cfa_gbrg_lossy_asked", true, true, DNGCompression::lossy, 260, 260, {1, 2, 0, 1}},
    {"cfa_black_fractional",
     true,
     true,
     DNGCompression::lossless,
     300,
     260,
     {0, 1, 1, 2},
     {512.5, 512, 511.25, 512}},
    {"cfa_narrow_lossless", true, true, DNGCompression::lossless, 64, 64, {0, 1, 1, 2}},
    {"cfa_short_lossless", true, true, DNGCompression::lossless, 300, 40, {0, 1, 1, 2}},
    {"cfa_fractional_none",
     true,
     true,
     DNGCompression::none,
     64,
     64,
     {0, 1, 1, 2},
     {512.5, 512, 511.25, 512}},
    {"cfa_no_exif", true, true, DNGCompression::none, 40, 30, {0, 1, 1, 2}, {0, 0, 0, 0}, false},
    {"linear_sensor_none", false, true, DNGCompression::none, 300, 200},
    {"linear_sensor_lossless_edge", false, true, DNGCompression::lossless, 513, 257},
    {"linear_platform_none", false, false, DNGCompression::none, 123, 77},
    {"linear_platform_lossless", false, false, DNGCompression::lossless, 300, 300},
    {"linear_tiny", false, false, DNGCompression::lossless, 5, 3},
};

class ReadBack : public ::testing::TestWithParam<Caso> {};
// A suite of its own, so that it can be instantiated with the shorter list while the other tests
// run on all of kCasi.
class ReadBackLibRaw : public ReadBack {};

// The cases LibRaw can read: it opens no image below 22 pixels, and LibRaw
// 0.20 wraps the rows of a lossless JPEG tile at the image width when the
// tile is wider than the whole image (the tile reader test below covers
// those files).
std::vector<Caso> casiPerLibRaw() {
  // This drops two cases: cfa_narrow_lossless (64 wide) and linear_tiny (5 x 3).
  std::vector<Caso> casi;
  for (const Caso& c : kCasi)
    if (c.w >= 22 && c.h >= 22 && (c.compression == DNGCompression::none || c.w >= 256))
      casi.push_back(c);
  return casi;
}

TEST_P(ReadBackLibRaw, LibRawReadsTheSamplesLevelsAndColourBitExactly) {
  const Caso& c = GetParam();
  ScratchFolder cartella;
  const Scritto s = scrivi(c, cartella);

  LibRaw raw;
  ASSERT_EQ(raw.open_file(s.path.c_str()), LIBRAW_SUCCESS);
  ASSERT_EQ(raw.unpack(), LIBRAW_SUCCESS);
  const auto& sz = raw.imgdata.sizes;
  // Fatal, because the loops below index LibRaw's buffers with the case's own size.
  ASSERT_EQ(sz.raw_width, c.w);
  ASSERT_EQ(sz.raw_height, c.h);
  const auto& col = raw.imgdata.color;
  const auto& dng = col.dng_levels;

  if (c.cfa) {
    ASSERT_NE(raw.imgdata.rawdata.raw_image, nullptr);
    // LibRaw gives the pitch in bytes, and a row may be longer than the image is wide.
    const std::size_t pitch = sz.raw_pitch / 2;
    // Mismatches are counted and checked once; an expectation per pixel could print hundreds of
    // thousands of failures.
    std::size_t diversi = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        diversi += raw.imgdata.rawdata.raw_image[y * pitch + x] != s.campioni[y * c.w + x];
    EXPECT_EQ(diversi, 0u);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) {
        int colore = raw.COLOR(y, x);
        // LibRaw may number the second green of the cell 3, where the pattern uses 1 for both.
        if (colore == 3) colore = 1;
        EXPECT_EQ(colore, c.pattern[y * 2 + x]) << "site " << y << "," << x;
      }
    EXPECT_EQ(col.maximum, 16383u);
    // Entries 4 and 5 hold the size of the black pattern, and the values per site start at entry
    // 6.
    ASSERT_EQ(dng.dng_cblack[4], 2u);
    ASSERT_EQ(dng.dng_cblack[5], 2u);
    for (int i = 0; i < 4; ++i) {
      // LibRaw may keep a part common to all sites apart from the rest, so the sum is what must
      // match, for example 511.25 at the third site.
      const double letto = dng.dng_fcblack[6 + i] + dng.dng_fblack;
      EXPECT_NEAR(letto, c.nero[i], 1e-6) << "black of site " << i;
    }
  } else {
    // LibRaw fills one of the two buffers, with three or four 16-bit values per pixel; hence the
    // pitch is divided by 6 or by 8 bytes below.
    const auto* rgb = raw.imgdata.rawdata.color3_image;
    const auto* rgba = raw.imgdata.rawdata.color4_image;
    ASSERT_TRUE(rgb || rgba);
    std::size_t diversi = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        for (int k = 0; k < 3; ++k) {
          const std::size_t i = static_cast<std::size_t>(y) * c.w + x;
          const std::uint16_t letto =
              rgb ? rgb[y * (sz.raw_pitch / 6) + x][k] : rgba[y * (sz.raw_pitch / 8) + x][k];
          diversi += letto != s.campioni[i * 3 + k];
        }
    EXPECT_EQ(diversi, 0u);
    EXPECT_EQ(col.maximum, 65535u);
  }

  // Without a sensor description the writer is expected to store its own matrix. LibRaw keeps
  // these numbers as floats, so they are compared with a tolerance.
  const auto& matrice = c.sensore ? kCamera : DNGWriter::colorMatrix;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(col.dng_color[0].colormatrix[i][j], matrice[i * 3 + j], 1e-6);
  EXPECT_NEAR(dng.asshotneutral[0], 0.5, 1e-6);
  EXPECT_NEAR(dng.asshotneutral[1], 1.0, 1e-6);
  EXPECT_NEAR(dng.asshotneutral[2], 0.8, 1e-6);
  EXPECT_STREQ(raw.imgdata.idata.make, "Fotocamere");
}

// Also covers the files left out for LibRaw. The comparison is exact for cfa_gbrg_lossy_asked as
// well: a mosaic must come back unchanged even when lossy compression was requested.
TEST_P(ReadBack, TheTestsOwnReaderReassemblesTheSamples) {
  const Caso& c = GetParam();
  ScratchFolder cartella;
  const Scritto s = scrivi(c, cartella);
  const auto file = test::readFile(s.path);
  const auto d = test::readDNG(file);
  const int canali = c.cfa ? 1 : 3;
  std::vector<std::uint16_t> letti(s.campioni.size(), 0);
  // Without tile offsets (324) the samples lie in a single uncompressed strip; the byte count
  // check confirms that it holds all of them.
  if (!d.raw.has(324)) {
    const std::size_t o = static_cast<std::size_t>(d.raw[273].at(0));
    ASSERT_EQ(d.raw[279].at(0), 2.0 * letti.size());
    // Samples are stored low byte first.
    for (std::size_t i = 0; i < letti.size(); ++i)
      letti[i] = static_cast<std::uint16_t>(file[o + 2 * i] | file[o + 2 * i + 1] << 8);
  } else {
    // The tile width serves as the height too, so this relies on square tiles.
    const int lato = static_cast<int>(d.raw[322].at(0));
    // Rounded up to count the partial last column: 301 pixels in tiles of 256 give (301 + 255) /
    // 256 = 2.
    const int across = (c.w + lato - 1) / lato;
    const auto off = d.raw[324].all(), len = d.raw[325].all();
    for (std::size_t t = 0; t < off.size(); ++t) {
      const auto img = test::decodeSOF3(std::span(file).subspan(static_cast<std::size_t>(off[t]),
                                                                static_cast<std::size_t>(len[t])));
      ASSERT_EQ(img.error, "");
      // Tiles run row by row: with two across, tile 3 starts at (lato, lato). The loop bounds skip
      // the padding of tiles that reach past the image.
      const int x0 = lato * static_cast<int>(t % across), y0 = lato * static_cast<int>(t / across);
      for (int i = 0; i < lato && y0 + i < c.h; ++i)
        for (int j = 0; j < lato && x0 + j < c.w; ++j)
          for (int k = 0; k < canali; ++k)
            letti[(static_cast<std::size_t>(y0 + i) * c.w + x0 + j) * canali + k] =
                img.samples[(static_cast<std::size_t>(i) * lato + j) * canali + k];
    }
  }
  // Compared as a bool so that a mismatch does not print whole vectors.
  EXPECT_TRUE(letti == s.campioni);
}

TEST_P(ReadBack, ExiftoolValidatesWithoutWarnings) {
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  const Caso& c = GetParam();
  ScratchFolder cartella;
  const Scritto s = scrivi(c, cartella);
  std::string out;
  ASSERT_EQ(test::runCommand("exiftool -validate -warning -error -a '" + s.path + "'", &out), 0)
      << out;
  // The exit status is not enough: the text must report OK and contain no warning or error.
  EXPECT_NE(out.find(": OK"), std::string::npos) << out;
  EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Varianti, ReadBack, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });
// Uses the filtered list; the case names match those of the suite above.
INSTANTIATE_TEST_SUITE_P(Varianti, ReadBackLibRaw, ::testing::ValuesIn(casiPerLibRaw()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace zafolvi
