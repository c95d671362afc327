/*
 * Exercises the mosaic denoiser through riduciCon, which hands a Mosaico and its parameters to
 * riduci and gets back an Esito holding the samples, the noise model, the subject share and the
 * method that ran. Synthetic input starts as clean levels from scena; conRumore adds seeded noise
 * and scales it to counts, so runs can be compared sample by sample. Real photos come in through
 * leggiRaw: binnato turns one into a near-clean reference for psnr, while rumorePiatto judges flat
 * areas when there is no reference. Some tests steer the denoiser with environment variables held
 * by scoped Ambiente objects, or with a process-wide foreground provider that has to be cleared
 * afterwards.
 */
#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Parallel.h"
#include "platform/Plane.h"
#include "platform/Saliency.h"
#include "processing/ZADenoise.h"
#include "processing/ZADenoiseInterno.h"
#include "processing/ZADenoiseRumore.h"
#include "tests/tools/Ambiente.h"
#include "tests/tools/TestData.h"

namespace zafolvi::ZADenoise {
namespace {

using test::Ambiente;

// Samples lie row by row, w * h of them. The entries of pattern and nero belong to the 2 x 2 cell
// at index row * 2 + column, so {0, 1, 1, 2} reads red, green / green, blue. With the default
// black and white, level 1.0 spans 65535 - 1024 = 64511 counts.
struct Mosaico {
  std::vector<std::uint16_t> cfa;
  int w = 0, h = 0;
  std::vector<std::uint8_t> pattern{0, 1, 1, 2};
  std::vector<double> nero{1024, 1024, 1024, 1024};
  double bianco = 65535;
  std::vector<double> neutro{0.5, 1, 0.7};
  std::vector<double> verso{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// Takes the mosaic as const, so a test can still compare the result with the samples it passed in.
Esito riduciCon(const Mosaico& m, const Parametri& p = {}, std::uint16_t orientamento = 1) {
  return riduci(m.cfa, m.w, m.h, m.pattern, m.nero, m.bianco, m.neutro, m.verso, orientamento, p);
}

// A smooth scene (ramps and a few soft shapes) in normalised levels.
float scena(int x, int y, int w, int h) {
  // Coordinates are fractions of the frame, so the scene keeps its shape at any size. The step of
  // 0.2 covers an ellipse whose radius is 0.2 of each side (0.04 squared back). At the centre the
  // level is 0.08 + 0.1 - 0.006 + 0.2, about 0.374.
  const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
  float v = 0.08f + 0.4f * fx * fy + 0.1f * std::sin(6 * fx) * std::cos(4 * fy);
  if ((fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f) < 0.04f) v += 0.2f;
  return v;
}

// Mosaic of normalised levels `pulito` with Poisson-Gaussian noise
// (variance buio + pendenza * level) added, in raw units of `m`.
Mosaico conRumore(const std::vector<float>& pulito, int w, int h, double pendenza, double buio,
                  unsigned seme) {
  Mosaico m;
  m.w = w;
  m.h = h;
  m.cfa.resize(pulito.size());
  // The generator is seeded by the caller, so the same seed and scene give the same mosaic again
  // within a build.
  std::mt19937_64 gen(seme);
  std::normal_distribution<double> normale;
  // One scale, taken from the first black level, serves the four cell positions; this holds
  // because a default Mosaico has equal blacks.
  const double scala = m.bianco - m.nero[0];
  for (std::size_t i = 0; i < pulito.size(); ++i) {
    // Worked case with slope 0.002 and floor 2e-5: level 0.5 has variance 0.00102, a deviation of
    // 0.032, or about 2060 counts. Negative levels count as zero in the variance, which keeps the
    // slope term from pulling the square root's argument below the floor.
    const double v =
        pulito[i] + normale(gen) * std::sqrt(buio + pendenza * std::max<double>(pulito[i], 0));
    // Rounding and clamping come before the cast, since converting a double outside the 16-bit
    // range to an integer is undefined.
    m.cfa[i] =
        static_cast<std::uint16_t>(std::clamp(std::round(m.nero[0] + v * scala), 0.0, 65535.0));
  }
  return m;
}

Mosaico sintetico(int w, int h, double pendenza = 0.002, double buio = 2e-5, unsigned seme = 1) {
  std::vector<float> pulito(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pulito[static_cast<std::size_t>(y) * w + x] = scena(x, y, w, h);
  return conRumore(pulito, w, h, pendenza, buio, seme);
}

TEST(ZADenoiseTest, UnsuitableInputComesBackUnchanged) {
  // Each case spoils a copy of this good mosaic or its parameters in one way, so a failure points
  // to a single cause.
  const Mosaico base = sintetico(128, 128);
  struct Caso {
    const char* nome;
    // Edits the copies in place; it may also replace the whole mosaic, as the two cases with a
    // side of 63 do.
    std::function<void(Mosaico&, Parametri&)> cambia;
  };
  const Caso casi[] = {
      {"63 wide", [](Mosaico& m, Parametri&) { m = sintetico(63, 400); }},
      {"63 high", [](Mosaico& m, Parametri&) { m = sintetico(400, 63); }},
      {"pattern of three",
       [](Mosaico& m, Parametri&) {
         m.pattern = {0, 1, 2};
       }},
      {"three black levels",
       [](Mosaico& m, Parametri&) {
         m.nero = {1024, 1024, 1024};
       }},
      {"red and blue not diagonal",
       [](Mosaico& m, Parametri&) {
         m.pattern = {0, 1, 2, 1};
       }},
      {"one green",
       [](Mosaico& m, Parametri&) {
         m.pattern = {0, 1, 2, 2};
       }},
      {"both strengths zero", [](Mosaico&, Parametri& p) { p.luminanza = p.crominanza = 0; }},
      // From a damaged file: none of these may stop the program.
      {"array too short", [](Mosaico& m, Parametri&) { m.cfa.pop_back(); }},
      {"array too long", [](Mosaico& m, Parametri&) { m.cfa.push_back(0); }},
      {"size overflow",
       [](Mosaico& m, Parametri&) {
         // The product is about 4.6e18, which does not fit in an int and is nowhere near the 16384
         // samples actually held.
         m.w = INT_MAX;
         m.h = INT_MAX;
       }},
      {"white at black", [](Mosaico& m, Parametri&) { m.bianco = 1024; }},
      {"white below black", [](Mosaico& m, Parametri&) { m.bianco = 100; }},
      {"white not a number", [](Mosaico& m, Parametri&) { m.bianco = NAN; }},
      {"black not finite", [](Mosaico& m, Parametri&) { m.nero[2] = INFINITY; }},
  };
  for (const auto& c : casi) {
    Mosaico m = base;
    Parametri p;
    c.cambia(m, p);
    const Esito e = riduciCon(m, p);
    // The comparison is with the edited mosaic, not with base, so an array of the wrong length
    // must also come back with that same length.
    EXPECT_EQ(e.cfa, m.cfa) << c.nome;
    // A refusal shows in the other fields too: a default noise model, no subject share and the
    // method nessuno.
    EXPECT_EQ(e.modello, ModelloRumore{}) << c.nome;
    EXPECT_FALSE(e.soggetto) << c.nome;
    EXPECT_EQ(e.metodo, Metodo::nessuno) << c.nome;
  }
}

TEST(ZADenoiseTest, ExtremeLevelsFromAFileDoNotStopTheProgram) {
  const Mosaico base = sintetico(256, 192);
  // 1024 + 1e-300 rounds to exactly 1024 in a double, so white equals black there. 1024.5 leaves a
  // range of half a count, and 1e300 squeezes the normalised levels to almost zero. Just the
  // sample count is checked, because the values mean little at such ranges.
  for (double bianco : {1024.0 + 1e-300, 1024.5, 1e300}) {
    Mosaico m = base;
    m.bianco = bianco;
    const Esito e = riduciCon(m);
    EXPECT_EQ(e.cfa.size(), m.cfa.size()) << bianco;
  }
  Mosaico negativo = base;
  // One position gets a hugely negative black while the others sit at zero, so the four planes
  // have very different ranges.
  negativo.nero = {-1e9, 0, 0, 0};
  EXPECT_EQ(riduciCon(negativo).cfa.size(), base.cfa.size());
}

TEST(ZADenoiseTest, NegligibleNoiseComesBackUnchanged) {
  Mosaico m;
  m.w = m.h = 128;
  // A constant mosaic varies nowhere, so there is no noise to model, and the outcome must look the
  // same as for unsuitable input.
  m.cfa.assign(128 * 128, 20000);
  const Esito e = riduciCon(m);
  EXPECT_EQ(e.cfa, m.cfa);
  EXPECT_EQ(e.modello, ModelloRumore{});
  EXPECT_EQ(e.metodo, Metodo::nessuno);
}

TEST(ZADenoiseTest, OddEdgesAndClippedHighlightsKeepTheirValues) {
  // Both sides are odd, so column 512 and row 384 belong to no complete 2 x 2 cell.
  const int w = 513, h = 385;
  Mosaico m = sintetico(w, h);
  // Clipped samples in the middle.
  const auto K = static_cast<std::uint16_t>(m.bianco * 0.999);
  // K is 65535 * 0.999 cut to 65469. Samples alternate between 65469 and 65470, so both the
  // threshold itself and a value above it are covered.
  for (int y = 70; y < 80; ++y)
    for (int x = 90; x < 110; ++x) m.cfa[static_cast<std::size_t>(y) * w + x] = K + (x % 3 == 0);
  const Esito e = riduciCon(m);
  ASSERT_EQ(e.metodo, Metodo::classico);
  ASSERT_EQ(e.cfa.size(), m.cfa.size());
  int cambiati = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      // These samples must match bit for bit: the leftover column and row, and whatever reaches
      // the clipping threshold, including samples that noise pushed there.
      if (x == w - 1 || y == h - 1 || m.cfa[i] >= K) {
        ASSERT_EQ(e.cfa[i], m.cfa[i]) << x << " " << y;
      }
      cambiati += e.cfa[i] != m.cfa[i];
    }
  // Without this count, a denoiser that returned its input untouched would satisfy the loop above.
  // More than 98752 of the 197505 samples have to change.
  EXPECT_GT(cambiati, w * h / 2);
}

TEST(ZADenoiseTest, FullStrengthWithoutDetailWritesBackTheDenoisedPlanes) {
  const int w = 380, h = 300;  // below the size of the border search
  const Mosaico m = sintetico(w, h);
  // Luminance and chroma at 1 with detail at 0 leave nothing of the input to blend back. The
  // output can then be rebuilt below from the internal steps alone and compared exactly.
  const Parametri p{1, 1, 0, Metodo::classico};
  const Esito e = riduciCon(m, p);
  ASSERT_EQ(e.metodo, Metodo::classico);
  EXPECT_FALSE(e.soggetto);

  const int pw = w / 2, ph = h / 2;
  // The scale is narrowed to float, and the planes below are computed in float, because the final
  // comparison is exact: another precision or order of operations could move a sample by one
  // count.
  const float s = static_cast<float>(1.0 / (m.bianco - 1024));
  std::array<platform::Plane, 4> ingresso;
  // Plane k gathers the samples at row k / 2 and column k % 2 of each cell, so k = 2 takes odd
  // rows and even columns. Four half-size planes result, and the same index formula writes them
  // back.
  for (int k = 0; k < 4; ++k) {
    platform::Plane piano(pw, ph);
    for (int a = 0; a < ph; ++a)
      for (int j = 0; j < pw; ++j)
        piano[a * pw + j] =
            s * (static_cast<float>(
                     m.cfa[static_cast<std::size_t>(2 * a + k / 2) * w + 2 * j + k % 2]) -
                 1024.0f);
    ingresso[static_cast<std::size_t>(k)] = std::move(piano);
  }
  // as_const picks the read-only form of the views; ingresso has to stay alive as long as they are
  // used.
  const PianiLetti in = viste(std::as_const(ingresso));
  ModelloRumore modello = stimaRumore(in);
  // Rounding to whole counts alone has a variance of 1/12 count squared, here 1 / (12 * 64511 *
  // 64511), about 2e-11 in normalised levels. The estimate is raised to at least that, and the
  // raised model is the one the denoiser reports and uses.
  modello.buio = std::max(modello.buio, 1.0 / (12.0 * (m.bianco - 1024) * (m.bianco - 1024)));
  EXPECT_EQ(e.modello, modello);
  std::array<platform::Plane, 4> uscita = {platform::Plane(pw, ph), platform::Plane(pw, ph),
                                           platform::Plane(pw, ph), platform::Plane(pw, ph)};
  // classico has to run first: it fills uscita, which rendiMedia then adjusts against the input
  // planes.
  classico(in, viste(uscita), modello);
  rendiMedia(in, viste(uscita));
  const float scala = static_cast<float>(m.bianco - 1024.0);
  for (int k = 0; k < 4; ++k)
    for (int a = 0; a < ph; ++a)
      for (int j = 0; j < pw; ++j) {
        // Back to counts in the order that the input was normalised, reversed: scale, add black,
        // round, then clamp before the narrowing cast.
        const float v = std::clamp(
            std::round(1024.0f + scala * uscita[static_cast<std::size_t>(k)][a * pw + j]), 0.0f,
            65535.0f);
        ASSERT_EQ(e.cfa[static_cast<std::size_t>(2 * a + k / 2) * w + 2 * j + k % 2],
                  static_cast<std::uint16_t>(v))
            << k << " " << a << " " << j;
      }
}

// Mirror images of an RGGB mosaic are the other three Bayer cells; the planes
// are the same, so the results must be the same mirror images.
TEST(ZADenoiseTest, EveryBayerCellGivesTheMirroredResult) {
  // Even sides keep the mirrored cells aligned. Flipping x sends column 0 to 239, an odd column,
  // so the red sample moves to the right of its cell and {0, 1, 1, 2} becomes {1, 0, 2, 1}.
  const int w = 240, h = 180;
  // The subject mask is switched off, so the comparison rests on the denoiser alone and not on how
  // a mask responds to a mirrored picture.
  Ambiente senza("ZAFOLVI_SENZA_MASCHERA", "");
  const Mosaico rggb = sintetico(w, h);
  const Esito base = riduciCon(rggb);
  struct Caso {
    std::vector<std::uint8_t> pattern;
    bool mx, my;
  };
  const Caso casi[] = {
      {{1, 0, 2, 1}, true, false}, {{1, 2, 0, 1}, false, true}, {{2, 1, 1, 0}, true, true}};
  for (const auto& c : casi) {
    Mosaico m = rggb;
    m.pattern = c.pattern;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        m.cfa[static_cast<std::size_t>(y) * w + x] =
            rggb.cfa[static_cast<std::size_t>(c.my ? h - 1 - y : y) * w + (c.mx ? w - 1 - x : x)];
    const Esito e = riduciCon(m);
    // Exact equality means the noise estimate may not depend on the direction in which the planes
    // are read.
    EXPECT_EQ(e.modello, base.modello);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(
            e.cfa[static_cast<std::size_t>(y) * w + x],
            base.cfa[static_cast<std::size_t>(c.my ? h - 1 - y : y) * w + (c.mx ? w - 1 - x : x)])
            << x << " " << y;
  }
}

TEST(ZADenoiseTest, FilledBordersAreFoundMirroredAndLeftAlone) {
  const int w = 400, h = 400, pw = w / 2, ph = h / 2;
  // The copy below takes column 10 for even x and 11 for odd x, so each sample repeats a neighbour
  // of its own colour.
  Mosaico m = sintetico(w, h);
  // Plane columns 0...4 repeat plane column 5: mosaic columns 0...9.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 10; ++x)
      m.cfa[static_cast<std::size_t>(y) * w + x] =
          m.cfa[static_cast<std::size_t>(y) * w + 10 + x % 2];
  std::array<platform::Plane, 4> piani;
  for (int k = 0; k < 4; ++k) {
    // The black level stays in, as copied columns remain equal under any common scaling.
    platform::Plane p(pw, ph);
    for (int a = 0; a < ph; ++a)
      for (int j = 0; j < pw; ++j)
        p[a * pw + j] =
            m.cfa[static_cast<std::size_t>(2 * a + k / 2) * w + 2 * j + k % 2] / 65535.0f;
    piani[static_cast<std::size_t>(k)] = std::move(p);
  }
  // Plain pointers into the four planes, kept so that the changes made through the views below can
  // be read and the planes edited again.
  float* const p[4] = {piani[0].data(), piani[1].data(), piani[2].data(), piani[3].data()};
  const Bordi bordi = rilevaBordi(viste(std::as_const(piani)));
  // The first field counts plane columns on the left: 5 of them, or 10 mosaic columns.
  EXPECT_EQ(bordi, (Bordi{5, 0, 0, 0}));
  riempiBordi(viste(piani), bordi);
  // The fill reflects about plane column 5, the first real one: column 0 takes the value of 10,
  // column 4 that of 6.
  for (int a = 0; a < ph; ++a)
    for (int j = 0; j < 5; ++j) ASSERT_EQ(p[0][a * pw + j], p[0][a * pw + 10 - j]);

  testing::internal::CaptureStdout();
  Esito e;
  {
    // The inner scope ends the setting before the captured text is read, so later calls print no
    // diagnostics on its account.
    Ambiente diagnosi("ZAFOLVI_DIAGNOSI", "");
    e = riduciCon(m);
  }
  const std::string uscita = testing::internal::GetCapturedStdout();
  EXPECT_NE(uscita.find("ZADenoise: riempimento ai bordi (campioni dei piani) (5, 0, 0, 0)\n"),
            std::string::npos)
      << uscita;
  // The mirrored values serve the calculation alone; the filled samples must reach the output as
  // they came in.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(e.cfa[static_cast<std::size_t>(y) * w + x],
                m.cfa[static_cast<std::size_t>(y) * w + x]);

  // A band of 33 lines is image content: nothing is filled.
  for (int y = 0; y < ph; ++y)
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 33; ++j) p[k][y * pw + j] = p[k][y * pw + 33];
  EXPECT_EQ(rilevaBordi(viste(std::as_const(piani))), Bordi{});

  // Below 386 samples a side the search does not run.
  Mosaico piccolo = sintetico(384, 400);
  // The same ten copied columns as before, but in a frame 384 wide and 400 high: one short side is
  // enough to skip the search.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 10; ++x)
      piccolo.cfa[static_cast<std::size_t>(y) * 384 + x] =
          piccolo.cfa[static_cast<std::size_t>(y) * 384 + 10 + x % 2];
  const Esito ep = riduciCon(piccolo);
  // Since no border is looked for, the copied columns are denoised like the rest of the picture,
  // and at least one of their samples must change.
  int cambiati = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 10; ++x)
      cambiati += ep.cfa[static_cast<std::size_t>(y) * 384 + x] !=
                  piccolo.cfa[static_cast<std::size_t>(y) * 384 + x];
  EXPECT_GT(cambiati, 0);
}

TEST(ZADenoiseTest, MethodChoiceWithoutTheNetwork) {
  const Mosaico m = sintetico(512, 384);
  // Asking for rete still ends in classico here, and Esito.metodo tells what ran, not what was
  // asked for.
  for (Metodo metodo : {Metodo::classico, Metodo::rete}) {
    const Esito e = riduciCon(m, Parametri{0.9, 1.0, 0.4, metodo});
    EXPECT_EQ(e.metodo, Metodo::classico);
  }
}

TEST(ZADenoiseTest, SubjectMaskIsMadeOnlyWhenDetailIsProtected) {
  // Stands in for the platform's subject detection: the upper half of the image is marked 1 and
  // the rest 0, in a map of the same size as the image it is given.
  platform::setForegroundProvider([](const platform::SaliencyImage& img) {
    platform::SaliencyMap s{
        img.width, img.height,
        std::vector<float>(static_cast<std::size_t>(img.width) * img.height, 0.0f)};
    for (int y = 0; y < img.height / 2; ++y)
      for (int x = 0; x < img.width; ++x) s.values[static_cast<std::size_t>(y) * img.width + x] = 1;
    return s;
  });
  const Mosaico m = sintetico(256, 200);
  const Esito con = riduciCon(m);
  ASSERT_TRUE(con.soggetto);
  // The reported value is the share of the frame that the mask covers, here half.
  EXPECT_NEAR(*con.soggetto, 0.5, 0.01);
  // With detail at 0 there is nothing for a mask to protect, so none is made although a provider
  // is set.
  EXPECT_FALSE(riduciCon(m, Parametri{0.9, 1.0, 0.0, Metodo::rete}).soggetto);
  {
    Ambiente senza("ZAFOLVI_SENZA_MASCHERA", "");
    EXPECT_FALSE(riduciCon(m).soggetto);
  }
  // The provider is shared by the whole process; left in place, it would give its mask to the
  // tests that follow.
  platform::setForegroundProvider({});
}

TEST(ZADenoiseTest, SyntheticNoiseSwitch) {
  const Mosaico m = sintetico(512, 384, 0.0005, 1e-5);
  const Esito senza = riduciCon(m);
  // Zero, negative numbers and text that is no number must leave the output identical to a run
  // without the variable.
  for (const char* valore : {"0", "-1", "abc", ""}) {
    Ambiente rumore("ZAFOLVI_AGGIUNGI_RUMORE", valore);
    EXPECT_EQ(riduciCon(m).cfa, senza.cfa) << valore;
  }
  Ambiente rumore("ZAFOLVI_AGGIUNGI_RUMORE", "0.004");
  // Two runs must agree exactly, so the added noise has to be repeatable and not drawn from a
  // changing seed.
  const Esito uno = riduciCon(m), due = riduciCon(m);
  EXPECT_EQ(uno.cfa, due.cfa);
  EXPECT_NE(uno.cfa, senza.cfa);
  // The scene starts with a slope of 0.0005 and 0.004 is added. Asking for a rise above 0.003
  // leaves room for the error of the estimate.
  EXPECT_GT(uno.modello.pendenza, senza.modello.pendenza + 0.003);
}

TEST(ZADenoiseTest, SameResultWithOneThreadOrAll) {
  // Marks the central half of each side, a quarter of the area, so that the run also goes through
  // the mask path.
  platform::setForegroundProvider([](const platform::SaliencyImage& img) {
    platform::SaliencyMap s{
        img.width, img.height,
        std::vector<float>(static_cast<std::size_t>(img.width) * img.height, 0.0f)};
    for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
      for (int x = img.width / 4; x < img.width * 3 / 4; ++x)
        s.values[static_cast<std::size_t>(y) * img.width + x] = 1;
    return s;
  });
  const Mosaico m = sintetico(900, 700);
  Esito uno, tutti;
  // One run on a single thread and one on as many as the platform offers. The comparisons are
  // exact, so a sum whose rounding depends on how the work is split would fail here.
  platform::withThreadLimit(1, [&] { uno = riduciCon(m); });
  platform::withThreadLimit(platform::parallelism(), [&] { tutti = riduciCon(m); });
  // Cleared ahead of the ASSERT below, which leaves the test at once when it fails.
  platform::setForegroundProvider({});
  ASSERT_TRUE(uno.soggetto);
  EXPECT_EQ(uno.soggetto, tutti.soggetto);
  EXPECT_EQ(uno.modello, tutti.modello);
  EXPECT_EQ(uno.cfa, tutti.cfa);
}

// Reads raw bytes without skipping white space. A file that cannot be opened gives an empty
// vector, so a missing dump shows up as a mismatch.
std::vector<std::uint8_t> leggiFile(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(ZADenoiseTest, DumpsGoOnlyIntoTheFolderGiven) {
  const Mosaico m = sintetico(512, 384);
  test::ScratchFolder cartella;
  // An older dump is replaced.
  { std::ofstream(cartella.file("parametri.txt")) << "vecchio"; }
  Esito e;
  {
    // Both variables name the same folder: one asks for the samples and parameters, the other for
    // the detail map.
    Ambiente scarica("ZAFOLVI_SCARICA", cartella.path().c_str());
    Ambiente mappa("ZAFOLVI_MAPPA", cartella.path().c_str());
    e = riduciCon(m);
  }
  std::vector<std::string> nomi;
  for (const auto& voce : std::filesystem::directory_iterator(cartella.path()))
    nomi.push_back(voce.path().filename().string());
  // Directory order is unspecified, so the names are sorted before they are compared.
  std::sort(nomi.begin(), nomi.end());
  EXPECT_EQ(nomi, (std::vector<std::string>{"definizione.png", "ingresso.u16", "parametri.txt",
                                            "uscita.u16"}));

  // Spells out the byte order expected in the dumps, low byte first: 1024 is 0x0400 and becomes 00
  // 04.
  auto comeByte = [](const std::vector<std::uint16_t>& v) {
    std::vector<std::uint8_t> b;
    for (auto x : v) {
      b.push_back(static_cast<std::uint8_t>(x & 0xFF));
      b.push_back(static_cast<std::uint8_t>(x >> 8));
    }
    return b;
  };
  EXPECT_EQ(leggiFile(cartella.file("ingresso.u16")), comeByte(m.cfa));
  EXPECT_EQ(leggiFile(cartella.file("uscita.u16")), comeByte(e.cfa));
  std::ifstream testo(cartella.file("parametri.txt"));
  std::vector<std::string> righe;
  for (std::string r; std::getline(testo, r);) righe.push_back(r);
  // An ASSERT, because the lines below index righe directly.
  ASSERT_EQ(righe.size(), 12u);
  EXPECT_EQ(righe[0], "larghezza 512");
  EXPECT_EQ(righe[1], "altezza 384");
  EXPECT_EQ(righe[2], "pattern 0 1 1 2");
  EXPECT_EQ(righe[3], "nero 1024.0 1024.0 1024.0 1024.0");
  EXPECT_EQ(righe[4], "bianco 65535.0");
  EXPECT_EQ(righe[5], "neutro 0.5 1.0 0.7");
  EXPECT_EQ(righe[6], "luminanza 0.9");
  EXPECT_EQ(righe[7], "crominanza 1.0");
  EXPECT_EQ(righe[8], "dettaglio 0.4");
  EXPECT_EQ(righe[9], "metodo classico");
  // substr(9) skips "pendenza " and substr(5) below skips "buio ". Exact equality requires enough
  // digits in the text to read back the same double.
  EXPECT_EQ(std::stod(righe[10].substr(9)), e.modello.pendenza);
  EXPECT_EQ(std::stod(righe[11].substr(5)), e.modello.buio);

  // A folder that does not exist, or a file in place of a folder: nothing
  // is written anywhere, nothing is created.
  test::ScratchFolder altra;
  const std::string manca = altra.file("manca");
  const std::string file = altra.file("file");
  { std::ofstream(file) << "x"; }
  for (const std::string& dove : {manca, file, std::string()}) {
    Ambiente scarica("ZAFOLVI_SCARICA", dove.c_str());
    Ambiente mappa("ZAFOLVI_MAPPA", dove.c_str());
    // A dump that cannot be written must not disturb the denoising: the samples stay the same.
    EXPECT_EQ(riduciCon(m).cfa, e.cfa);
  }
  nomi.clear();
  for (const auto& voce : std::filesystem::directory_iterator(altra.path()))
    nomi.push_back(voce.path().filename().string());
  // Just the file made by the test is left, so the missing folder was not created, and the check
  // below shows that its one byte was not overwritten.
  EXPECT_EQ(nomi, std::vector<std::string>{"file"});
  EXPECT_EQ(leggiFile(file), (std::vector<std::uint8_t>{'x'}));
}

TEST(ZADenoiseTest, MapIsSavedOnlyWhenDetailIsProtected) {
  const Mosaico m = sintetico(512, 384);
  test::ScratchFolder cartella;
  Ambiente mappa("ZAFOLVI_MAPPA", cartella.path().c_str());
  // Detail at 0 means no detail map is computed, so the folder stays empty although the variable
  // is set.
  riduciCon(m, Parametri{0.9, 1.0, 0.0, Metodo::classico});
  EXPECT_TRUE(std::filesystem::is_empty(cartella.path()));
  testing::internal::CaptureStdout();
  {
    Ambiente diagnosi("ZAFOLVI_DIAGNOSI", "1");
    // The default parameters do protect detail, so this run both prints the line on the map's
    // percentiles and saves the picture.
    riduciCon(m);
  }
  const std::string uscita = testing::internal::GetCapturedStdout();
  EXPECT_NE(uscita.find("ZADenoise: definizione (in multipli del rumore) 50° "), std::string::npos)
      << uscita;
  EXPECT_TRUE(std::filesystem::exists(cartella.file("definizione.png")));
}

// ---- Real photos -------------------------------------------------------

// The visible Bayer mosaic of a RAW file, as LibRaw unpacks it.
std::optional<Mosaico> leggiRaw(const std::string& percorso) {
  // From here on the handle must be closed whatever happens, which is why failures fall through to
  // the single exit with an empty result.
  libraw_data_t* lr = libraw_init(0);
  if (!lr) return std::nullopt;
  std::optional<Mosaico> esito;
  // The order matters: unpacking needs an open file, and raw_image is set only after unpacking,
  // and then only for single-channel data. Filter values below 1000 are LibRaw's codes for layouts
  // other than a repeating Bayer cell.
  if (libraw_open_file(lr, percorso.c_str()) == 0 && libraw_unpack(lr) == 0 &&
      lr->rawdata.raw_image && lr->idata.filters >= 1000) {
    Mosaico m;
    const auto& s = lr->sizes;
    // Clearing the lowest bit makes the side even, 3041 becoming 3040, so the mosaic holds
    // complete cells.
    m.w = s.width & ~1;
    m.h = s.height & ~1;
    m.cfa.resize(static_cast<std::size_t>(m.w) * m.h);
    // raw_pitch counts bytes and a sample takes two, hence the halving; rows include the margins
    // that the copy below steps over.
    const int passo = s.raw_pitch / 2;
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        m.cfa[static_cast<std::size_t>(y) * m.w + x] =
            lr->rawdata
                .raw_image[static_cast<std::size_t>(y + s.top_margin) * passo + x + s.left_margin];
    for (int i = 0; i < 4; ++i) {
      // LibRaw may number the second green 3. It is folded into 1 for the pattern, while the black
      // level is looked up with the unfolded number, so each green keeps its own.
      const int c = libraw_COLOR(lr, i / 2, i % 2);
      m.pattern[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c == 3 ? 1 : c);
      m.nero[static_cast<std::size_t>(i)] = lr->color.black + lr->color.cblack[c];
    }
    m.bianco = lr->color.maximum;
    esito = m;
  }
  libraw_close(lr);
  return esito;
}

// Each position of the 2 x 2 cell averaged over 2 x 2 cells: a mosaic of half
// the size with a quarter of the noise, taken as clean. In normalised levels.
std::vector<float> binnato(const Mosaico& m, int* w, int* h) {
  *w = (m.w / 4) * 2;
  *h = (m.h / 4) * 2;
  // Going through quarters keeps the sides even and drops an incomplete group: a width of 10 gives
  // 4.
  std::vector<float> v(static_cast<std::size_t>(*w) * *h);
  for (int y = 0; y < *h; ++y)
    for (int x = 0; x < *w; ++x) {
      // For x = 3 the position in the cell is px = 1 and the source group is cx = 1, so columns 5
      // and 7 are averaged, both of the same colour.
      const int py = y % 2, px = x % 2;
      const int cy = y / 2, cx = x / 2;
      double s = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          s += m.cfa[static_cast<std::size_t>((2 * cy + dy) * 2 + py) * m.w + (2 * cx + dx) * 2 +
                     px];
      // Black differs by position, so it is subtracted after averaging, with the entry for this
      // place in the cell.
      const double nero = m.nero[static_cast<std::size_t>(py * 2 + px)];
      v[static_cast<std::size_t>(y) * *w + x] =
          static_cast<float>((s / 4 - nero) / (m.bianco - nero));
    }
  return v;
}

// Peak signal is level 1, so the ratio reduces to the mean squared error: 0.001 gives 30 dB.
// Identical input gives infinity. pulito must hold at least as many levels as cfa has samples, and
// cfa must not be empty.
double psnr(const std::vector<std::uint16_t>& cfa, const std::vector<float>& pulito, double nero,
            double bianco) {
  double e = 0;
  for (std::size_t i = 0; i < cfa.size(); ++i) {
    const double d = (cfa[i] - nero) / (bianco - nero) - pulito[i];
    e += d * d;
  }
  return -10 * std::log10(e / static_cast<double>(cfa.size()));
}

const char* const kFileBayer[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                                  "canon-eos-kiss-x4.dng"};

TEST(ZADenoiseTest, RaisesPsnrOfNoisyVersionsOfRealPhotos) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-d30.crw");
  const auto raw = leggiRaw(test::sample("canon-eos-d30.crw"));
  ASSERT_TRUE(raw);
  int w = 0, h = 0;
  const std::vector<float> pulito = binnato(*raw, &w, &h);
  Ambiente senza("ZAFOLVI_SENZA_MASCHERA", "");  // the figures do not hang on the saliency method
  struct Caso {
    Parametri p;
    // The upper bound matters as well: a gain above the band also means the behaviour has changed.
    double minimo, massimo;  // PSNR gain in dB
  };
  // Measured gains, pinned in a band of 1 dB.
  const Caso casi[] = {{{0.9, 1.0, 0.4, Metodo::rete}, 5.5, 6.5},
                       {{1.0, 1.0, 0.0, Metodo::classico}, 4.7, 5.7},
                       {{0.5, 0.5, 0.4, Metodo::classico}, 3.6, 4.6},
                       {{0.0, 1.0, 0.0, Metodo::classico}, 2.9, 3.9}};
  // The noise is added on a default Mosaico, so black is 1024 and white 65535 whatever the camera
  // used, and psnr below is given those same figures.
  const Mosaico rumoroso = conRumore(pulito, w, h, 0.002, 2e-5, 77);
  const double prima = psnr(rumoroso.cfa, pulito, 1024, rumoroso.bianco);
  for (const auto& c : casi) {
    Mosaico m = rumoroso;
    // Averaging kept each colour at its place in the cell, so the photo's own pattern still
    // applies.
    m.pattern = raw->pattern;
    const Esito e = riduciCon(m, c.p);
    ASSERT_EQ(e.metodo, Metodo::classico);
    const double guadagno = psnr(e.cfa, pulito, 1024, rumoroso.bianco) - prima;
    std::printf("lum %.1f crom %.1f det %.1f: %.2f dB -> +%.2f dB\n", c.p.luminanza, c.p.crominanza,
                c.p.dettaglio, prima, guadagno);
    EXPECT_GE(guadagno, c.minimo);
    EXPECT_LE(guadagno, c.massimo);
  }
  Mosaico m = rumoroso;
  m.pattern = raw->pattern;
  // With both strengths at zero a detail setting of 0.4 has no effect, and the samples come back
  // as they were.
  EXPECT_EQ(riduciCon(m, Parametri{0, 0, 0.4, Metodo::classico}).cfa, rumoroso.cfa);
}

// Mean block statistic (second differences within each colour) of the
// flattest quarter of the blocks of `riferimento`, measured on `cfa`.
double rumorePiatto(const std::vector<std::uint16_t>& cfa,
                    const std::vector<std::uint16_t>& riferimento, int w, int h) {
  // Sums squared mixed differences over 14 x 14 samples. Steps of 2 stay within one colour and
  // reach index 15 at most, inside the 16 x 16 block. A linear ramp cancels out; for independent
  // noise of variance v the factor 0.5 turns 4v into v, so the block sums to about 196v.
  auto blocco = [&](const std::vector<std::uint16_t>& v, int bx, int by) {
    double s = 0;
    for (int y = by; y < by + 14; ++y)
      for (int x = bx; x < bx + 14; ++x) {
        auto a = [&](int yy, int xx) {
          return static_cast<double>(v[static_cast<std::size_t>(yy) * w + xx]);
        };
        const double d = (a(y, x) - a(y, x + 2) - a(y + 2, x) + a(y + 2, x + 2)) * 0.5;
        s += d * d;
      }
    return s;
  };
  // Pairs the reference statistic with the one measured on cfa; sorting then ranks the blocks by
  // the reference, so the same flat areas are compared before and after denoising.
  std::vector<std::pair<double, double>> blocchi;
  for (int by = 0; by + 16 <= h; by += 16)
    for (int bx = 0; bx + 16 <= w; bx += 16)
      blocchi.emplace_back(blocco(riferimento, bx, by), blocco(cfa, bx, by));
  std::sort(blocchi.begin(), blocchi.end());
  double s = 0;
  // Needs at least four whole blocks; with fewer, the quarter is zero and the mean has no divisor.
  const std::size_t quarto = blocchi.size() / 4;
  for (std::size_t i = 0; i < quarto; ++i) s += blocchi[i].second;
  return s / static_cast<double>(quarto);
}

TEST(ZADenoiseTest, RealBayerFilesComeOutSmootherAtTheDefaults) {
  for (const char* nome : kFileBayer) {
    ZAFOLVI_REQUIRE_SAMPLE(nome);
    const auto m = leggiRaw(test::sample(nome));
    ASSERT_TRUE(m) << nome;
    const Esito e = riduciCon(*m);
    ASSERT_EQ(e.cfa.size(), m->cfa.size()) << nome;
    ASSERT_EQ(e.metodo, Metodo::classico) << nome;
    EXPECT_GT(e.modello.pendenza + e.modello.buio, 0) << nome;
    // The noisy file is its own reference here, and also the reference for the denoised samples
    // below, so both figures cover the same blocks.
    const double prima = rumorePiatto(m->cfa, m->cfa, m->w, m->h);
    const double dopo = rumorePiatto(e.cfa, m->cfa, m->w, m->h);
    std::printf("%s: flat-area detail %.3g -> %.3g (%.0f %%)\n", nome, prima, dopo,
                100 * dopo / prima);
    EXPECT_LT(dopo, 0.5 * prima) << nome;  // at least halved
  }
}

}  // namespace
}  // namespace zafolvi::ZADenoise
