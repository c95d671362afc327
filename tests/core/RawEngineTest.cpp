// The engine's probes on real and synthetic files, the output naming, and the
// hand-out of rendering contexts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <fstream>

#include "core/RawEngine.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

// Expected answers for one sample. An empty string means the probe must return an empty text, not
// that the value goes unchecked.
struct Sonda {
  const char* file;
  const char* iso;
  const char* data;
  const char* spazio;
};

// ISO as raw-identify reports it (the two CRWs and the D1 keep it only in
// their maker notes; the Kiss X4's tag holds 0), dates as exiftool shows
// DateTimeOriginal, colour spaces from LibRaw's maker-note and Exif values.
const Sonda kSonde[] = {
    {"canon-eos-d30.crw", "100", "2002:11:24 15:11:22", ""},
    {"canon-powershot-g2.crw", "50", "2022:01:20 08:13:24", ""},
    {"nikon-d1.nef", "200", "2000:11:19 13:01:50", ""},
    {"canon-eos-kiss-x4.dng", "", "", ""},  // its DateTimeOriginal is an empty text
    {"apple-iphone-12-pro-truncated.dng", "32", "2020:12:29 14:24:45", ""},
    {"nikon-d70-stripped.nef", "200", "2004:06:09 16:02:35", "sRGB"},
};

TEST(RawEngineSonde, IsoDateAndColourSpaceOfRealFiles) {
  for (const auto& s : kSonde) {
    SCOPED_TRACE(s.file);
    ZAFOLVI_REQUIRE_SAMPLE(s.file);
    const std::string path = test::sample(s.file);
    EXPECT_TRUE(RawEngine::isRAW(path));
    EXPECT_EQ(RawEngine::iso(path), s.iso);
    EXPECT_EQ(RawEngine::shootingDate(path), s.data);
    EXPECT_EQ(RawEngine::spazioRaw(path), s.spazio);
  }
}

TEST(RawEngineSonde, DatesAgreeWithExiftool) {
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  for (const auto& s : kSonde) {
    SCOPED_TRACE(s.file);
    ZAFOLVI_REQUIRE_SAMPLE(s.file);
    // An entry with no expected date, such as the Kiss X4's, has nothing to compare with
    // exiftool's answer.
    if (!*s.data) continue;
    std::string out;
    test::runCommand("exiftool -s3 -DateTimeOriginal '" + test::sample(s.file) + "'", &out);
    // With -s3 exiftool prints the bare value and a line end, hence the added newline.
    EXPECT_EQ(out, std::string(s.data) + "\n");
  }
}

// Five ways a path can fail: text under a RAW extension, no bytes, a folder, a pipe and a name
// that does not exist. Each probe must answer with false or an empty text; an exception would fail
// the test as well.
TEST(RawEngineSonde, BadFilesGiveFalseAndEmptyTexts) {
  test::ScratchFolder dir;
  std::ofstream(dir.file("testo.CR2")) << "not a raw file\n";
  std::ofstream(dir.file("vuoto.nef"));
  std::filesystem::create_directory(dir.file("cartella.dng"));
  // Opening a FIFO for reading blocks until somebody writes to it, and nobody does here. A probe
  // that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(dir.file("fifo.cr2").c_str(), 0600), 0);
  for (const char* nome : {"testo.CR2", "vuoto.nef", "cartella.dng", "fifo.cr2", "mancante.nef"}) {
    SCOPED_TRACE(nome);
    const std::string path = dir.file(nome);
    EXPECT_FALSE(RawEngine::isRAW(path));
    EXPECT_EQ(RawEngine::iso(path), "");
    EXPECT_EQ(RawEngine::shootingDate(path), "");
    EXPECT_EQ(RawEngine::spazioRaw(path), "");
  }
}

TEST(RawEngineSonde, RawExtensionIsNeededAsWellAsLibRaw) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  test::ScratchFolder dir;
  // The first entry spells out std::pair so that the element type can be deduced; the bare braces
  // after it convert to that type. The bytes are the same under each name, so a different answer
  // can only come from the extension, whose case must not matter.
  for (const auto& [nome, atteso] : {std::pair{"a.NEF", true},
                                     {"a.nef", true},
                                     {"a.Nef", true},
                                     {"a.txt", false},
                                     {"a", false},
                                     {"a.jpg", false}}) {
    const std::string path = dir.file(nome);
    std::filesystem::copy_file(test::sample("nikon-d1.nef"), path);
    EXPECT_EQ(RawEngine::isRAW(path), atteso) << nome;
    // copy_file throws when its target exists, and on a file system that ignores case a.NEF, a.nef
    // and a.Nef are one name.
    std::filesystem::remove(path);
  }
}

// Edits the Exif tags of an existing file in place. setExifData replaces the whole set, so the
// current tags are read first and `scrivi` changes a copy of them; without readMetadata the other
// tags would be lost. Exiv2 reports failures by throwing, which ends the calling test as failed.
void scriviExif(const std::string& path, const std::function<void(Exiv2::ExifData&)>& scrivi) {
  auto image = Exiv2::ImageFactory::open(path);
  image->readMetadata();
  Exiv2::ExifData exif = image->exifData();
  scrivi(exif);
  image->setExifData(exif);
  image->writeMetadata();
}

TEST(RawEngineSonde, IsoFallsBackToTheRecommendedExposureIndex) {
  test::ScratchFolder dir;
  struct Caso {
    const char* nome;
    std::function<void(Exiv2::ExifData&)> scrivi;
    const char* atteso;
  };
  // A rating of 0 counts as not recorded: with an index of 3200 the answer is "3200", without one
  // it is empty, never "0".
  const Caso casi[] = {
      {"ratings", [](Exiv2::ExifData& e) { e["Exif.Photo.ISOSpeedRatings"] = std::uint16_t(400); },
       "400"},
      {"zero then index",
       [](Exiv2::ExifData& e) {
         // The C++ type assigned decides the type stored: uint16_t becomes a SHORT, uint32_t a
         // LONG.
         e["Exif.Photo.ISOSpeedRatings"] = std::uint16_t(0);
         e["Exif.Photo.RecommendedExposureIndex"] = std::uint32_t(3200);
       },
       "3200"},
      {"zero, no index",
       [](Exiv2::ExifData& e) { e["Exif.Photo.ISOSpeedRatings"] = std::uint16_t(0); }, ""},
      {"text in place of a number",
       [](Exiv2::ExifData& e) {
         // Assigning a string to the tag would parse it into the tag's own numeric type. Adding a
         // ready-made AsciiValue keeps it as text, which iso() must turn down even though "800"
         // reads as a number.
         Exiv2::AsciiValue v("800");
         e.add(Exiv2::ExifKey("Exif.Photo.ISOSpeedRatings"), &v);
       },
       ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::string path = dir.file(std::string(c.nome) + ".dng");
    // A new file for each case, so that no tag is left over from the one before.
    ASSERT_TRUE(test::writeSyntheticDNG(path, test::SyntheticDNG{}));
    scriviExif(path, c.scrivi);
    EXPECT_EQ(RawEngine::iso(path), c.atteso);
  }
}

TEST(RawEngineSonde, ShootingDatePrefersTheCaptureDate) {
  test::ScratchFolder dir;
  test::SyntheticDNG dng;
  dng.dateTime = "2024:01:02 03:04:05";
  const std::string soloTiff = dir.file("tiff.dng"), entrambe = dir.file("both.dng");
  ASSERT_TRUE(test::writeSyntheticDNG(soloTiff, dng));
  ASSERT_TRUE(test::writeSyntheticDNG(entrambe, dng));
  // This date differs from dateTime in each field, so the answer shows which tag was read. The
  // other file has dateTime alone and tests the fallback.
  scriviExif(entrambe, [](Exiv2::ExifData& e) {
    e["Exif.Photo.DateTimeOriginal"] = std::string("2023:05:06 07:08:09");
  });
  EXPECT_EQ(RawEngine::shootingDate(soloTiff), "2024:01:02 03:04:05");
  EXPECT_EQ(RawEngine::shootingDate(entrambe), "2023:05:06 07:08:09");
}

// The maker note's value comes first: 1 with Exif 2 is sRGB. Values 0, 6 and 255 hand the choice
// to Exif, so 6 with 2 gives Adobe RGB. Values 5 and 7 give an empty name and do not fall back,
// although Exif 1 and 2 have names of their own.
TEST(RawEngineSonde, ColourSpaceNames) {
  struct Caso {
    std::uint16_t makerNote;
    // Signed, so that -1 can be passed as well; it gets no name.
    std::int32_t exif;
    const char* atteso;
  };
  const Caso casi[] = {
      {1, 2, "sRGB"},
      {2, 1, "Adobe RGB"},
      {3, 1, "Wide Gamut RGB"},
      {4, 1, "ProPhoto RGB"},
      {13, 1, "Rec. 2020"},  // not in LibRaw 0.20, still named
      {6, 2, "Adobe RGB"},
      {0, 1, "sRGB"},
      {255, 4, "ProPhoto RGB"},
      {0, 13, "Rec. 2020"},
      {0, 0, ""},
      {0, 255, ""},
      {5, 1, ""},
      {7, 2, ""},
      {6, 65535, ""},
      {0, -1, ""},
  };
  for (const auto& c : casi)
    EXPECT_EQ(RawEngine::nomeSpazioRaw(c.makerNote, c.exif), c.atteso)
        << c.makerNote << " " << c.exif;
}

// ------------------------------------------------------------------- naming

TEST(RawEngineDestinazione, CountsPastExistingAndReservedNames) {
  test::ScratchFolder dir;
  // Never created on disk: destination() has to work from the text of the path alone.
  const std::string src = dir.file("IMG_1.CR3");
  const std::string altra = dir.file("out");
  std::filesystem::create_directory(altra);
  auto tocca = [](const std::string& p) { std::ofstream(p) << "x"; };
  struct Caso {
    const char* nome;
    OutputFormat formato;
    // Full paths created before the call and removed after it.
    std::vector<std::string> suDisco;
    // Full paths already promised to other conversions, with no file behind them yet.
    std::set<std::string> riservati;
    bool cartella;
    std::string atteso;
  };
  const std::string d = dir.path() + "/", o = altra + "/";
  // Files and reservations share one count. In "both" the plain name is on disk and (2) is
  // reserved, so (3) is chosen. The count stops at the first free name: with the plain name and
  // (3) taken, (2) is the answer.
  const std::vector<Caso> casi = {
      {"nothing on disk", OutputFormat::jpeg, {}, {}, false, d + "IMG_1.jpg"},
      {"plain name exists", OutputFormat::jpeg, {d + "IMG_1.jpg"}, {}, false, d + "IMG_1 (2).jpg"},
      {"plain name reserved",
       OutputFormat::tiff16,
       {},
       {d + "IMG_1.tif"},
       false,
       d + "IMG_1 (2).tif"},
      {"both",
       OutputFormat::jpeg,
       {d + "IMG_1.jpg"},
       {d + "IMG_1 (2).jpg"},
       false,
       d + "IMG_1 (3).jpg"},
      {"gaps are filled",
       OutputFormat::dng,
       {d + "IMG_1.dng", d + "IMG_1 (3).dng"},
       {},
       false,
       d + "IMG_1 (2).dng"},
      {"other extension does not count",
       OutputFormat::heif,
       {d + "IMG_1.jpg"},
       {},
       false,
       d + "IMG_1.heic"},
      {"output folder", OutputFormat::jxl, {d + "IMG_1.jxl"}, {}, true, o + "IMG_1.jxl"},
      {"output folder, taken there",
       OutputFormat::jxl,
       {o + "IMG_1.jxl"},
       {o + "IMG_1 (2).jxl"},
       true,
       o + "IMG_1 (3).jxl"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    for (const auto& f : c.suDisco) tocca(f);
    ConversionSettings s;
    s.format = c.formato;
    // Left unset otherwise, which puts the result beside the source.
    if (c.cartella) s.outputFolder = altra;
    const std::string scelto = RawEngine::destination(src, s, c.riservati);
    EXPECT_EQ(scelto, c.atteso);
    EXPECT_FALSE(std::filesystem::exists(scelto));  // creates nothing
    // The cases share both folders, so each must start with none of the earlier names taken.
    for (const auto& f : c.suDisco) std::filesystem::remove(f);
  }
}

// A plain exists() follows the link and reports false because the target is missing. The name must
// still count as taken, or the output would be written through the link to wherever it points.
TEST(RawEngineDestinazione, ADanglingLinkTakesTheName) {
  test::ScratchFolder dir;
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("a.jpg"));
  ConversionSettings s;
  s.format = OutputFormat::jpeg;
  EXPECT_EQ(RawEngine::destination(dir.file("a.nef"), s), dir.file("a (2).jpg"));
}

TEST(RawEngineDestinazione, OutputFolderWithTrailingSlash) {
  test::ScratchFolder dir;
  ConversionSettings s;
  s.format = OutputFormat::dng;
  s.outputFolder = dir.path() + "/";
  // The paths are compared as text, so a doubled slash would fail. Only the last extension is
  // replaced: x.y.NEF becomes x.y.dng, not x.dng.
  EXPECT_EQ(RawEngine::destination("/somewhere/else/x.y.NEF", s), dir.file("x.y.dng"));
}

// ------------------------------------------------------------- context pool

TEST(RawEngineContesti, OneSoftwareContextNamedAfterTheProcessor) {
  auto& engine = RawEngine::shared();
  EXPECT_EQ(&engine, &RawEngine::shared());
  // Asserted, because element 0 is read next and would not exist in an empty list.
  ASSERT_EQ(engine.gpu().size(), 1u);
  EXPECT_FALSE(engine.gpu()[0].empty());
  const auto a = engine.contesto();
  const auto b = engine.contesto();
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);  // one context: every conversion gets it
  EXPECT_TRUE(a->software());
  EXPECT_EQ(a->device(), engine.gpu()[0]);
}

TEST(RawEngineContesti, ReleasingMemoryClearsTheCachesAndBuildsANewPool) {
  auto& engine = RawEngine::shared();
  const auto prima = engine.contesto();
  // The reference count shows who still holds the object: the lambda captures by reference and
  // adds nothing, while the pointer it returns shares ownership with this one.
  auto trasformazione = std::make_shared<int>(7);
  prima->transform("sRGB", [&] { return std::static_pointer_cast<void>(trasformazione); });
  // Needs a cache that was empty before, in an engine shared by the whole process.
  ASSERT_EQ(prima->cachedTransforms(), 1u);
  engine.liberaMemoria();
  EXPECT_EQ(prima->cachedTransforms(), 0u);
  EXPECT_EQ(trasformazione.use_count(), 1);  // only the test holds it now
  const auto dopo = engine.contesto();
  // prima is still alive, as the call on it after the release requires, so a different pointer
  // proves a different context and not a reused address.
  EXPECT_NE(dopo, prima);
  // Without a builder, transform() only looks the name up and gives null when it is absent.
  EXPECT_EQ(dopo->transform("sRGB"), nullptr);
}

}  // namespace
}  // namespace zafolvi
