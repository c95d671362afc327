// The mosaic denoise network: its description, its weights file, its graph
// against a double-precision reference, and the tiled runner.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

#include "platform/nn/Graph.h"
#include "processing/Rete.h"
#include "processing/ReteDenoise.h"
#include "tests/tools/WeightFiles.h"

namespace zafolvi {
namespace {

namespace nn = platform::nn;
using test::Immagine;

// Checks the mosaic denoise network from its layer list up to the tiled runner, using small
// networks with seeded random weights. The same weights go into a file for ReteDenoise::carica and
// into the double-precision reference, so the two sides can be compared sample by sample. For the
// runner, piani makes the input, esegui runs the tiles, and intero repeats the whole computation
// on one mirrored plane: square-root transform, network, inverse transform. scarto measures the
// difference, and the tests accept less than 1e-4.
std::map<std::string, std::vector<float>> mappa(const test::PesiDenoise& p) {
  std::map<std::string, std::vector<float>> m;
  for (const auto& s : p.strati) m[s.nome] = s.valori;
  return m;
}

// Drawn as doubles but rounded to float before they are stored, so the float graph and the double
// reference start from identical numbers.
Immagine casuale(int h, int w, int c, std::uint32_t seme, double lo = 0.5, double hi = 3) {
  std::mt19937 g(seme);
  std::uniform_real_distribution<double> d(lo, hi);
  Immagine x(h, w, c);
  for (auto& v : x.v) v = static_cast<float>(d(g));
  return x;
}

// Absolute error for expected values up to 1 in size, relative above: 0.01 off at 200 counts as
// 5e-5. Without the floor of 1, values near zero would give huge ratios.
double scarto(float a, double b) { return std::abs(a - b) / std::max(1.0, std::abs(b)); }

TEST(ReteDenoiseDescrizione, LayersOfTwoLevels) {
  const Rete r({16, 32});
  const std::vector<std::tuple<std::string, int, int, int>> attesi = {
      {"e0a", 3, 4, 16},  {"e0b", 3, 16, 16}, {"fa", 3, 16, 32},
      {"fb", 3, 32, 32},  {"fc", 3, 32, 16},  {"su0", 1, 16, 64},
      {"d0a", 3, 32, 16}, {"d0b", 3, 16, 16}, {"fine", 3, 16, 4}};
  ASSERT_EQ(r.strati.size(), attesi.size());
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    const auto& [nome, lato, in, out] = attesi[i];
    EXPECT_EQ(r.strati[i].nome, nome);
    EXPECT_EQ(r.strati[i].lato, lato);
    EXPECT_EQ(r.strati[i].ingresso, in);
    EXPECT_EQ(r.strati[i].uscita, out);
  }
  // The sum of side² × inputs × outputs over the nine layers, from 9 × 4 × 16 = 576 for e0a to 576
  // for fine. There are no biases in it.
  EXPECT_EQ(r.numeroPesi(), 29824);
  EXPECT_EQ(r.multiplo(), 2);
  // 4 × 29824 = 119296 bytes of weights after a 20-byte head: 12 fixed bytes and a 4-byte channel
  // count for each of the two levels.
  EXPECT_EQ(test::fileDenoise(test::pesiDenoiseCasuali({16, 32}, 1)).size(), 119316u);
}

TEST(ReteDenoiseDescrizione, RadiusAndMarginByLevels) {
  // The margin is the radius rounded up to the pooling multiple, which doubles with each level: 34
  // goes to 36 by fours, 70 to 72 by eights, 142 to 144 by sixteens. Each further level adds five
  // layers.
  const std::vector<std::tuple<std::vector<int>, int, int, std::size_t>> casi = {
      {{2, 2}, 16, 16, 9},
      {{2, 2, 2}, 34, 36, 14},
      {{2, 2, 2, 2}, 70, 72, 19},
      {{2, 2, 2, 2, 2}, 142, 144, 24}};
  for (const auto& [canali, raggio, bordo, strati] : casi) {
    const Rete r(canali);
    EXPECT_EQ(r.raggio(), raggio);
    EXPECT_EQ(r.strati.size(), strati);
    auto runner = ReteDenoise::carica(test::fileDenoise(test::pesiDenoiseCasuali(canali, 2)));
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->bordo(), bordo);
  }
}

TEST(ReteDenoiseFile, AcceptsExactlyTheValidLayout) {
  const auto valido = test::fileDenoise(test::pesiDenoiseCasuali({16, 32}, 3));
  auto con = [&](auto modifica) {
    auto b = valido;
    modifica(b);
    return b;
  };
  struct Caso {
    const char* nome;
    std::vector<std::uint8_t> byte;
    bool valido;
  };
  // Byte 4 starts the version, byte 8 the number of levels and byte 12 the channel counts, low
  // byte first. Setting byte 15 to 0x80 sets the top bit of the first count, which is negative as
  // a signed int. Cutting to 16 bytes leaves one count of the two.
  const std::vector<Caso> casi = {
      {"exact size", valido, true},
      {"one byte more", con([](auto& b) { b.push_back(0); }), false},
      {"one byte less", con([](auto& b) { b.pop_back(); }), false},
      {"version 2", con([](auto& b) { b[4] = 2; }), false},
      {"one level", con([](auto& b) { b[8] = 1; }), false},
      {"six levels", con([](auto& b) { b[8] = 6; }), false},
      {"magic", con([](auto& b) { b[3] = 'X'; }), false},
      {"eleven bytes", con([](auto& b) { b.resize(11); }), false},
      {"counts cut short", con([](auto& b) { b.resize(16); }), false},
      {"zero channels", con([](auto& b) { b[12] = b[13] = 0; }), false},
      {"huge channel count", con([](auto& b) { b[15] = 0x80; }), false},
      {"empty", {}, false},
  };
  for (const auto& c : casi) {
    const auto r = Rete::leggi(c.byte);
    EXPECT_EQ(r.has_value(), c.valido) << c.nome;
    EXPECT_EQ(ReteDenoise::carica(c.byte) != nullptr, c.valido) << c.nome;
    if (r) {
      EXPECT_EQ(r->first.canali, (std::vector<int>{16, 32}));
      EXPECT_EQ(r->second.size(), 4u * 29824);
    }
  }
}

TEST(ReteDenoiseGrafo, MatchesTheDoublePrecisionReference) {
  // Heights and widths are multiples of 2, 4 and 8 for two, three and four levels, so that the
  // poolings divide evenly.
  const std::vector<std::tuple<std::vector<int>, int, int>> casi = {
      {{4, 8}, 24, 40}, {{3, 5, 6}, 16, 28}, {{4, 4, 4, 8}, 16, 24}};
  for (const auto& [canali, h, w] : casi) {
    const auto pesi = test::pesiDenoiseCasuali(canali, 7);
    const Immagine x = casuale(h, w, 4, 11);
    nn::Graph g;
    const auto in = g.input({h, w, 4});
    // The map of weights is a temporary that dies at the end of this statement, so run must not
    // depend on it.
    g.finish(Rete(canali).costruisci(g, in, mappa(pesi)));
    std::vector<float> xf(x.v.begin(), x.v.end()), y(xf.size());
    ASSERT_TRUE(g.run(xf.data(), y.data()));
    const Immagine atteso = test::riferimentoDenoise(pesi, x);
    double peggiore = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
      peggiore = std::max(peggiore, scarto(y[i], atteso.v[i]));
    EXPECT_LT(peggiore, 1e-4) << canali.size() << " levels";
  }
}

// Four planes of levels around `base` with a few samples below black.
std::array<std::vector<float>, 4> piani(int w, int h, std::uint32_t seme) {
  std::mt19937 g(seme);
  std::uniform_real_distribution<float> d(0.f, 0.5f);
  std::array<std::vector<float>, 4> p;
  for (auto& v : p) {
    v.resize(std::size_t(w) * h);
    for (auto& x : v) x = d(g);
    // With kModello, f is 1000 and e is 10.375, giving -20 + 10.375 = -9.625, which the square
    // root must not see. Planes need at least four samples for this index.
    v[3] = -0.02f;  // f × sample + e < 0 here
  }
  return p;
}

// Mirrors without repeating the edge sample: for n = 5, -1 gives 1 and 5 gives 3. An index can
// pass through both folds, and the clamp catches what still lies outside: for n = 10, 25 gives -7
// and then 0.
std::ptrdiff_t specchio(std::ptrdiff_t i, std::ptrdiff_t n) {
  if (i < 0) i = -i;
  if (i >= n) i = 2 * n - 2 - i;
  return std::clamp<std::ptrdiff_t>(i, 0, n - 1);
}

// The network over the whole plane at once, mirrored by `bordo` on every side
// (and a little more to a multiple of the pooling), in double precision.
std::array<std::vector<double>, 4> intero(const test::PesiDenoise& pesi,
                                          const std::array<std::vector<float>, 4>& p, int w, int h,
                                          int bordo, int multiplo,
                                          const ZADenoise::ModelloRumore& m) {
  const float f = static_cast<float>(1 / m.pendenza);
  const float e = static_cast<float>(m.buio / (m.pendenza * m.pendenza)) + 0.375f;
  // The extra rows and columns go on the far side, so the image still starts exactly at bordo: a
  // width of 737 becomes 737 + 32 = 769, then 770.
  auto arrotonda = [&](int n) { return (n + multiplo - 1) / multiplo * multiplo; };
  Immagine x(arrotonda(h + 2 * bordo), arrotonda(w + 2 * bordo), 4);
  for (int a = 0; a < x.h; ++a)
    for (int i = 0; i < x.w; ++i)
      for (int c = 0; c < 4; ++c) {
        const float s = p[c][specchio(a - bordo, h) * w + specchio(i - bordo, w)];
        x.at(a, i, c) = 2.f * std::sqrt(std::max(f * s + e, 0.f));
      }
  const Immagine y = test::riferimentoDenoise(pesi, x);
  std::array<std::vector<double>, 4> r;
  for (int c = 0; c < 4; ++c) {
    r[c].resize(std::size_t(w) * h);
    for (int a = 0; a < h; ++a)
      for (int i = 0; i < w; ++i) {
        // A negative output is cut to 0 before squaring, or it would come back as a positive
        // level. The inverse then undoes the transform: 0.1 goes in as 2 √110.375 ≈ 21.01 and
        // returns as 1e-3 × (110.375 - 10.375).
        const double v = std::max(y.at(a + bordo, i + bordo, c), 0.0);
        r[c][std::size_t(a) * w + i] = m.pendenza * (v * v * 0.25 - e);
      }
  }
  return r;
}

struct Esecuzione {
  std::array<std::vector<float>, 4> uscita;
  bool ok;
};

Esecuzione esegui(ReteDenoise& r, const std::array<std::vector<float>, 4>& p, int w, int h,
                  const ZADenoise::ModelloRumore& m) {
  Esecuzione e;
  // No result can be near -7 with these inputs, so a sample the tiles never wrote stands out in
  // the comparison.
  for (auto& v : e.uscita) v.assign(std::size_t(w) * h, -7.f);
  const ZADenoise::PianiLetti in = {
      platform::ConstPlaneView(p[0].data(), w, h), platform::ConstPlaneView(p[1].data(), w, h),
      platform::ConstPlaneView(p[2].data(), w, h), platform::ConstPlaneView(p[3].data(), w, h)};
  const ZADenoise::Piani out = {
      platform::PlaneView(e.uscita[0].data(), w, h), platform::PlaneView(e.uscita[1].data(), w, h),
      platform::PlaneView(e.uscita[2].data(), w, h), platform::PlaneView(e.uscita[3].data(), w, h)};
  e.ok = r.ripulisci(in, out, m);
  return e;
}

const ZADenoise::ModelloRumore kModello{1e-3, 1e-5};

TEST(ReteDenoiseTasselli, EqualTheWholePlaneWithinTheMargin) {
  // 100 × 100 is one tile read mostly through the mirror; 737 × 10 needs two
  // tile columns (x0 = 0 and 736); 20 × 800 two tile rows.
  const std::vector<std::pair<int, int>> misure = {{100, 100}, {737, 10}, {20, 800}};
  // For two levels the margin of 16 equals the network's radius, so no sample inside a tile's core
  // sees where the tile was cut. One runner serves the three sizes in turn.
  const auto pesi = test::pesiDenoiseCasuali({4, 8}, 5);
  auto r = ReteDenoise::carica(test::fileDenoise(pesi));
  ASSERT_NE(r, nullptr);
  for (const auto& [w, h] : misure) {
    const auto p = piani(w, h, 9);
    const auto e = esegui(*r, p, w, h, kModello);
    ASSERT_TRUE(e.ok);
    const auto atteso = intero(pesi, p, w, h, r->bordo(), r->rete().multiplo(), kModello);
    double peggiore = 0;
    for (int c = 0; c < 4; ++c)
      for (std::size_t i = 0; i < atteso[c].size(); ++i)
        peggiore = std::max(peggiore, scarto(e.uscita[c][i], atteso[c][i]));
    EXPECT_LT(peggiore, 1e-4) << w << " x " << h;
  }
}

TEST(ReteDenoiseTasselli, ZeroResidualGivesTheInputBack) {
  auto pesi = test::pesiDenoiseCasuali({4, 8, 8}, 6);
  // The last layer gives a correction that is added to the input. With its weights at zero the
  // network hands its input on, and the two transforms cancel.
  for (auto& v : pesi.strato("fine").valori) v = 0;
  auto r = ReteDenoise::carica(test::fileDenoise(pesi));
  ASSERT_NE(r, nullptr);
  const int w = 50, h = 30;
  const auto p = piani(w, h, 4);
  const auto e = esegui(*r, p, w, h, kModello);
  ASSERT_TRUE(e.ok);
  const double fondo = static_cast<float>(kModello.buio / 1e-6) + 0.375f;
  for (int c = 0; c < 4; ++c)
    for (std::size_t i = 0; i < p[c].size(); ++i) {
      // Samples cut at zero by the transform do not return as they were: -0.02 comes back as -1e-3
      // × 10.375 = -0.010375.
      const double atteso = 1000.0 * p[c][i] + fondo < 0 ? -1e-3 * fondo : p[c][i];
      EXPECT_NEAR(e.uscita[c][i], atteso, 2e-5) << c << " " << i;
    }
}

TEST(ReteDenoiseTasselli, EmptyPlanesComputeNothing) {
  auto r = ReteDenoise::carica(test::fileDenoise(test::pesiDenoiseCasuali({2, 2}, 1)));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(esegui(*r, {}, 0, 5, kModello).ok);
  EXPECT_TRUE(esegui(*r, {}, 5, 0, kModello).ok);
}

TEST(ReteDenoiseTasselli, NonFiniteOutputFailsTheRun) {
  auto pesi = test::pesiDenoiseCasuali({2, 2}, 1);
  // Loading does not look at the weight values, so the file is accepted and the bad number is
  // noticed only when the run's output is not finite.
  pesi.strato("fine").valori[0] = std::numeric_limits<float>::quiet_NaN();
  auto r = ReteDenoise::carica(test::fileDenoise(pesi));
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(esegui(*r, piani(20, 20, 1), 20, 20, kModello).ok);
  pesi.strato("fine").valori[0] = std::numeric_limits<float>::infinity();
  r = ReteDenoise::carica(test::fileDenoise(pesi));
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(esegui(*r, piani(20, 20, 1), 20, 20, kModello).ok);
}

TEST(ReteDenoiseTasselli, ConcurrentCallsGiveEachTheirOwnResult) {
  auto r = ReteDenoise::carica(test::fileDenoise(test::pesiDenoiseCasuali({4, 8}, 2)));
  ASSERT_NE(r, nullptr);
  const auto a = piani(60, 40, 1), b = piani(40, 60, 2);
  // Each input is first run alone on the same runner. The threaded results must then be equal bit
  // for bit, with different plane shapes in flight at once.
  const auto soloA = esegui(*r, a, 60, 40, kModello), soloB = esegui(*r, b, 40, 60, kModello);
  Esecuzione ea, eb;
  std::thread t1([&] { ea = esegui(*r, a, 60, 40, kModello); });
  std::thread t2([&] { eb = esegui(*r, b, 40, 60, kModello); });
  t1.join();
  t2.join();
  EXPECT_TRUE(ea.ok && eb.ok);
  EXPECT_EQ(ea.uscita, soloA.uscita);
  EXPECT_EQ(eb.uscita, soloB.uscita);
}

}  // namespace
}  // namespace zafolvi
