// The training program's forward passes against the program's: weights files
// written by tools/train with the outputs it computed for them
// (tests/data/reti, made by tools/train/fixture.py). A difference means the
// shipped weights were trained for another network than the one that runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/ByteReader.h"
#include "processing/ReteDenoise.h"
#include "processing/ReteDopo.h"
#include "processing/ReteFile.h"

namespace zafolvi {
namespace {

std::string fixture(const std::string& nome) {
  return std::string(ZAFOLVI_TESTDATA_DIR) + "/../reti/" + nome;
}

std::vector<std::uint8_t> byte(const std::string& nome) {
  auto b = ReteFile::leggi(fixture(nome));
  if (!b) ADD_FAILURE() << "fixture missing: " << fixture(nome);
  return b ? *b : std::vector<std::uint8_t>{};
}

double f64(platform::ByteReader& r) {
  const std::uint64_t u = r.u64();
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

TEST(RetePython, DenoiseRunnerGivesTheTrainingProgramsOutput) {
  auto rete = ReteDenoise::carica(byte("denoise.pesi"));
  ASSERT_NE(rete, nullptr);
  ASSERT_EQ(rete->rete().canali, (std::vector<int>{4, 6, 8}));
  const auto caso = byte("denoise.caso");
  platform::ByteReader r(caso);
  const int pw = static_cast<int>(r.u32()), ph = static_cast<int>(r.u32());
  ZADenoise::ModelloRumore m;
  m.pendenza = f64(r);
  m.buio = f64(r);
  std::array<platform::Plane, 4> ingresso, uscita;
  std::vector<float> atteso;
  for (auto& p : ingresso) {
    p = platform::Plane(pw, ph);
    for (std::ptrdiff_t i = 0; i < p.size(); ++i) p[i] = r.f32();
  }
  for (auto& p : uscita) p = platform::Plane(pw, ph);
  for (int i = 0; i < 4 * pw * ph; ++i) atteso.push_back(r.f32());
  ASSERT_TRUE(
      rete->ripulisci(ZADenoise::viste(std::as_const(ingresso)), ZADenoise::viste(uscita), m));
  double massimo = 0, cambio = 0;
  for (std::size_t k = 0; k < 4; ++k)
    for (std::ptrdiff_t i = 0; i < ingresso[k].size(); ++i) {
      const double a = atteso[k * std::size_t(pw * ph) + std::size_t(i)];
      massimo = std::max(massimo, std::abs(uscita[k][i] - a));
      cambio = std::max(cambio, std::abs(a - ingresso[k][i]));
    }
  // The network changes the planes by far more than the two computations differ.
  EXPECT_GT(cambio, 0.01);
  EXPECT_LT(massimo, 2e-5);
}

TEST(RetePython, RestorationDevelopmentGivesTheTrainingProgramsOutput) {
  auto rete = ReteDopo::carica(fixture("dopo.zan"));
  ASSERT_NE(rete, nullptr);
  const auto caso = byte("dopo.caso");
  platform::ByteReader r(caso);
  const int w = static_cast<int>(r.u32()), h = static_cast<int>(r.u32());
  std::array<double, 4> nero{};
  for (auto& v : nero) v = f64(r);
  const double bianco = f64(r);
  ZADenoise::ModelloRumore m;
  m.pendenza = f64(r);
  m.buio = f64(r);
  const std::size_t n = std::size_t(w) * std::size_t(h);
  std::vector<std::uint16_t> cfa(n), atteso(3 * n);
  for (auto& v : cfa) v = r.u16();
  for (auto& v : atteso) v = r.u16();
  const auto p =
      ReteDopo::prepara(cfa, w, h, nero, bianco, [&](const ZADenoise::PianiLetti&) { return m; });
  ASSERT_TRUE(p);
  const auto rgb = rete->sviluppa(*p);
  ASSERT_TRUE(rgb);
  int massimo = 0, diversi = 0;
  for (std::size_t i = 0; i < 3 * n; ++i) {
    const int d = std::abs(int((*rgb)[i]) - int(atteso[i]));
    massimo = std::max(massimo, d);
    diversi += d > 0;
  }
  // Rounding to 16 bits may fall either side for a value on the edge.
  EXPECT_LE(massimo, 2);
  EXPECT_LT(diversi, static_cast<int>(n / 20));
}

}  // namespace
}  // namespace zafolvi
