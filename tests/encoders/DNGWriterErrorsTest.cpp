// Failures of the DNG writer: every one is saveFailed and leaves nothing at
// the destination (nor a temporary file beside it).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "encoders/ConversionError.h"
#include "encoders/DNGWriter.h"
#include "tests/encoders/DNGTestSupport.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

namespace fs = std::filesystem;

// Counts direct entries, subfolders and hidden files included, so a leftover temporary file shows
// up too.
std::size_t fileIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Passes only if f throws a ConversionError of kind saveFailed. Returning normally is a failure,
// and an exception of another type is not caught here, so GoogleTest reports it.
void attendeSaveFailed(const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.which(), ConversionError::saveFailed);
  }
}

// A valid 40 x 30 mosaic with its 20 x 15 RGB preview, which a test then spoils or writes as it
// is. p.anteprima is a view into the member anteprima, so a copied Input would still point at the
// vector of the first one.
struct Input {
  int w = 40, h = 30;
  std::vector<std::uint16_t> campioni = test::scena(40, 30, 1, 14, 1);
  std::vector<std::uint16_t> anteprima = test::scena(20, 15, 3, 16, 2);
  DNGWriter::Parametri p;
  Input() {
    DescrizioneSensore d;
    d.colorMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    d.versoSRGB = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    d.ritaglio = {0, 0, 40, 30};
    d.cfa = DescrizioneCFA{{0, 1, 1, 2}, {0, 0, 0, 0}, 16383};
    p.sensore = d;
    p.compression = DNGCompression::lossless;
    p.anteprima = DNGWriter::Anteprima{anteprima, 20, 15};
  }
};

// Each row spoils one aspect of a valid input, so a row that stops failing names the check that
// was lost.
TEST(DNGWriterErrors, BadInputFailsBeforeAnythingIsWritten) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nome;
    // Changes a fresh Input in place, just before the write.
    std::function<void(Input&)> guasta;
  };
  const Caso casi[] = {
      {"too few samples", [](Input& i) { i.campioni.pop_back(); }},
      {"too many samples", [](Input& i) { i.campioni.push_back(0); }},
      {"RGB count for a mosaic", [](Input& i) { i.campioni.resize(40 * 30 * 3); }},
      {"mosaic count for RGB", [](Input& i) { i.p.sensore->cfa.reset(); }},
      {"zero width", [](Input& i) { i.w = 0; }},
      {"negative height", [](Input& i) { i.h = -30; }},
      {"two neutral values",
       [](Input& i) {
         // Both values are valid by themselves; what is wrong is their count.
         i.p.asShotNeutral = {1, 1};
       }},
      {"zero neutral",
       [](Input& i) {
         i.p.asShotNeutral = {1, 0, 1};
       }},
      {"negative neutral",
       [](Input& i) {
         i.p.asShotNeutral = {1, 1, -1};
       }},
      {"NaN neutral",
       [=](Input& i) {
         i.p.asShotNeutral = {1, nan, 1};
       }},
      {"NaN fourth neutral",
       [=](Input& i) {
         i.p.asShotNeutral = {1, 1, 1, nan};
       }},
      {"NaN colour matrix", [=](Input& i) { i.p.sensore->colorMatrix[4] = nan; }},
      {"infinite sRGB matrix", [=](Input& i) { i.p.sensore->versoSRGB[0] = inf; }},
      {"NaN black", [=](Input& i) { i.p.sensore->cfa->nero[2] = nan; }},
      {"infinite white", [=](Input& i) { i.p.sensore->cfa->bianco = inf; }},
      {"pattern colour 3", [](Input& i) { i.p.sensore->cfa->pattern[1] = 3; }},
      {"NaN baseline exposure", [=](Input& i) { i.p.sensore->esposizioneBase = nan; }},
      {"NaN preview gain", [=](Input& i) { i.p.sensore->guadagnoAnteprima = nan; }},
      {"mosaic without preview image", [](Input& i) { i.p.anteprima.reset(); }},
      {"preview image too short",
       [](Input& i) { i.p.anteprima->dati = i.p.anteprima->dati.first(20 * 15 * 3 - 1); }},
      {"preview image of zero width", [](Input& i) { i.p.anteprima->w = 0; }},
      {"NaN quality", [=](Input& i) { i.p.quality = nan; }},
      {"NaN headroom", [=](Input& i) { i.p.margineLuci = nan; }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    test::ScratchFolder cartella;
    // Built anew for each case, so that damage does not add up and hide which change caused the
    // error.
    Input in;
    c.guasta(in);
    attendeSaveFailed(
        [&] { DNGWriter::write(in.campioni, in.w, in.h, in.p, cartella.file("x.dng")); });
    EXPECT_EQ(fileIn(cartella.path()), 0u);
  }
  // The unchanged input writes fine.
  test::ScratchFolder cartella;
  // The control: without it, a fault in Input itself would make all the cases above pass for the
  // wrong reason.
  Input in;
  DNGWriter::write(in.campioni, in.w, in.h, in.p, cartella.file("x.dng"));
  EXPECT_TRUE(fs::is_regular_file(cartella.file("x.dng")));
}

TEST(DNGWriterErrors, FailedTileEncodingLeavesNothing) {
  // A quality below 0 gives a JPEG XL distance libjxl refuses: every tile
  // fails, and so does the write, before the destination is created.
  test::ScratchFolder cartella;
  // No sensor description is set, so these samples are plain RGB and need no preview image from
  // the caller.
  const auto rgb = test::scena(30, 20, 3, 16, 1);
  DNGWriter::Parametri p;
  p.compression = DNGCompression::lossy;
  p.codifica = DNGCodifica::jxl;
  p.quality = -1;
  attendeSaveFailed([&] { DNGWriter::write(rgb, 30, 20, p, cartella.file("x.dng")); });
  EXPECT_EQ(fileIn(cartella.path()), 0u);
}

TEST(DNGWriterErrors, ExistingFileIsNeverReplaced) {
  test::ScratchFolder cartella;
  const std::string path = cartella.file("x.dng");
  { std::ofstream(path) << "keep"; }
  Input in;
  attendeSaveFailed([&] { DNGWriter::write(in.campioni, in.w, in.h, in.p, path); });
  // The old content must survive byte for byte, and the count of 1 below shows that no temporary
  // file stayed beside it.
  EXPECT_EQ(test::readFile(path), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(fileIn(cartella.path()), 1u);
}

TEST(DNGWriterErrors, MissingFolderOrFolderAsDestination) {
  test::ScratchFolder cartella;
  Input in;
  attendeSaveFailed(
      [&] { DNGWriter::write(in.campioni, in.w, in.h, in.p, cartella.file("missing/x.dng")); });
  fs::create_directory(cartella.file("dir"));
  attendeSaveFailed([&] { DNGWriter::write(in.campioni, in.w, in.h, in.p, cartella.file("dir")); });
  // The one entry is "dir" itself: the failed writes neither created the folder "missing" nor left
  // a temporary file.
  EXPECT_EQ(fileIn(cartella.path()), 1u);
  EXPECT_EQ(fileIn(cartella.file("dir")), 0u);
}

TEST(DNGWriterErrors, FullDiskLeavesNothingBehind) {
  // A file size limit stands in for a full disk: writes past it fail.
  test::ScratchFolder cartella;
  Input in;
  // Uncompressed, the samples alone take 40 x 30 x 2 = 2400 bytes, more than the first two limits.
  // The third needs the complete file, rendered previews included, to exceed 20000 bytes.
  in.p.compression = DNGCompression::none;
  rlimit vecchio{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error the writer can report.
  const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
  for (rlim_t limite : {rlim_t{100}, rlim_t{2000}, rlim_t{20000}}) {
    SCOPED_TRACE(limite);
    // Starts from the old limits so that the hard limit stays as it was; lowering that one could
    // not be undone without privileges.
    rlimit piccolo = vecchio;
    piccolo.rlim_cur = limite;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &piccolo), 0);
    // The result is kept in a flag and checked after the limit is restored. The limit holds for
    // the whole process, so a failure reported earlier could itself hit it when the test output
    // goes to a file.
    bool fallito = false;
    try {
      DNGWriter::write(in.campioni, in.w, in.h, in.p, cartella.file("x.dng"));
    } catch (const ConversionError& e) {
      fallito = e.which() == ConversionError::saveFailed;
    }
    setrlimit(RLIMIT_FSIZE, &vecchio);
    EXPECT_TRUE(fallito);
    EXPECT_EQ(fileIn(cartella.path()), 0u);
  }
  std::signal(SIGXFSZ, segnale);
}

}  // namespace
}  // namespace zafolvi
