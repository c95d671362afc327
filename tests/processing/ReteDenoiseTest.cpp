// The mosaic denoise network: its description, its weights file, its graph
// against a double-precision reference, and the tiled runner.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/nn/Graph.h"
#include "processing/Rete.h"
#include "processing/ReteDenoise.h"
#include "tests/tools/WeightFiles.h"

namespace zafolvi {
namespace {

namespace nn = platform::nn;
using test::Immagine;

std::map<std::string, std::vector<float>> mappa(const test::PesiDenoise& p) {
  std::map<std::string, std::vector<float>> m;
  for (const auto& s : p.strati) m[s.nome] = s.valori;
  return m;
}

Immagine casuale(int h, int w, int c, std::uint32_t seme, double lo = 0.5, double hi = 3) {
  std::mt19937 g(seme);
  std::uniform_real_distribution<double> d(lo, hi);
  Immagine x(h, w, c);
  for (auto& v : x.v) v = static_cast<float>(d(g));
  return x;
}

double scarto(float a, double b) { return std::abs(a - b) / std::max(1.0, std::abs(b)); }

TEST(ReteDenoiseDescrizione, LayersOfTwoLevels) {
  const Rete r({16, 32});
  const std::vector<std::tuple<std::string, int, int, int>> attesi = {
      {"e0a", 3, 4, 16}, {"e0b", 3, 16, 16}, {"fa", 3, 16, 32}, {"fb", 3, 32, 32},
      {"fc", 3, 32, 16}, {"su0", 1, 16, 64}, {"d0a", 3, 32, 16}, {"d0b", 3, 16, 16},
      {"fine", 3, 16, 4}};
  ASSERT_EQ(r.strati.size(), attesi.size());
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    const auto& [nome, lato, in, out] = attesi[i];
    EXPECT_EQ(r.strati[i].nome, nome);
    EXPECT_EQ(r.strati[i].lato, lato);
    EXPECT_EQ(r.strati[i].ingresso, in);
    EXPECT_EQ(r.strati[i].uscita, out);
  }
  EXPECT_EQ(r.numeroPesi(), 29824);
  EXPECT_EQ(r.multiplo(), 2);
  EXPECT_EQ(test::fileDenoise(test::pesiDenoiseCasuali({16, 32}, 1)).size(), 119316u);
}

TEST(ReteDenoiseDescrizione, RadiusAndMarginByLevels) {
  const std::vector<std::tuple<std::vector<int>, int, int, std::size_t>> casi = {
      {{2, 2}, 16, 16, 9}, {{2, 2, 2}, 34, 36, 14}, {{2, 2, 2, 2}, 70, 72, 19},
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
  const std::vector<std::tuple<std::vector<int>, int, int>> casi = {
      {{4, 8}, 24, 40}, {{3, 5, 6}, 16, 28}, {{4, 4, 4, 8}, 16, 24}};
  for (const auto& [canali, h, w] : casi) {
    const auto pesi = test::pesiDenoiseCasuali(canali, 7);
    const Immagine x = casuale(h, w, 4, 11);
    nn::Graph g;
    const auto in = g.input({h, w, 4});
    g.finish(Rete(canali).costruisci(g, in, mappa(pesi)));
    std::vector<float> xf(x.v.begin(), x.v.end()), y(xf.size());
    ASSERT_TRUE(g.run(xf.data(), y.data()));
    const Immagine atteso = test::riferimentoDenoise(pesi, x);
    double peggiore = 0;
    for (std::size_t i = 0; i < y.size(); ++i) peggiore = std::max(peggiore, scarto(y[i], atteso.v[i]));
    EXPECT_LT(peggiore, 1e-4) << canali.size() << " levels";
  }
}

}  // namespace
}  // namespace zafolvi
