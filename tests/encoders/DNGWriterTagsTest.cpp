// The directories of written DNGs read back by the tests' own TIFF reader:
// layout rules (sorted tags, even offsets, no chained directories) and the
// tags that each variant carries.
#include <gtest/gtest.h>

#include "encoders/DNGWriter.h"
#include "platform/Informazioni.h"
#include "tests/encoders/DNGTestSupport.h"
#include "tests/encoders/SOF3Decoder.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

using test::DNGDirs;
using test::TiffDir;

struct Immagine {
  std::vector<std::uint16_t> campioni, anteprima;
  int w, h;
};

// The cfa flag decides the whole variant: with a CFA description the writer is given a one-channel
// mosaic, without one a three-channel linear image. The matrix, the crop and orientation 6 (not
// the plain 1) are set in both cases.
DescrizioneSensore sensore(bool cfa, int w, int h) {
  DescrizioneSensore d;
  d.colorMatrix = {0.7, -0.1, -0.1, -0.4, 1.2, 0.2, -0.1, 0.2, 0.6};
  d.versoSRGB = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  d.orientamento = 6;
  // Origin then size, leaving a margin of two pixels on each side: a 40 x 40 image gets {2, 2, 36,
  // 36}.
  d.ritaglio = {2, 2, w - 4, h - 4};
  if (cfa) d.cfa = DescrizioneCFA{{0, 1, 1, 2}, {512, 512, 512, 512}, 16383};
  return d;
}

// Writes and reads back; `p` gets the anteprima of a mosaic when needed.
struct Letto {
  // The raw bytes stay beside the parsed directories because several checks compare offsets with
  // the file size or look at the bytes an offset points to.
  std::vector<std::uint8_t> file;
  DNGDirs d;
};

// The parameters come by value, so setting the anteprima here leaves the caller's copy alone and a
// test can change one field and write again. Both sample buffers outlive the write call.
Letto scriviLeggi(DNGWriter::Parametri p, int w, int h, const std::string& path) {
  const bool cfa = p.sensore && p.sensore->cfa;
  // A mosaic has one sample per pixel, other images three; the writer gets the same w and h either
  // way, so the channel count must agree with p.sensore.
  const auto campioni = test::scena(w, h, cfa ? 1 : 3, 14, 3);
  const auto anteprima = test::scena(w / 2, h / 2, 3, 16, 4);
  if (cfa) p.anteprima = DNGWriter::Anteprima{anteprima, w / 2, h / 2};
  DNGWriter::write(campioni, w, h, p, path);
  Letto l;
  l.file = test::readFile(path);
  l.d = test::readDNG(l.file);
  return l;
}

// Sorted tags, even out-of-line values, next-directory offset 0.
void controllaDirectory(const TiffDir& d, const char* nome) {
  SCOPED_TRACE(nome);
  EXPECT_TRUE(std::is_sorted(d.order.begin(), d.order.end()));
  EXPECT_EQ(d.offset % 2, 0u);
  EXPECT_EQ(d.next, 0u);
  // A value stored inside its directory entry has valueOffset 0, which passes as even, so no
  // special case is needed.
  for (const auto& [tag, v] : d.tags) EXPECT_EQ(v.valueOffset % 2, 0u) << "tag " << tag;
}

// Every data block lies inside the file on an even offset, in order, padded
// to even lengths; the file ends right after the last one.
int controllaBlocchi(const Letto& l) {
  const TiffDir& r = l.d.raw;
  // Tile offsets (324) and byte counts (325) stand in for strip ones (273, 279); the presence of
  // 324 tells which pair this file uses.
  const bool tiled = r.has(324);
  const auto offsets = r[tiled ? 324 : 273].all();
  const auto counts = r[tiled ? 325 : 279].all();
  EXPECT_EQ(offsets.size(), counts.size());
  double fine = 0;
  int dispari = 0;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ(static_cast<std::uint64_t>(offsets[i]) % 2, 0u);
    EXPECT_GE(offsets[i], fine);
    // The count in the tag excludes the pad byte, so it is added here: a block of 5 bytes at
    // offset 100 ends at 106. Doubles hold such file offsets exactly.
    fine = offsets[i] + counts[i] + static_cast<std::uint64_t>(counts[i]) % 2;
    // The number of odd blocks is returned so that a caller can prove the padding case really
    // occurred.
    dispari += static_cast<std::uint64_t>(counts[i]) % 2;
  }
  EXPECT_EQ(fine, static_cast<double>(l.file.size()));
  return dispari;
}

// "2024-05-17T14:03:22+02:00": digits where digits go, the rest literal.
bool dataOraInternet(const std::string& t) {
  // The sign position accepts plus or minus. The form is 25 characters long, so a time ending in
  // "Z" instead of a numeric zone fails on length alone.
  const std::string forma = "dddd-dd-ddTdd:dd:dd+dd:dd";
  if (t.size() != forma.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The cast matters because isdigit is undefined for negative char values other than EOF.
    if (forma[i] == 'd'   ? !std::isdigit(static_cast<unsigned char>(t[i]))
        : forma[i] == '+' ? t[i] != '+' && t[i] != '-'
                          : t[i] != forma[i])
      return false;
  }
  return true;
}

class Cartella : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so file names need to differ only within one
  // test.
  test::ScratchFolder cartella;
  std::string file(const std::string& n = "out.dng") { return cartella.file(n); }
};

TEST_F(Cartella, LayoutOfEveryVariant) {
  struct Caso {
    const char* nome;
    bool sensore, cfa, exif;
    DNGCompression compression;
  };
  const Caso casi[] = {{"cfa_lossless", true, true, true, DNGCompression::lossless},
                       {"cfa_none", true, true, false, DNGCompression::none},
                       {"linear_lossless", true, false, true, DNGCompression::lossless},
                       {"platform_none", false, false, false, DNGCompression::none}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    DNGWriter::Parametri p;
    // 301 x 259 is odd both ways and just above 256, so 256-pixel tiles reach past the right and
    // bottom edges.
    if (c.sensore) p.sensore = sensore(c.cfa, 301, 259);
    // An empty ExifDNG is enough to make the writer add the directory; leaving p.exif unset must
    // produce none.
    if (c.exif) p.exif = ExifDNG{};
    p.compression = c.compression;
    const Letto l = scriviLeggi(p, 301, 259, file(std::string(c.nome) + ".dng"));
    controllaDirectory(l.d.ifd0, "IFD0");
    controllaDirectory(l.d.raw, "raw");
    controllaDirectory(l.d.preview, "preview");
    if (l.d.hasExif) controllaDirectory(l.d.exif, "exif");
    EXPECT_EQ(l.d.hasExif, c.exif);
    controllaBlocchi(l);
    // Thumbnail right after the last directory, preview JPEG after it.
    const auto& i0 = l.d.ifd0;
    const double thumb = i0[273].at(0), thumbBytes = i0[279].at(0);
    // The thumbnail is uncompressed with three bytes per pixel, so its byte count follows from its
    // own size tags.
    EXPECT_EQ(thumbBytes, i0[256].at(0) * i0[257].at(0) * 3);
    const double jpeg = l.d.preview[273].at(0);
    EXPECT_EQ(jpeg, thumb + thumbBytes + static_cast<std::uint64_t>(thumbBytes) % 2);
    const double jpegBytes = l.d.preview[279].at(0);
    // This must stop the test on failure, since the lines below index the file with this length.
    ASSERT_GT(jpegBytes, 0);
    EXPECT_EQ(l.file[static_cast<std::size_t>(jpeg)], 0xFF);
    EXPECT_EQ(l.file[static_cast<std::size_t>(jpeg) + 1], 0xD8);
    const std::size_t jpegEnd = static_cast<std::size_t>(jpeg + jpegBytes);
    // Start marker FF D8 at the offset and end marker FF D9 in the last two bytes together pin
    // both the offset and the byte count of the JPEG.
    EXPECT_EQ(l.file[jpegEnd - 2], 0xFF);
    EXPECT_EQ(l.file[jpegEnd - 1], 0xD9);
    if (!c.exif) {
      // Without Exif the thumbnail follows the preview directory's values.
      std::size_t fine = l.d.preview.offset + 2 + 12 * l.d.preview.order.size() + 4;
      // The starting value covers the bare directory: 2 bytes of entry count, 12 per entry and 4
      // for the next offset, so 10 entries take 126 bytes. Each out-of-line value can push the end
      // further, rounded up to even.
      for (const auto& [tag, v] : l.d.preview.tags)
        if (v.valueOffset)
          fine = std::max<std::size_t>(fine, v.valueOffset + v.bytes.size() + v.bytes.size() % 2);
      EXPECT_EQ(thumb, static_cast<double>(fine));
    }
  }
}

TEST_F(Cartella, MosaicAskedForLossyJpegXLGetsLosslessJpegTiles) {
  DNGWriter::Parametri p;
  p.sensore = sensore(true, 300, 300);
  p.compression = DNGCompression::lossy;
  p.codifica = DNGCodifica::jxl;
  const Letto l = scriviLeggi(p, 300, 300, file());
  // Compression 7 is JPEG: a mosaic overrides both the lossy request and the JPEG XL coding.
  EXPECT_EQ(l.d.raw[259].at(0), 7);
  EXPECT_EQ(l.d.raw[322].at(0), 256);
  EXPECT_EQ(l.d.raw[323].at(0), 256);
  // 300 pixels need two tiles of 256 in each direction, hence 2 x 2 = 4.
  EXPECT_EQ(l.d.raw[324].count, 4u);
  EXPECT_EQ(l.d.ifd0[50706].all(), (std::vector<double>{1, 4, 0, 0}));
  EXPECT_EQ(l.d.ifd0[50707].all(), (std::vector<double>{1, 1, 0, 0}));
  // These are the second opcode list and the JPEG XL distance, effort and decode speed tags; any
  // of them would contradict the DNG 1.4 version above.
  for (std::uint16_t t : {51009, 52553, 52554, 52555}) EXPECT_FALSE(l.d.raw.has(t)) << t;
  // Each tile is a sound SOF3 stream of 128 x 256 with two components.
  const auto off = l.d.raw[324].all(), len = l.d.raw[325].all();
  for (std::size_t i = 0; i < off.size(); ++i) {
    // The span has exactly the tagged length, so the decoder sees the stream without its pad byte.
    const auto s = std::span(l.file).subspan(static_cast<std::size_t>(off[i]),
                                             static_cast<std::size_t>(len[i]));
    const auto img = test::decodeSOF3(s);
    EXPECT_EQ(img.error, "");
    // Two components per column make 128 x 2 = 256 samples, one full row of the 256-wide tile.
    EXPECT_EQ(img.columns, 128);
    EXPECT_EQ(img.rows, 256);
    EXPECT_EQ(img.components, 2);
  }
}

TEST_F(Cartella, UncompressedIsOneStripWhateverTheCoding) {
  DNGWriter::Parametri p;
  p.codifica = DNGCodifica::jxl;
  p.compression = DNGCompression::none;
  const Letto l = scriviLeggi(p, 33, 21, file());
  for (std::uint16_t t : {322, 323, 324, 325}) EXPECT_FALSE(l.d.raw.has(t));
  EXPECT_EQ(l.d.raw[273].count, 1u);
  EXPECT_EQ(l.d.raw[278].at(0), 21);
  // Three 16-bit samples are 6 bytes per pixel: 33 x 21 x 6 = 4158.
  EXPECT_EQ(l.d.raw[279].at(0), 33 * 21 * 6);
  EXPECT_EQ(l.d.raw[259].at(0), 1);
}

TEST_F(Cartella, OddBlocksArePaddedAndTheNextOffsetCountsThePad) {
  // Strips are always even; compressed tiles have any length.
  DNGWriter::Parametri p;
  p.compression = DNGCompression::lossless;
  int dispari = 0;
  // The compressed lengths depend on the content, so several widths are tried and their odd blocks
  // summed.
  for (int w : {257, 300, 513, 700}) {
    const Letto l = scriviLeggi(p, w, 3, file(std::to_string(w) + ".dng"));
    dispari += controllaBlocchi(l);
  }
  // Without this the test could pass with only even blocks, never having met a pad byte.
  EXPECT_GT(dispari, 0);
}

TEST_F(Cartella, RandomIdentityAndPreviewInformation) {
  DNGWriter::Parametri p;
  const Letto a = scriviLeggi(p, 40, 30, file("a.dng"));
  // Same parameters and same scene as the first file, so a differing identifier can only come from
  // the writer making a new one per file.
  const Letto b = scriviLeggi(p, 40, 30, file("b.dng"));
  const auto id = a.d.ifd0[50781].bytes;
  EXPECT_EQ(id.size(), 16u);
  // The preview settings digest repeats the raw data identifier, in both the main and the preview
  // directory.
  EXPECT_EQ(a.d.ifd0[50969].bytes, id);
  EXPECT_EQ(a.d.preview[50969].bytes, id);
  EXPECT_NE(b.d.ifd0[50781].bytes, id);
  for (const TiffDir* d : {&a.d.ifd0, &a.d.preview}) {
    EXPECT_EQ((*d)[50966].text(), "ZAFolvi");
    EXPECT_EQ((*d)[50967].text(), Informazioni::versione());
    // Preview colour space 2 is sRGB.
    EXPECT_EQ((*d)[50970].at(0), 2);
    EXPECT_TRUE(dataOraInternet((*d)[50971].text())) << (*d)[50971].text();
  }
  // An empty version would let the comparisons above succeed while the tag says nothing.
  EXPECT_FALSE(Informazioni::versione().empty());
}

TEST_F(Cartella, CameraTagsWithAndWithoutSensor) {
  DNGWriter::Parametri p;
  p.make = "Marca";
  p.asShotNeutral = {0.5, 1.0, 0.8};
  p.margineLuci = 0.5;
  p.dateTime = "2024:01:02 03:04:05";
  Letto l = scriviLeggi(p, 50, 40, file("platform.dng"));
  const auto& i0 = l.d.ifd0;
  EXPECT_EQ(i0[271].text(), "Marca");
  EXPECT_FALSE(i0.has(272));
  EXPECT_EQ(i0[306].text(), "2024:01:02 03:04:05");
  EXPECT_EQ(i0[274].at(0), 1);
  EXPECT_EQ(i0[50708].text(), "Marca (ZAFolvi)");
  EXPECT_EQ(i0[51110].at(0), 1);
  EXPECT_FALSE(i0.has(50727));
  EXPECT_FALSE(i0.has(50731));
  EXPECT_FALSE(l.d.raw.has(50719));
  // Luminance of the neutral with Rec. 2020 weights: 0.13135 + 0.678 + 0.04744 = 0.85679. Its log2
  // is about -0.223, so the baseline exposure is about 0.5 - 0.223 = 0.277. The comparison has a
  // tolerance because the tag stores a fraction.
  const double lum = 0.2627 * 0.5 + 0.678 + 0.0593 * 0.8;
  EXPECT_NEAR(i0[50730].at(0), 0.5 + std::log2(lum), 1e-6);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(i0[50721].at(i), DNGWriter::colorMatrix[i], 1e-6);
  EXPECT_EQ(i0[50706].all(), (std::vector<double>{1, 4, 0, 0}));

  p.sensore = sensore(false, 50, 40);
  // The margineLuci and neutral set earlier are still in p; the expected -0.25 shows that with a
  // sensor its own base exposure replaces the computed one.
  p.sensore->esposizioneBase = -0.25;
  p.sensore->ritaglio = {-5, 10, 1000, 1000};  // reaches outside: clipped to the image
  l = scriviLeggi(p, 50, 40, file("sensor.dng"));
  EXPECT_EQ(l.d.ifd0[274].at(0), 6);
  EXPECT_EQ(l.d.ifd0[51110].at(0), 0);
  EXPECT_EQ(l.d.ifd0[50727].all(), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(l.d.ifd0[50730].at(0), -0.25);
  EXPECT_EQ(l.d.raw[50719].all(), (std::vector<double>{0, 10}));
  // The origin is clipped from -5 to 0 while 10 stays, so the size left in the 50 x 40 image is 50
  // by 40 - 10 = 30.
  EXPECT_EQ(l.d.raw[50720].all(), (std::vector<double>{50, 30}));
  EXPECT_EQ(l.d.raw[50717].at(0), 65535);
  EXPECT_EQ(l.d.raw[258].all(), (std::vector<double>{16, 16, 16}));
  EXPECT_EQ(l.d.raw[262].at(0), 34892);

  p.sensore->orientamento = 9;  // not a TIFF orientation
  l = scriviLeggi(p, 50, 40, file("orient.dng"));
  // TIFF orientations run from 1 to 8; anything else falls back to 1 rather than reaching the
  // file.
  EXPECT_EQ(l.d.ifd0[274].at(0), 1);
}

// Non-square pixels: DefaultScale (width over height, 1) in the raw
// directory, for a mosaic and a linear image alike; square ones write none.
TEST_F(Cartella, DefaultScaleOnlyForNonSquarePixels) {
  const struct {
    bool cfa;
    double aspetto;
  } casi[] = {{true, 1.0}, {true, 1.5}, {false, 1.5}, {false, 0.5}, {false, 0.0}};
  int n = 0;
  for (const auto& c : casi) {
    DNGWriter::Parametri p;
    p.sensore = sensore(c.cfa, 40, 40);
    p.sensore->aspettoPixel = c.aspetto;
    const Letto l = scriviLeggi(p, 40, 40, file("scala" + std::to_string(n++) + ".dng"));
    // An aspect of 0 counts as no information and is treated like square pixels.
    if (c.aspetto == 1.0 || c.aspetto == 0.0) {
      EXPECT_FALSE(l.d.raw.has(50718)) << c.aspetto;
      continue;
    }
    ASSERT_TRUE(l.d.raw.has(50718)) << c.aspetto;
    EXPECT_EQ(l.d.raw[50718].type, 5);
    // Exact comparison works because 1.5 and 0.5 have exact binary and fractional forms.
    EXPECT_EQ(l.d.raw[50718].all(), (std::vector<double>{c.aspetto, 1})) << c.aspetto;
  }
}

TEST_F(Cartella, UniqueCameraModel) {
  // With a sensor, its own name wins, then make and model joined by a space, then the program
  // name. Without one, make and model get the program name in brackets, but an empty pair yields
  // the name once.
  struct Caso {
    bool sensore;
    const char* nome;
    const char* make;
    const char* model;
    const char* atteso;
  };
  const Caso casi[] = {
      {true, "", "", "", "ZAFolvi"},
      {true, "Camera X", "Marca", "Modello", "Camera X"},
      {true, "", "Marca", "Modello", "Marca Modello"},
      {true, "", "", "Modello", "Modello"},
      {false, "", "", "", "ZAFolvi"},
      {false, "", "Marca", "Modello", "Marca Modello (ZAFolvi)"},
  };
  int n = 0;
  for (const Caso& c : casi) {
    DNGWriter::Parametri p;
    p.make = c.make;
    p.model = c.model;
    if (c.sensore) {
      p.sensore = sensore(true, 40, 40);
      p.sensore->nomeFotocamera = c.nome;
    }
    const Letto l = scriviLeggi(p, 40, 40, file(std::to_string(n++) + ".dng"));
    EXPECT_EQ(l.d.ifd0[50708].text(), c.atteso);
  }
}

TEST_F(Cartella, BlackLevelsWholeAsLongFractionalAsHundredths) {
  DNGWriter::Parametri p;
  p.sensore = sensore(true, 40, 40);
  Letto l = scriviLeggi(p, 40, 40, file("whole.dng"));
  // Type 4 is LONG and type 5, expected below, is RATIONAL.
  EXPECT_EQ(l.d.raw[50714].type, 4);
  EXPECT_EQ(l.d.raw[50714].all(), (std::vector<double>{512, 512, 512, 512}));
  EXPECT_EQ(l.d.raw[50713].all(), (std::vector<double>{2, 2}));
  EXPECT_EQ(l.d.raw[50717].at(0), 16383);
  EXPECT_EQ(l.d.raw[33422].all(), (std::vector<double>{0, 1, 1, 2}));

  // A TIFF tag has a single type for all its values, so one fractional level turns the whole set
  // into hundredths: 512 becomes 51200/100 as well.
  p.sensore->cfa->nero = {512.5, 512, 512, 512};
  l = scriviLeggi(p, 40, 40, file("fraction.dng"));
  EXPECT_EQ(l.d.raw[50714].type, 5);
  EXPECT_EQ(l.d.raw[50714].fraction(0), (std::pair<std::int64_t, std::int64_t>{51250, 100}));
  EXPECT_EQ(l.d.raw[50714].fraction(1), (std::pair<std::int64_t, std::int64_t>{51200, 100}));
}

TEST_F(Cartella, ExifDirectory) {
  DNGWriter::Parametri p;
  p.exif = ExifDNG{};
  Letto l = scriviLeggi(p, 40, 30, file("empty.dng"));
  ASSERT_TRUE(l.d.hasExif);
  // The Exif version is the one entry written without any data.
  EXPECT_EQ(l.d.exif.order, std::vector<std::uint16_t>{36864});
  EXPECT_EQ(l.d.exif[36864].text(), "0232");
  EXPECT_FALSE(l.d.ifd0.has(50827));

  ExifDNG x;
  x.tempo = 1.0 / 250;
  x.diaframma = 2.8;
  // The ISO tag is a 16-bit SHORT, so 100000 is held at 65535; likewise the program -1 below must
  // come back as 0, not wrapped round.
  x.iso = 100000;
  x.programma = -1;
  x.compensazione = -0.7;
  // 5000 x 1,000,000 exceeds the 32-bit limit of 4294967295, so the writer needs a smaller
  // denominator, and the value must still read back as exactly 5000.
  x.focale = 5000;  // beyond the 1,000,000 denominator's range
  x.focale35 = 70;
  x.data = "2024:05:17 14:03:22";
  x.obiettivo = "Zoom 24-70";
  x.marcaObiettivo = "Lenti";
  x.nomeOriginale = "IMG_1.RAW";
  p.exif = x;
  l = scriviLeggi(p, 40, 30, file("full.dng"));
  const auto& e = l.d.exif;
  EXPECT_EQ(e[33434].fraction(0), (std::pair<std::int64_t, std::int64_t>{1, 250}));
  EXPECT_NEAR(e[33437].at(0), 2.8, 1e-9);
  EXPECT_EQ(e[34855].at(0), 65535);
  EXPECT_EQ(e[34850].at(0), 0);
  EXPECT_NEAR(e[37380].at(0), -0.7, 1e-9);
  EXPECT_EQ(e[37386].at(0), 5000);
  EXPECT_EQ(e[41989].at(0), 70);
  EXPECT_EQ(e[36867].text(), "2024:05:17 14:03:22");
  EXPECT_EQ(e[36868].text(), "2024:05:17 14:03:22");
  EXPECT_EQ(e[42035].text(), "Lenti");
  EXPECT_EQ(e[42036].text(), "Zoom 24-70");
  // The original file name belongs to the main directory, not to the Exif one.
  EXPECT_EQ(l.d.ifd0[50827].text(), "IMG_1.RAW");

  // Times: 1/n below a second, tenths from one; zero, negative and NaN absent.
  const std::pair<double, std::pair<std::int64_t, std::int64_t>> tempi[] = {
      {1.0 / 8000, {1, 8000}},  {0.3, {1, 3}},           {2.5, {25, 10}}, {30, {300, 10}},
      {1e-12, {1, 4294967295}}, {1e12, {4294967295, 10}}};
  int n = 0;
  // Fractions are compared as stored, not as quotients: 0.3 gives 1/0.3 = 3.33, rounded to 1/3.
  // The last two cases would overflow 32 bits, so the denominator or numerator stops at
  // 4294967295.
  for (const auto& [t, atteso] : tempi) {
    p.exif = ExifDNG{};
    p.exif->tempo = t;
    l = scriviLeggi(p, 40, 30, file("t" + std::to_string(n++) + ".dng"));
    EXPECT_EQ(l.d.exif[33434].fraction(0), atteso) << t;
  }
  for (double t : {0.0, -1.0, std::nan("")}) {
    p.exif = ExifDNG{};
    p.exif->tempo = t;
    // A negative aperture is dropped in the same way, leaving no tag at all.
    p.exif->diaframma = -2;
    l = scriviLeggi(p, 40, 30, file("t" + std::to_string(n++) + ".dng"));
    EXPECT_FALSE(l.d.exif.has(33434)) << t;
    EXPECT_FALSE(l.d.exif.has(33437));
  }
}

TEST_F(Cartella, ThumbnailAndPreviewSizesMatchTheirTags) {
  DNGWriter::Parametri p;
  const Letto l = scriviLeggi(p, 300, 200, file());
  EXPECT_EQ(l.d.ifd0[256].at(0), 256);
  // Heights are truncated: 200 x 256 / 300 = 170.67 gives 170, and 200 x 1024 / 300 = 682.67 gives
  // 682. The preview is 1024 wide even though the image has only 300 columns.
  EXPECT_EQ(l.d.ifd0[257].at(0), 170);
  EXPECT_EQ(l.d.ifd0[278].at(0), 170);
  EXPECT_EQ(l.d.preview[256].at(0), 1024);
  EXPECT_EQ(l.d.preview[257].at(0), 682);
  // The JPEG's own frame header agrees.
  const std::size_t j = static_cast<std::size_t>(l.d.preview[273].at(0));
  std::size_t i = j + 2;
  // Walks the header segments after the two-byte start marker until the baseline frame header, FF
  // C0. A segment's length counts its own two bytes but not the marker, so length 16 means a step
  // of 18.
  while (!(l.file[i] == 0xFF && l.file[i + 1] == 0xC0))
    i += 2 + (l.file[i + 2] << 8 | l.file[i + 3]);
  // After marker (2), length (2) and precision (1) come height and width, high byte first: 02 AA
  // is 682 and 04 00 is 1024.
  EXPECT_EQ(l.file[i + 5] << 8 | l.file[i + 6], 682);
  EXPECT_EQ(l.file[i + 7] << 8 | l.file[i + 8], 1024);
}

}  // namespace
}  // namespace zafolvi
