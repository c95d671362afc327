// The restoration network the program ships (share/zafolvi) loads and earns
// its place: on a noisy scene its output is much closer to the clean scene
// than its demosaiced input.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "processing/ReteDopo.h"

namespace zafolvi {
namespace {

std::string spedito(const std::string& nome) {
  return std::string(ZAFOLVI_RISORSE_DIR) + "/" + nome;
}

// A scene of smooth colour ramps with a sharp-edged disc, camera RGB 0 … 1.
std::array<float, 3> scena(int y, int x, int lato) {
  const float u = float(x) / lato, v = float(y) / lato;
  std::array<float, 3> c = {0.05f + 0.4f * u, 0.1f + 0.3f * v, 0.08f + 0.2f * (1 - u)};
  const float dx = u - 0.5f, dy = v - 0.5f;
  if (dx * dx + dy * dy < 0.06f) c = {0.6f, 0.45f, 0.2f};
  return c;
}

TEST(RetiSpedite, RestorationNetworkBeatsItsDemosaicedInput) {
  auto rete = ReteDopo::carica(spedito("ZADenoise.zan"));
  ASSERT_NE(rete, nullptr) << spedito("ZADenoise.zan");
  const int lato = 256;  // mosaic pixels
  const ZADenoise::ModelloRumore m{1.5e-3, 8e-6};
  std::mt19937 g(6);
  std::normal_distribution<double> n(0, 1);
  std::vector<std::uint16_t> cfa;
  std::vector<float> pulito;
  for (int y = 0; y < lato; ++y)
    for (int x = 0; x < lato; ++x) {
      const auto c = scena(y, x, lato);
      pulito.insert(pulito.end(), c.begin(), c.end());
      const float v = c[(y % 2) + (x % 2)];  // RGGB
      const double r = v + n(g) * std::sqrt(m.buio + m.pendenza * v);
      cfa.push_back(static_cast<std::uint16_t>(std::clamp(512 + r * (16383 - 512), 0.0, 16383.0)));
    }
  const auto p = ReteDopo::prepara(cfa, lato, lato, {512, 512, 512, 512}, 16383,
                                   [&](const ZADenoise::PianiLetti&) { return m; });
  ASSERT_TRUE(p);
  const auto rgb = rete->sviluppa(*p);
  ASSERT_TRUE(rgb);
  // The network's input, transformed back: the Malvar-He-Cutler demosaic.
  std::vector<float> tassello(3 * std::size_t(ReteDopo::kLato) * ReteDopo::kLato);
  ReteDopo::ingressoTassello(ZADenoise::viste(p->piani), -ReteDopo::kBordo, -ReteDopo::kBordo, p->a,
                             p->fondo, tassello.data());
  double prima = 0, dopo = 0;
  const std::size_t piano = std::size_t(ReteDopo::kLato) * ReteDopo::kLato;
  for (int y = 0; y < lato; ++y)
    for (int x = 0; x < lato; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        const std::size_t i = (std::size_t(y) * lato + x) * 3 + ch;
        const float z = tassello[ch * piano + std::size_t(y + ReteDopo::kBordo) * ReteDopo::kLato +
                                 x + ReteDopo::kBordo];
        const float malvar = p->a * (z * z * 0.25f - p->fondo);
        prima += std::pow(malvar - pulito[i], 2);
        dopo += std::pow((*rgb)[i] / 65535.0 - pulito[i], 2);
      }
  EXPECT_LT(dopo, prima / 4);
}

}  // namespace
}  // namespace zafolvi
