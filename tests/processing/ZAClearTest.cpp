/*
 * Develops small synthetic mosaics and checks the result against the image each was sampled from,
 * or against a level known in advance. A scene is built as an RGB image in doubles, sampled
 * through a Bayer tile by test::mosaicoDa, developed through the sviluppa wrapper and compared in
 * 16-bit camera colours. The tests keep their data local; only the diagnostic one touches
 * process-wide state, an environment variable and the standard output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "platform/Parallel.h"
#include "processing/ZAClear.h"
#include "tests/tools/MosaicFixtures.h"

namespace zafolvi {
namespace {

using test::ImmagineRGB;
using test::Mosaico;

// Takes size, levels and neutral from the mosaic itself. A test that needs them to disagree has to
// call ZAClear::demosaicizza directly, as the unsuitable-input cases do.
std::optional<std::vector<std::uint16_t>> sviluppa(const Mosaico& m,
                                                   const ParametriZAclear& par = {}) {
  return ZAClear::demosaicizza(m.cfa, m.w, m.h, m.pattern, m.nero, m.bianco, m.neutro, par);
}

ImmagineRGB piatta(int w, int h, double r, double g, double b) {
  ImmagineRGB img{w, h, {}};
  img.rgb.resize(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < img.rgb.size(); i += 3) {
    img.rgb[i] = r;
    img.rgb[i + 1] = g;
    img.rgb[i + 2] = b;
  }
  return img;
}

// Gentle gradients and waves, well below the mosaic's sampling limit.
ImmagineRGB liscia(int w, int h) {
  ImmagineRGB img{w, h, {}};
  img.rgb.resize(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
      // The terms keep red within 0.10 to 0.50, green within 0.23 to 0.57 and blue within 0.10 to
      // 0.35, so no site clips and any error comes from the development.
      img.at(y, x, 0) = 0.25 + 0.15 * std::sin(x / 11.0) * std::cos(y / 13.0) + 0.1 * u;
      img.at(y, x, 1) = 0.35 + 0.12 * std::cos(x / 9.0 + y / 15.0) + 0.1 * v;
      img.at(y, x, 2) = 0.20 + 0.10 * std::sin((x + y) / 12.0) + 0.05 * u * v;
    }
  return img;
}

// Texture and Poisson-like grain: exercises every stage, colour smoothing
// included.
Mosaico rumoroso(int w, int h, double grana, unsigned seme) {
  ImmagineRGB img = liscia(w, h);
  std::mt19937 gen(seme);
  std::normal_distribution<double> n(0, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        double& v = img.at(y, x, c);
        // Squares of 8 pixels alternate: x = 0 to 7 in the top row is untouched, x = 8 to 15 drops
        // to 60 %. The grain comes after, so it follows the darkened level.
        if ((x / 8 + y / 8) % 2) v *= 0.6;  // hard edges
        // The variance is proportional to the level: with grana 0.004 and v = 0.25 the deviation
        // is sqrt(0.001), about 0.032. The max keeps the root's argument from going negative.
        v += n(gen) * std::sqrt(grana * std::max(v, 0.0));
      }
  return test::mosaicoDa(img, test::kRGGB, 256, 16383);
}

// Walks the length of a, so b must be at least as long. Two empty vectors give 0, which would
// satisfy any upper limit; check the size or the margin before relying on it.
int massimoScarto(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
  int m = 0;
  for (std::size_t i = 0; i < a.size(); ++i) m = std::max(m, std::abs(int(a[i]) - int(b[i])));
  return m;
}

// The RGB samples of an image without `margine` pixels at every edge.
std::vector<std::uint16_t> ritaglia(const std::vector<std::uint16_t>& rgb, int w, int h,
                                    int margine) {
  // Keeps the row order, so two crops with the same margin line up sample by sample. A 64 x 48
  // image cut by 4 leaves 56 x 40 pixels, 6720 samples; a margin of half a side or more leaves
  // nothing.
  std::vector<std::uint16_t> out;
  for (int y = margine; y < h - margine; ++y)
    for (int x = margine; x < w - margine; ++x)
      for (int c = 0; c < 3; ++c) out.push_back(rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c]);
  return out;
}

TEST(ZAClearTest, FlatGreyStaysFlatInCameraColours) {
  // Camera grey under neutral (2, 1, 1.5): red twice and blue 1.5 times green.
  const double L = 0.2;
  for (bool dettaglio : {false, true}) {
    // Divided by the neutral, 0.4, 0.2 and 0.3 all become 0.2. The expected image holds the
    // undivided values, so an output left in balanced colours would fail in red and blue.
    Mosaico m = test::mosaicoDa(piatta(64, 48, 2 * L, L, 1.5 * L), test::kRGGB, 383, 16383);
    m.neutro = {2, 1, 1.5};
    ParametriZAclear par;
    if (!dettaglio) par.passate = 0;
    auto rgb = sviluppa(m, par);
    ASSERT_TRUE(rgb);
    ASSERT_EQ(rgb->size(), 64u * 48u * 3u);
    const auto atteso = test::campioni16(piatta(64, 48, 2 * L, L, 1.5 * L));
    // Without the detail stage nothing rings, so the whole image, edges included, must be within
    // one rounding step.
    if (!dettaglio) {
      EXPECT_LE(massimoScarto(*rgb, atteso), 1);
      continue;
    }
    // The deconvolution rings off the unfilled frame of the padded planes, 8
    // pixels out: the outermost image pixels dip by about 0.6 %, the next
    // three by at most 0.1 %; further in, 0.03 % of the red value (26214).
    EXPECT_LE(massimoScarto(*rgb, atteso), 400);
    EXPECT_LE(massimoScarto(ritaglia(*rgb, 64, 48, 1), ritaglia(atteso, 64, 48, 1)), 26);
    EXPECT_LE(massimoScarto(ritaglia(*rgb, 64, 48, 4), ritaglia(atteso, 64, 48, 4)), 8);
  }
}

TEST(ZAClearTest, SmoothImageComesBackInEveryBayerLayout) {
  const ImmagineRGB img = liscia(160, 120);
  const auto atteso = test::campioni16(img);
  for (auto pattern : {test::kRGGB, test::kBGGR, test::kGRBG, test::kGBRG}) {
    // The raw range is 3967 steps, so one step is about 16.5 output levels; part of the remaining
    // error is this rounding of the mosaic.
    Mosaico m = test::mosaicoDa(img, pattern, 128, 4095);
    m.neutro = {0.5, 1, 0.7};
    auto rgb = sviluppa(m);
    ASSERT_TRUE(rgb);
    const std::string nome = std::to_string(pattern[0]) + std::to_string(pattern[1]) +
                             std::to_string(pattern[2]) + std::to_string(pattern[3]);
    // Whole image, borders included (they come from the mirrored padding);
    // measured about 56 dB whole and 59.5 dB inside, at most 471 away there.
    EXPECT_GT(test::cpsnr(*rgb, atteso, m.w, m.h, 0), 53.0) << nome;
    EXPECT_GT(test::cpsnr(*rgb, atteso, m.w, m.h, 2), 57.0) << nome;
    EXPECT_LE(massimoScarto(ritaglia(*rgb, m.w, m.h, 2), ritaglia(atteso, m.w, m.h, 2)), 600)
        << nome;
  }
}

TEST(ZAClearTest, ResultDoesNotDependOnThreadCount) {
  Mosaico m = rumoroso(300, 211, 0.004, 7);  // odd height: partial last band
  m.neutro = {0.45, 1, 0.62};
  ParametriZAclear raffinato;
  raffinato.raffina = 2;
  raffinato.granaPrima = 0.01f;
  for (const ParametriZAclear& par : {ParametriZAclear{}, raffinato}) {
    std::optional<std::vector<std::uint16_t>> uno, tutti;
    // Only the first run is held to one thread. The comparison below is exact, because a tolerance
    // would hide a band that reads rows its neighbour has already changed.
    platform::withThreadLimit(1, [&] { uno = sviluppa(m, par); });
    tutti = sviluppa(m, par);
    ASSERT_TRUE(uno && tutti);
    EXPECT_TRUE(*uno == *tutti);
  }
}

TEST(ZAClearTest, SmallestMosaicIsDeveloped) {
  Mosaico m = rumoroso(16, 16, 0.001, 3);
  auto rgb = sviluppa(m);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->size(), 768u);
}

TEST(ZAClearTest, UnsuitableInputGivesNoImage) {
  const Mosaico buono = test::mosaicoDa(piatta(32, 32, 0.2, 0.2, 0.2), test::kRGGB, 64, 1023);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each case spoils one thing in a fresh copy of a good mosaic. Width and height are separate
  // references, so the declared size can contradict the samples. The lambdas must not capture, or
  // they would not convert to this function pointer.
  struct Caso {
    const char* nome;
    void (*guasta)(Mosaico&, int&, int&, ParametriZAclear&);
  };
  std::vector<std::uint8_t> patternCorto{0, 1, 1};
  const Caso casi[] = {
      {"width 15", [](Mosaico&, int& w, int&, ParametriZAclear&) { w = 15; }},
      {"height 15", [](Mosaico&, int&, int& h, ParametriZAclear&) { h = 15; }},
      {"negative width", [](Mosaico&, int& w, int&, ParametriZAclear&) { w = -32; }},
      {"short mosaic", [](Mosaico& m, int&, int&, ParametriZAclear&) { m.cfa.pop_back(); }},
      {"pattern value 3", [](Mosaico& m, int&, int&, ParametriZAclear&) { m.pattern[3] = 3; }},
      {"not a Bayer tile",
       [](Mosaico& m, int&, int&, ParametriZAclear&) {
         // One red, two greens and one blue, as in a real tile, but the greens share a column
         // instead of a diagonal. Counting the colours alone would let it through.
         m.pattern = {0, 1, 2, 1};
       }},
      {"white at black", [](Mosaico& m, int&, int&, ParametriZAclear&) { m.bianco = 64; }},
      {"white below one black",
       [](Mosaico& m, int&, int&, ParametriZAclear&) { m.nero[2] = 2000; }},
      {"white not a number",
       [](Mosaico& m, int&, int&, ParametriZAclear&) { m.bianco = std::nan(""); }},
      {"infinite black", [](Mosaico& m, int&, int&, ParametriZAclear&) { m.nero[0] = -HUGE_VAL; }},
      {"neutral not a number",
       [](Mosaico& m, int&, int&, ParametriZAclear&) { m.neutro[1] = std::nan(""); }},
      {"sigma not a number", [](Mosaico&, int&, int&, ParametriZAclear& p) { p.sigma = NAN; }},
      {"infinite grain",
       [](Mosaico&, int&, int&, ParametriZAclear& p) { p.granaPrima = INFINITY; }},
      {"negative window", [](Mosaico&, int&, int&, ParametriZAclear& p) { p.finestra = -1; }},
  };
  (void)nan;
  (void)inf;
  for (const Caso& c : casi) {
    Mosaico m = buono;
    int w = m.w, h = m.h;
    ParametriZAclear par;
    c.guasta(m, w, h, par);
    EXPECT_FALSE(ZAClear::demosaicizza(m.cfa, w, h, m.pattern, m.nero, m.bianco, m.neutro, par))
        << c.nome;
  }
  // Arrays of the wrong length.
  const std::vector<double> treNeri{64, 64, 64}, dueNeutri{1, 1};
  EXPECT_FALSE(
      ZAClear::demosaicizza(buono.cfa, 32, 32, patternCorto, buono.nero, 1023, buono.neutro));
  EXPECT_FALSE(
      ZAClear::demosaicizza(buono.cfa, 32, 32, buono.pattern, treNeri, 1023, buono.neutro));
  EXPECT_FALSE(
      ZAClear::demosaicizza(buono.cfa, 32, 32, buono.pattern, buono.nero, 1023, dueNeutri));
  // The unaltered mosaic must develop; otherwise the refusals above could come from the base and
  // prove nothing.
  EXPECT_TRUE(sviluppa(buono));
}

TEST(ZAClearTest, ImpulseClampCutsSpikesAndKeepsHighlights) {
  ParametriZAclear par;
  par.passate = 0;
  // With black 0 and white 10000 the flat level is 2000 in the raw, and the 9000 used below is 0.9
  // of white.
  Mosaico m = test::mosaicoDa(piatta(48, 48, 0.2, 0.2, 0.2), test::kRGGB, 0, 10000);
  const auto indice = [&](int y, int x) { return static_cast<std::size_t>(y) * m.w + x; };
  const auto rosso = [&](const std::vector<std::uint16_t>& rgb, int y, int x) {
    return rgb[indice(y, x) * 3];
  };
  // A hot red pixel at (20, 20) with ordinary neighbours becomes the flat level.
  Mosaico caldo = m;
  // In RGGB a site with even row and column is red, so the spike lands on a red sample and its
  // four direct neighbours are green.
  caldo.cfa[indice(20, 20)] = 9000;
  auto rgb = sviluppa(caldo, par);
  ASSERT_TRUE(rgb);
  EXPECT_NEAR(rosso(*rgb, 20, 20), 0.2 * 65535, 2);
  // The same value with bright direct neighbours is a highlight and stays.
  Mosaico luce = caldo;
  // Only the green neighbours are raised; the nearest reds, two pixels away, stay at 2000. The
  // clamp therefore has to look at the other colour to tell a highlight from a hot pixel.
  for (auto [dy, dx] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
    luce.cfa[indice(20 + dy, 20 + dx)] = 9000;
  rgb = sviluppa(luce, par);
  ASSERT_TRUE(rgb);
  EXPECT_GT(rosso(*rgb, 20, 20), 0.8 * 65535);
}

// A highlight clipped at the sensor has lost its colour in every channel.
// Balanced, its red and blue would lie above its green, and the demosaic
// carried that difference into a purple fringe along the highlight's edge;
// clipped sites are held at the level where the first colour clips.
TEST(ZAClearTest, AClippedHighlightStaysNeutralUpToItsEdge) {
  // Balanced, white becomes 2 in red, 1 in green and 1.25 in blue. Green clips first, so the
  // highlight is held at 1, which is 0.5, 1 and 0.8 in camera colours.
  const std::array<double, 3> neutro{0.5, 1, 0.8};
  test::ImmagineRGB img = piatta(64, 48, 0.3 * neutro[0], 0.3, 0.3 * neutro[2]);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < 32; ++x)
      for (int c = 0; c < 3; ++c) img.at(y, x, c) = 1.0;  // every channel at white
  Mosaico m = test::mosaicoDa(img, test::kRGGB, 512, 16383);
  m.neutro = neutro;
  auto rgb = sviluppa(m, ParametriZAclear{});
  ASSERT_TRUE(rgb);
  // Runs up to x = 31, the last clipped column, where a fringe would show; the 8 pixels along the
  // image border are left out.
  for (int y = 8; y < 40; ++y)
    for (int x = 8; x < 32; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * 64 + x) * 3;
      // Green needs no division, its neutral being 1. The 16-bit scale cancels out because the
      // tolerance is relative to green.
      const double r = (*rgb)[i] / neutro[0], g = (*rgb)[i + 1], b = (*rgb)[i + 2] / neutro[2];
      ASSERT_NEAR(r, g, 0.01 * g) << x << ", " << y;
      ASSERT_NEAR(b, g, 0.01 * g) << x << ", " << y;
    }
}

TEST(ZAClearTest, OutputIsLimitedToTheSixteenBitRange) {
  ParametriZAclear par;
  par.passate = 0;
  Mosaico bianco = test::mosaicoDa(piatta(32, 32, 1, 1, 1), test::kGBRG, 100, 4000);
  auto rgb = sviluppa(bianco, par);
  ASSERT_TRUE(rgb);
  for (auto v : *rgb) ASSERT_EQ(v, 65535);
  Mosaico sopra = bianco;
  // This is (6000 - 100) / 3900, about 1.51 of white, or some 99000 in 16-bit units. The limit has
  // to come before the conversion, which is undefined for a floating value outside the target
  // range.
  for (auto& v : sopra.cfa) v = 6000;  // above white
  rgb = sviluppa(sopra, par);
  ASSERT_TRUE(rgb);
  for (auto v : *rgb) ASSERT_EQ(v, 65535);
  Mosaico sotto = bianco;
  // Here the level is -80 / 3900, about -0.02, which must end at 0 and not wrap round to a bright
  // value.
  for (auto& v : sotto.cfa) v = 20;  // below black
  rgb = sviluppa(sotto, par);
  ASSERT_TRUE(rgb);
  for (auto v : *rgb) ASSERT_EQ(v, 0);
}

TEST(ZAClearTest, DiagnosticLineOnlyOnRequest) {
  const Mosaico m = rumoroso(64, 64, 0.002, 5);
  ::unsetenv("ZAFOLVI_DIAGNOSI");
  testing::internal::CaptureStdout();
  ASSERT_TRUE(sviluppa(m));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ::setenv("ZAFOLVI_DIAGNOSI", "", 1);
  ParametriZAclear par;
  par.granaPrima = 0.0042f;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(sviluppa(m, par));
  const std::string riga = testing::internal::GetCapturedStdout();
  ::unsetenv("ZAFOLVI_DIAGNOSI");
  // The expression must match the whole captured text, so a second line would fail. The given
  // grain is checked digit by digit, while slope and background depend on the measured noise and
  // may be any text without spaces.
  EXPECT_THAT(riga, testing::MatchesRegex("ZADemosaicHD: grana [0-9]+\\.[0-9]{4}, prima di "
                                          "ZADenoise 0\\.0042, pendenza \\S+ fondo \\S+\n"));
}

}  // namespace
}  // namespace zafolvi
