// The sensor reader over real camera files (golden values from raw-identify
// and the raw frame that unprocessed_raw writes), over synthetic DNGs of
// known content, and over LibRaw records made by hand for the cases no file
// at hand shows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiffio.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "core/DatiSensore.h"
#include "encoders/ConversionError.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

using test::SyntheticDNG;

// Runs the reader just for its outcome: the case of the ConversionError it threw, or nullopt when
// the file was accepted. Another exception type is not caught here, so it reaches gtest and fails
// the test.
std::optional<ConversionError::Case> erroreDi(const std::string& file) {
  try {
    DatiSensore::leggi(file);
  } catch (const ConversionError& e) {
    return e.which();
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- real files

struct Golden {
  const char* file;
  int w, h;
  // Colours of the 2x2 repeat, row by row from the top left visible site: 0 red, 1 green, 2 blue.
  // So {2, 1, 1, 0} is BGGR, as the Nikon D1 entry shows in both of its forms.
  std::array<std::uint8_t, 4> pattern;
  // One black level stands for all four positions of the repeat; the test compares each element of
  // the reader's nero with it.
  double nero, bianco;
  // Left, top, width and height, counted from the visible area and not from the raw frame. For the
  // EOS D30, 8 + 2160 + 8 gives the visible width of 2176.
  Ritaglio ritaglio;
  const char* marca;
  const char* modello;
  double matrix00;  // first XYZ->camera coefficient as raw-identify prints it
  const char* identifyPattern;
};

// Sizes, patterns, black and matrices as raw-identify -v (LibRaw 0.20.2)
// reports them; the crop follows LibRaw's raw inset less the margins.
const Golden kGolden[] = {
    {"canon-eos-d30.crw",
     2176,
     1448,
     {0, 1, 1, 2},
     126,
     4095,
     {8, 6, 2160, 1440},
     "Canon",
     "EOS D30",
     0.9900,
     "RGGBRGGBRGGBRGGB"},
    {"canon-powershot-g2.crw",
     2312,
     1720,
     {0, 1, 1, 2},
     32,
     1023,
     {20, 8, 2272, 1704},
     "Canon",
     "PowerShot G2",
     0.9194,
     "RGGBRGGBRGGBRGGB"},
    {"nikon-d1.nef",
     2012,
     1324,
     {2, 1, 1, 0},
     0,
     4095,
     {8, 8, 1996, 1308},
     "Nikon",
     "D1",
     0.7637,
     "BGGRBGGRBGGRBGGR"},
    // A DNG: LibRaw 0.20 leaves cam_xyz empty, the file's ColorMatrix1 stands in.
    {"canon-eos-kiss-x4.dng",
     1734,
     1156,
     {0, 1, 1, 2},
     2056,
     15000,
     {8, 8, 1718, 1140},
     "Canon",
     "EOS Kiss X4",
     0.6461,
     "RGGBRGGBRGGBRGGB"},
};

TEST(DatiSensoreReale, GivesTheSensorOfEachCompleteBayerFile) {
  for (const auto& g : kGolden) {
    SCOPED_TRACE(g.file);
    ZAFOLVI_REQUIRE_SAMPLE(g.file);
    const auto s = DatiSensore::leggi(test::sample(g.file));
    EXPECT_EQ(s.larghezza, g.w);
    EXPECT_EQ(s.altezza, g.h);
    EXPECT_EQ(s.cfa.size(), std::size_t(g.w) * g.h);
    EXPECT_EQ(s.pattern, g.pattern);
    for (double n : s.nero) EXPECT_EQ(n, g.nero);
    EXPECT_EQ(s.bianco, g.bianco);
    EXPECT_EQ(s.ritaglio, g.ritaglio);
    EXPECT_EQ(s.orientamento, 1);
    EXPECT_EQ(s.marca, g.marca);
    EXPECT_EQ(s.modello, g.modello);
    // The golden coefficient has four decimals, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(s.colorMatrix[0], g.matrix00, 5e-5);
    // The neutral is scaled to green, which makes this element exactly 1 and lets the comparison
    // do without a tolerance.
    EXPECT_EQ(s.neutro[1], 1.0);
    EXPECT_EQ(s.rumoreTolto, 0);
  }
}

// The golden sizes and patterns are what raw-identify says today.
TEST(DatiSensoreReale, GoldenValuesAgreeWithRawIdentify) {
  ZAFOLVI_REQUIRE_TOOL("raw-identify");
  for (const auto& g : kGolden) {
    SCOPED_TRACE(g.file);
    ZAFOLVI_REQUIRE_SAMPLE(g.file);
    std::string out;
    ASSERT_EQ(test::runCommand("raw-identify -v '" + test::sample(g.file) + "'", &out), 0);
    char size[64];
    // The search below is a plain substring match, so the two spaces after the colon must stay as
    // the tool prints them.
    std::snprintf(size, sizeof size, "Image size:  %d x %d", g.w, g.h);
    EXPECT_NE(out.find(size), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("Filter pattern: ") + g.identifyPattern), std::string::npos);
  }
}

// Reads a TIFF of one 16-bit sample per pixel into a vector, row after row. An empty vector means
// failure, and if the file does not open, w and h keep the caller's values; callers should set
// them first and test for empty before using the size.
std::vector<std::uint16_t> leggiTiff16(const std::string& path, int* w, int* h) {
  std::vector<std::uint16_t> out;
  TIFF* t = TIFFOpen(path.c_str(), "r");
  if (!t) return out;
  std::uint32_t tw = 0, th = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &tw);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &th);
  // Room for one sample per pixel. Scanlines are stored straight into this buffer without
  // conversion, so the format of the file is a precondition that nothing here checks.
  out.resize(std::size_t(tw) * th);
  for (std::uint32_t y = 0; y < th; ++y)
    if (TIFFReadScanline(t, out.data() + std::size_t(y) * tw, y, 0) != 1) out.clear();
  TIFFClose(t);
  *w = int(tw);
  *h = int(th);
  return out;
}

// unprocessed_raw writes LibRaw's whole unpacked frame: the visible mosaic
// must be that frame less its margins, sample for sample.
TEST(DatiSensoreReale, MosaicIsTheRawFrameLessItsMargins) {
  ZAFOLVI_REQUIRE_TOOL("unprocessed_raw");
  struct Caso {
    const char* file;
    // Position of the first visible sample in the full frame: for the EOS D30, mosaic sample (0,0)
    // must equal the frame sample at row 6, column 48.
    int top, left;  // the margins unprocessed_raw prints
  };
  for (const Caso c : {Caso{"canon-eos-d30.crw", 6, 48}, Caso{"canon-eos-kiss-x4.dng", 26, 152},
                       Caso{"nikon-d1.nef", 0, 0}}) {
    SCOPED_TRACE(c.file);
    ZAFOLVI_REQUIRE_SAMPLE(c.file);
    test::ScratchFolder dir;
    // The tool writes its TIFF beside its input, under the input's name plus ".tiff". Working on a
    // copy keeps that output in the scratch folder and out of the sample folder.
    const std::string copia = dir.file(c.file);
    std::filesystem::copy_file(test::sample(c.file), copia);
    std::string out;
    ASSERT_EQ(
        test::runCommand("cd '" + dir.path() + "' && unprocessed_raw -q -T '" + copia + "'", &out),
        0)
        << out;
    int fw = 0, fh = 0;
    const auto frame = leggiTiff16(copia + ".tiff", &fw, &fh);
    ASSERT_FALSE(frame.empty());
    const auto s = DatiSensore::leggi(copia);
    // These two bounds keep the frame index in the loop below inside the vector, so they must be
    // assertions that end the test and not mere expectations.
    ASSERT_LE(c.left + s.larghezza, fw);
    ASSERT_LE(c.top + s.altezza, fh);
    // Differences are counted and checked once, since a wrong margin would otherwise print a
    // failure for millions of samples.
    std::size_t diversi = 0;
    for (int y = 0; y < s.altezza; ++y)
      for (int x = 0; x < s.larghezza; ++x)
        diversi += s.cfa[std::size_t(y) * s.larghezza + x] !=
                   frame[std::size_t(y + c.top) * fw + x + c.left];
    EXPECT_EQ(diversi, 0u);
  }
}

// --------------------------------------------------------------- bad input

TEST(DatiSensoreInputCattivo, EveryBadFileGivesOneOfTheReadersErrors) {
  test::ScratchFolder dir;
  {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the reader looks at it. The next line leaves a file of zero bytes in the same way.
    std::ofstream(dir.file("testo.CR2")) << "not a raw file at all\n";
    std::ofstream(dir.file("vuoto.nef"));
    std::filesystem::create_directory(dir.file("cartella.dng"));
  }
  // Opening a FIFO for reading blocks until a writer appears, and there is none here. A reader
  // that opened it before checking the file type would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(dir.file("fifo.nef").c_str(), 0600), 0);
  struct Caso {
    std::string file;
    ConversionError::Case atteso;
  };
  const std::vector<Caso> casi = {
      {dir.file("testo.CR2"), ConversionError::cannotOpen},
      {dir.file("vuoto.nef"), ConversionError::cannotOpen},
      {dir.file("cartella.dng"), ConversionError::cannotOpen},
      {dir.file("fifo.nef"), ConversionError::cannotOpen},  // never opened: no hang
      {dir.file("mancante.cr2"), ConversionError::cannotOpen},
      // Opens, then unpacking runs off the end of the stripped file.
      {test::sample("canon-powershot-s40-stripped.crw"), ConversionError::cannotOpen},
      // LibRaw reports corrupt data but still "succeeds": refused all the same.
      {test::sample("nikon-d70-stripped.nef"), ConversionError::cannotOpen},
      // Three colours, no mosaic.
      {test::sample("apple-iphone-12-pro-truncated.dng"), ConversionError::unsupportedRAW},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file);
    // A camera sample that is not installed is passed over. The prefix test limits this to paths
    // in the sample folder; without it the deliberately missing mancante.cr2 would be skipped too
    // and its error never checked.
    if (c.file.rfind(test::sample(""), 0) == 0 && !std::filesystem::exists(c.file)) continue;
    EXPECT_EQ(erroreDi(c.file), c.atteso);
  }
}

// ------------------------------------------------------------ synthetic DNGs

TEST(DatiSensoreSintetico, RoundTripsPatternLevelsMatrixNeutralAndMosaic) {
  struct Caso {
    std::array<std::uint8_t, 4> pattern;
    std::array<std::uint16_t, 4> nero;
    std::uint32_t bianco;
  };
  // The four phases of a Bayer mosaic: RGGB, GBRG, BGGR and GRBG. Where the black levels differ by
  // position, a reader that mixed up two positions or sorted them by colour would be caught.
  const Caso casi[] = {
      {{0, 1, 1, 2}, {0, 0, 0, 0}, 65535},
      {{1, 2, 0, 1}, {512, 513, 514, 515}, 4095},
      {{2, 1, 1, 0}, {64, 64, 65, 66}, 16383},
      {{1, 0, 2, 1}, {100, 200, 300, 400}, 1023},
  };
  test::ScratchFolder dir;
  for (const auto& c : casi) {
    SyntheticDNG dng;
    dng.width = 70;
    dng.height = 50;
    dng.pattern = c.pattern;
    dng.black = c.nero;
    dng.white = c.bianco;
    dng.make = "Canon";
    dng.model = "EOS Test";
    dng.asShotNeutral = {0.5, 1.0, 0.8};
    const std::string path = dir.file("rt.dng");
    // Each round writes to the same name, so the file of the round before goes first.
    std::filesystem::remove(path);
    ASSERT_TRUE(test::writeSyntheticDNG(path, dng));
    const auto s = DatiSensore::leggi(path);
    EXPECT_EQ(s.larghezza, 70);
    EXPECT_EQ(s.altezza, 50);
    EXPECT_EQ(s.pattern, c.pattern);
    // Black levels are compared by position in the 2x2 repeat, not by colour: the second case
    // expects 512 at its first green site and 515 at its other one.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(s.nero[p], c.nero[p]) << p;
    EXPECT_EQ(s.bianco, c.bianco);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(s.colorMatrix[i], dng.colorMatrix1[i], 1e-6);
    // LibRaw keeps the white balance as float multipliers, the reciprocals of the neutral (2, 1
    // and 1.25 here). The way back costs a little precision, hence the tolerance for red and blue.
    EXPECT_NEAR(s.neutro[0], 0.5, 1e-6);
    EXPECT_EQ(s.neutro[1], 1.0);
    EXPECT_NEAR(s.neutro[2], 0.8, 1e-6);
    EXPECT_EQ(s.cfa, dng.defaultSamples());
    // With no inset recorded the crop leaves 8 pixels on each side: 70 - 16 = 54 and 50 - 16 = 34.
    EXPECT_EQ(s.ritaglio, (Ritaglio{8, 8, 54, 34}));
    EXPECT_EQ(s.marca, "Canon");
    EXPECT_EQ(s.modello, "EOS Test");
    EXPECT_EQ(s.nomeFotocamera(), "Canon EOS Test");
  }
}

TEST(DatiSensoreSintetico, VisibleAreaLeavesTheMarginsOut) {
  test::ScratchFolder dir;
  SyntheticDNG dng;
  dng.width = 75;
  dng.height = 53;
  // Even margins: LibRaw moves odd ones to keep the pattern on even sites.
  dng.activeArea = SyntheticDNG::Area{4, 6, 64, 40};
  dng.black = {10, 20, 30, 40};
  ASSERT_TRUE(test::writeSyntheticDNG(dir.file("m.dng"), dng));
  const auto s = DatiSensore::leggi(dir.file("m.dng"));
  ASSERT_EQ(s.larghezza, 64);
  ASSERT_EQ(s.altezza, 40);
  // The whole 75 x 53 frame, margins included. Visible sample (0,0) is therefore found at 6 * 75 +
  // 4 = 454, and the row step is 75 here but 64 in the reader's mosaic.
  const auto frame = dng.defaultSamples();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(s.cfa[y * 64 + x], frame[(y + 6) * 75 + x + 4]) << x << "," << y;
  // Margins of 4 and 6 are even, so the visible area starts on the same phase as the frame, and
  // neither the pattern nor the black levels trade places.
  EXPECT_EQ(s.pattern, (std::array<std::uint8_t, 4>{0, 1, 1, 2}));
  EXPECT_EQ(s.nero, (std::array<double, 4>{10, 20, 30, 40}));
}

TEST(DatiSensoreSintetico, OrientationKeepsOnlyTheFourRotations) {
  test::ScratchFolder dir;
  // Pairs of the TIFF orientation written and the one expected. The mirrored values 2, 4, 5 and 7
  // fall back to 1, while 3, 6 and 8 pass through unchanged.
  const std::pair<std::uint16_t, std::uint16_t> casi[] = {{1, 1}, {2, 1}, {3, 3}, {4, 1},
                                                          {5, 1}, {6, 6}, {7, 1}, {8, 8}};
  for (const auto& [tiff, atteso] : casi) {
    SyntheticDNG dng;
    dng.orientation = tiff;
    std::string nome = "o0.dng";
    // Puts the orientation digit in place of the 0, so value 6 is written to o6.dng and no round
    // finds the file of another. This works for single digits only.
    nome[1] = char('0' + tiff);
    const std::string path = dir.file(nome);
    ASSERT_TRUE(test::writeSyntheticDNG(path, dng));
    EXPECT_EQ(DatiSensore::leggi(path).orientamento, atteso) << tiff;
  }
}

TEST(DatiSensoreSintetico, RefusesWhatTheSensorRoadCannotHandle) {
  test::ScratchFolder dir;
  struct Caso {
    const char* nome;
    SyntheticDNG dng;
    // The error expected, or nullopt for a file that must be accepted.
    std::optional<ConversionError::Case> atteso;
  };
  std::vector<Caso> casi;
  {
    SyntheticDNG d;
    d.kind = SyntheticDNG::Kind::linearRaw;
    casi.push_back({"linear", d, ConversionError::unsupportedRAW});
  }
  {
    SyntheticDNG d;  // LibRaw itself refuses to open images this small
    d.width = 15;
    casi.push_back({"narrow", d, ConversionError::cannotOpen});
  }
  {
    SyntheticDNG d;  // cyan in place of the second green: four colours
    d.planeColors = {0, 1, 2, 3};
    d.pattern = {0, 1, 3, 2};
    casi.push_back({"cmy", d, ConversionError::unsupportedRAW});
  }
  {
    SyntheticDNG d;  // no blue at all
    d.pattern = {0, 1, 1, 0};
    casi.push_back({"noblue", d, ConversionError::unsupportedRAW});
  }
  {
    SyntheticDNG d;  // white level too close to black
    d.black = {590, 590, 590, 590};
    d.white = 600;
    casi.push_back({"white600", d, ConversionError::cannotOpen});
  }
  {
    SyntheticDNG d;
    // White is 607 - 590 = 17 above black, just enough. The case before has a distance of 10 and
    // is refused, so the pair shows that the distance counts and not the white level alone.
    d.black = {590, 590, 590, 590};
    d.white = 607;
    casi.push_back({"white607", d, std::nullopt});
  }
  {
    SyntheticDNG d;
    // An all-zero matrix cannot describe the camera's colours, and this file offers no other to
    // take its place.
    d.colorMatrix1 = {};
    casi.push_back({"nomatrix", d, ConversionError::cannotOpen});
  }
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::string path = dir.file(std::string(c.nome) + ".dng");
    ASSERT_TRUE(test::writeSyntheticDNG(path, c.dng));
    EXPECT_EQ(erroreDi(path), c.atteso);
  }
}

// ------------------------------------------------------ hand-made LibRaw data

// A LibRaw record of a plain RGGB camera, 64 x 48 visible in a 72 x 52 frame.
struct Registro {
  // make_unique value-initialises the record, so the fields the constructor does not set are zero
  // and its pointers null. Tests rely on this, for instance for the black pattern and the DNG
  // matrices.
  std::unique_ptr<libraw_data_t> d = std::make_unique<libraw_data_t>();
  // Owns the samples; the record merely points at them. A test that reassigns the buffer must set
  // raw_image again, because the old storage may be gone.
  std::vector<std::uint16_t> buffer;
  std::array<int, 4> colori{0, 1, 3, 2};  // LibRaw colours of the 2x2 repeat

  Registro() {
    auto& s = d->sizes;
    s.raw_width = 72;
    s.raw_height = 52;
    // The pitch is in bytes, two for each sample, while the widths are in samples.
    s.raw_pitch = 72 * 2;
    s.width = 64;
    s.height = 48;
    s.top_margin = 2;
    s.left_margin = 4;
    s.raw_inset_crop = {};
    d->idata.colors = 3;
    d->idata.filters = 0x94949494;
    d->color.maximum = 4095;
    d->color.black = 0;
    // The identity matrix, so that the record is not refused for lacking a matrix.
    for (int i = 0; i < 3; ++i) d->color.cam_xyz[i][i] = 1;
    // Multipliers 2, 1 and 1.5 stand for a neutral of 0.5, 1 and 2/3.
    d->color.cam_mul[0] = 2;
    d->color.cam_mul[1] = 1;
    d->color.cam_mul[2] = 1.5;
    buffer.assign(std::size_t(s.raw_pitch / 2) * s.raw_height, 0);
    // A ramp that makes neighbouring samples differ and stays below the white level of 4095.
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = std::uint16_t(i % 4000);
    d->rawdata.raw_image = buffer.data();
  }
  // Hands the record straight to the conversion step, without any file. The callback gives the
  // LibRaw colour of a site: row 1, column 0 looks up colori[2], which is 3, the second green.
  DatiSensore leggi() const {
    return DatiSensore::daLibRaw(*d,
                                 [this](int r, int c) { return colori[2 * (r % 2) + (c % 2)]; });
  }
  std::optional<ConversionError::Case> errore() const {
    try {
      leggi();
    } catch (const ConversionError& e) {
      return e.which();
    }
    return std::nullopt;
  }
};

TEST(DatiSensoreRegistro, CopiesTheVisibleAreaAtItsMarginsAndPitch) {
  Registro r;
  // Rows now take 80 samples although the frame is 72 wide, so a reader that stepped by raw_width
  // would drift 8 samples further off with each row.
  r.d->sizes.raw_pitch = 80 * 2;  // padded rows
  r.buffer.assign(80 * 52, 0);
  // Each sample holds its own index, which turns the expected value into plain arithmetic: the
  // first visible one is 2 * 80 + 4 = 164.
  for (std::size_t i = 0; i < r.buffer.size(); ++i) r.buffer[i] = std::uint16_t(i);
  r.d->rawdata.raw_image = r.buffer.data();
  const auto s = r.leggi();
  ASSERT_EQ(s.cfa.size(), 64u * 48u);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(s.cfa[y * 64 + x], (y + 2) * 80 + x + 4);
  EXPECT_EQ(s.pattern, (std::array<std::uint8_t, 4>{0, 1, 1, 2}));  // colour 3 is green
  EXPECT_EQ(s.orientamento, 1);
}

TEST(DatiSensoreRegistro, RefusesAMosaicOutsideTheBuffer) {
  const std::function<void(libraw_data_t&)> casi[] = {
      [](libraw_data_t& d) { d.sizes.left_margin = 9; },     // 9 + 64 > 72
      [](libraw_data_t& d) { d.sizes.top_margin = 5; },      // 5 + 48 > 52
      [](libraw_data_t& d) { d.sizes.raw_pitch = 70 * 2; },  // rows shorter than the frame
      [](libraw_data_t& d) { d.rawdata.raw_image = nullptr; },
  };
  // Each case breaks one thing in a fresh record, so the refusal can come from nothing else.
  for (const auto& cambia : casi) {
    Registro r;
    cambia(*r.d);
    EXPECT_EQ(r.errore(), ConversionError::cannotOpen);
  }
}

TEST(DatiSensoreRegistro, RefusesSensorsThatAreNotThreeColourBayer) {
  // A width of 15 is unsupportedRAW here but cannotOpen in the synthetic DNG test, because there
  // LibRaw refuses the file before the reader's own check is reached.
  const std::function<void(Registro&)> casi[] = {
      [](Registro& r) { r.d->idata.colors = 4; },    [](Registro& r) { r.d->idata.filters = 9; },
      [](Registro& r) { r.d->idata.filters = 999; }, [](Registro& r) { r.d->sizes.width = 15; },
      [](Registro& r) { r.colori = {0, 1, 1, 0}; },  // no blue
      [](Registro& r) { r.colori = {1, 1, 1, 1}; },
  };
  for (const auto& cambia : casi) {
    Registro r;
    cambia(r);
    EXPECT_EQ(r.errore(), ConversionError::unsupportedRAW);
  }
  // A pattern that does not repeat over the first 8 x 8 sites.
  Registro r;
  // A shallow copy: its raw_image still points into r.buffer, so r has to outlive it.
  auto d = *r.d;
  const auto esito = [&] {
    try {
      DatiSensore::daLibRaw(d, [](int row, int col) {
        // This site would be green in a plain RGGB mosaic and is blue here. The first 2x2 block
        // looks perfectly normal, so only a check that goes beyond it finds the fault.
        if (row == 5 && col == 6) return 2;
        return std::array<int, 4>{0, 1, 1, 2}[2 * (row % 2) + (col % 2)];
      });
    } catch (const ConversionError& e) {
      return std::optional(e.which());
    }
    return std::optional<ConversionError::Case>();
  }();
  EXPECT_EQ(esito, ConversionError::unsupportedRAW);
}

TEST(DatiSensoreRegistro, BlackLevelsPerPosition) {
  struct Caso {
    const char* nome;
    std::function<void(libraw_data_t&)> imposta;
    std::array<double, 4> atteso;
  };
  const Caso casi[] = {
      {"2x2 pattern",
       [](libraw_data_t& d) {
         // In LibRaw a common level is added to the finer ones. Elements 4 and 5 of cblack give
         // the size of a repeating pattern whose entries start at element 6, so the first position
         // is 512 + 1 = 513.
         d.color.black = 512;
         d.color.cblack[4] = d.color.cblack[5] = 2;
         for (int i = 0; i < 4; ++i) d.color.cblack[6 + i] = i + 1;
       },
       {513, 514, 515, 516}},
      {"1x1 pattern",
       [](libraw_data_t& d) {
         d.color.black = 100;
         d.color.cblack[4] = d.color.cblack[5] = 1;
         d.color.cblack[6] = 4;
       },
       {104, 104, 104, 104}},
      {"per colour, second green its own",
       [](libraw_data_t& d) {
         // The first four elements go by LibRaw colour. The lower row of the repeat has colours 3
         // and 2, hence 40 before 30.
         for (int i = 0; i < 4; ++i) d.color.cblack[i] = 10 * (i + 1);
       },
       {10, 20, 40, 30}},  // LibRaw colours 0 1 / 3 2
      {"4x4 pattern: mean of the entries of each position",
       [](libraw_data_t& d) {
         d.color.cblack[4] = d.color.cblack[5] = 4;
         for (int i = 0; i < 16; ++i) d.color.cblack[6 + i] = i;
       },
       // position (0,0): entries (0,0) (0,2) (2,0) (2,2) = 0 2 8 10
       {5, 6, 9, 10}},
      {"pattern above 4096 entries ignored",
       [](libraw_data_t& d) {
         d.color.black = 7;
         // 64 x 65 makes 4160 entries, over the limit, so the 1000 below must not be added and the
         // common level of 7 stands alone.
         d.color.cblack[4] = 64;
         d.color.cblack[5] = 65;
         d.color.cblack[6] = 1000;
       },
       {7, 7, 7, 7}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Registro r;
    c.imposta(*r.d);
    EXPECT_EQ(r.leggi().nero, c.atteso);
  }
}

TEST(DatiSensoreRegistro, WhiteMustClearTheBlackByMoreThan16) {
  // The limit is strict: 606 - 590 = 16 is still refused and 607 - 590 = 17 is the first distance
  // accepted.
  for (const auto& [bianco, ok] : {std::pair{600u, false}, {606u, false}, {607u, true}}) {
    Registro r;
    r.d->color.black = 590;
    r.d->color.maximum = bianco;
    EXPECT_EQ(r.errore(), ok ? std::nullopt : std::optional(ConversionError::cannotOpen)) << bianco;
  }
}

TEST(DatiSensoreRegistro, NeutralFromCameraThenPresetMultipliers) {
  struct Caso {
    std::array<float, 3> cam, pre;
    std::array<double, 3> atteso;
  };
  // The neutral is green divided by each multiplier: 1 / 2 = 0.5 and 1 / 1.5 = 2/3. A zero among
  // the camera's values rejects the whole set in favour of the presets, where 1 / 1.25 = 0.8; a
  // zero there too leaves a neutral of all ones.
  const Caso casi[] = {
      {{2.0f, 1.0f, 1.5f}, {0, 0, 0}, {0.5, 1, 2.0 / 3}},
      {{2.0f, 0.0f, 1.5f}, {2, 1, 1.25f}, {0.5, 1, 0.8}},
      {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}},
      {{1e6f, 1.0f, 1.0f}, {0, 0, 0}, {0.0001, 1, 1}},  // raised to at least 0.0001
  };
  for (const auto& c : casi) {
    Registro r;
    for (int i = 0; i < 3; ++i) {
      r.d->color.cam_mul[i] = c.cam[i];
      r.d->color.pre_mul[i] = c.pre[i];
    }
    const auto n = r.leggi().neutro;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(n[i], c.atteso[i], 1e-7) << i;
  }
}

// cam_mul[0] = -1: the camera balanced automatically and recorded nothing
// usable. The neutral is then the image's own (blocks with a clipped site
// left out), not the preset daylight multipliers.
TEST(DatiSensoreRegistro, UnrecordedBalanceIsEstimatedFromTheMosaic) {
  Registro r;
  r.d->color.cam_mul[0] = -1;
  // These presets would give 0.5, 1 and 0.8. Red agrees with the estimate expected below, so it is
  // blue, 0.75 against 0.8, that tells which source was used.
  for (int i = 0; i < 3; ++i) r.d->color.pre_mul[i] = std::array{2.0f, 1.0f, 1.25f}[i];
  // A grey scene under a warm light: red 1000, green 2000, blue 1500 above black.
  const auto& s = r.d->sizes;
  const int pitch = s.raw_pitch / 2;
  for (int y = 0; y < s.raw_height; ++y)
    for (int x = 0; x < pitch; ++x) {
      // The margins are part of this loop, so the differences can be negative. "& 1" still gives 0
      // or 1 for them, where "% 2" could give -1 and index outside colori.
      const int c = r.colori[2 * ((y - s.top_margin) & 1) + ((x - s.left_margin) & 1)];
      r.buffer[std::size_t(y) * pitch + x] = std::uint16_t(c == 0 ? 1000 : c == 2 ? 1500 : 2000);
    }
  // One clipped site in the first block would tint the estimate if counted.
  r.buffer[std::size_t(s.top_margin) * pitch + s.left_margin] = 4095;
  // The next red site of the same row, high but below the white level of 4095. It must leave no
  // trace either: averaged among the 768 visible red sites it would raise their mean by almost 4,
  // far more than the tolerance allows.
  r.buffer[std::size_t(s.top_margin) * pitch + s.left_margin + 2] = 4000;
  auto n = r.leggi().neutro;
  EXPECT_NEAR(n[0], 0.5, 1e-9);
  EXPECT_NEAR(n[1], 1.0, 1e-9);
  EXPECT_NEAR(n[2], 0.75, 1e-9);
  // A recorded balance is used as it is.
  r.d->color.cam_mul[0] = 2;
  // Blue moves from 0.75 to 2/3, the value of the recorded multiplier 1.5, although the mosaic is
  // unchanged.
  n = r.leggi().neutro;
  EXPECT_NEAR(n[0], 0.5, 1e-7);
  EXPECT_NEAR(n[2], 2.0 / 3, 1e-7);
}

// LibRaw's pixel aspect passes on; nonsense is square.
TEST(DatiSensoreRegistro, PixelAspect) {
  for (auto [aspetto, atteso] :
       {std::pair{1.5, 1.5}, std::pair{0.5, 0.5}, std::pair{0.0, 1.0}, std::pair{1e9, 1.0}}) {
    Registro r;
    r.d->sizes.pixel_aspect = aspetto;
    EXPECT_DOUBLE_EQ(r.leggi().aspettoPixel, atteso) << aspetto;
  }
}

TEST(DatiSensoreRegistro, DefaultCropAndInsetCrop) {
  struct Caso {
    const char* nome;
    int w, h;
    // Left, top, width and height in frame coordinates, whereas the crop expected counts from the
    // visible area. An inset at (14, 12) thus becomes (10, 10) once the margins of 4 and 2 are
    // taken off.
    libraw_raw_inset_crop_t inset;
    Ritaglio atteso;
  };
  // Margins are (left 4, top 2); the frame grows with the visible area.
  const Caso casi[] = {
      {"no inset", 6024, 4020, {}, {8, 8, 6008, 4004}},
      {"odd width", 6025, 4020, {}, {8, 8, 6008, 4004}},
      {"inset used", 6024, 4020, {14, 12, 6000, 4000, 0}, {10, 10, 6000, 4000}},
      {"inset to the very edge", 6024, 4020, {4, 2, 6024, 4020, 0}, {0, 0, 6024, 4020}},
      {"inset past the right edge", 6024, 4020, {14, 12, 6015, 4000, 0}, {8, 8, 6008, 4004}},
      {"inset left of the margin", 6024, 4020, {3, 12, 6000, 4000, 0}, {8, 8, 6008, 4004}},
      {"inset without height", 6024, 4020, {14, 12, 6000, 0, 0}, {8, 8, 6008, 4004}},
  };
  // An inset that does not fit in the visible area gives way to the default crop: 14 - 4 + 6015 =
  // 6025 is one past the width of 6024. The default drops 8 pixels on each side and keeps the size
  // even, so 6025 - 16 = 6009 becomes 6008.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Registro r;
    auto& s = r.d->sizes;
    s.width = ushort(c.w);
    s.height = ushort(c.h);
    // Makes room for the same margin on both sides: 4 + 4 columns, and 2 + 2 rows on the next
    // line.
    s.raw_width = ushort(c.w + 8);
    s.raw_height = ushort(c.h + 4);
    s.raw_pitch = s.raw_width * 2u;
    s.raw_inset_crop = c.inset;
    // Any level but all zeros, which is no photo.
    r.buffer.assign(std::size_t(s.raw_width) * s.raw_height, 100);
    // Has to follow the assign, which may have moved the samples to new storage.
    r.d->rawdata.raw_image = r.buffer.data();
    EXPECT_EQ(r.leggi().ritaglio, c.atteso);
  }
}

TEST(DatiSensoreRegistro, AnAllZeroMosaicIsRefused) {
  Registro r;
  std::fill(r.buffer.begin(), r.buffer.end(), 0);
  EXPECT_EQ(r.errore(), ConversionError::cannotOpen);
  // Zeros outside the visible area do not matter.
  r.buffer[static_cast<std::size_t>(2 * 72 + 4)] = 1;
  // The sample just set is the first visible one, at row 2, column 4 of the frame; a single value
  // other than zero is enough for the mosaic to be accepted.
  EXPECT_EQ(r.errore(), std::nullopt);
}

TEST(DatiSensoreRegistro, OrientationFromFlip) {
  // LibRaw's flip has its own code for one rotation: 5 is a quarter turn counterclockwise, which
  // TIFF calls 8. Codes 3 and 6 mean the same in both, and the others listed, 9 included, become
  // 1.
  const std::pair<int, int> casi[] = {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {4, 1},
                                      {5, 8}, {6, 6}, {7, 1}, {9, 1}};
  for (const auto& [flip, atteso] : casi) {
    Registro r;
    r.d->sizes.flip = flip;
    EXPECT_EQ(r.leggi().orientamento, atteso) << flip;
  }
}

TEST(DatiSensoreRegistro, AllZeroMatrixWithoutDngMatrixIsRefused) {
  Registro r;
  for (auto& row : r.d->color.cam_xyz)
    for (auto& v : row) v = 0;
  EXPECT_EQ(r.errore(), ConversionError::cannotOpen);
  // A DNG's D65 ColorMatrix stands in for the missing one.
  r.d->color.dng_color[0].illuminant = 17;
  r.d->color.dng_color[0].colormatrix[0][0] = 0.25f;
  // The matrix under illuminant 21, D65, sits in the second slot and must win over the one for
  // illuminant 17 in the first. The different coefficients, 0.5 and 0.25, show which was taken.
  r.d->color.dng_color[1].illuminant = 21;
  r.d->color.dng_color[1].colormatrix[0][0] = 0.5f;
  EXPECT_EQ(r.leggi().colorMatrix[0], 0.5);
}

TEST(DatiSensoreRegistro, NamesAreBoundedAndJoined) {
  Registro r;
  // With no terminator in the field, a reader that copied it as a C string would run on into the
  // memory behind it. The length must come from the size of the array.
  std::memset(r.d->idata.normalized_make, 'M', sizeof r.d->idata.normalized_make);  // no NUL
  const auto s = r.leggi();
  EXPECT_EQ(s.marca.size(), sizeof r.d->idata.normalized_make);
  struct Caso {
    const char *marca, *modello, *atteso;
  };
  // The space belongs between two names and not beside a lone one, so an empty make or model must
  // leave none at either end.
  for (const auto& c : {Caso{"Canon", "", "Canon"}, Caso{"", "D1", "D1"}, Caso{"", "", ""},
                        Caso{"Nikon", "D1", "Nikon D1"}}) {
    DatiSensore d;
    d.marca = c.marca;
    d.modello = c.modello;
    EXPECT_EQ(d.nomeFotocamera(), c.atteso);
  }
}

}  // namespace
}  // namespace zafolvi
