// The development must not change by a single bit when its loops are
// reorganised or vectorised: small mosaics of every width from 16 to 23 (so
// that every loop has rows of each length modulo eight, and the pixels past
// the last eight of a row), of the four Bayer layouts and of several
// settings, each with the hash of the output that the plain pixel-by-pixel
// loops gave.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "processing/ZAClear.h"

namespace zafolvi {
namespace {

// Waves, grain, clipped sites and isolated spikes.
std::vector<std::uint16_t> mosaico(int w, int h, unsigned seme) {
  std::mt19937 gen(seme);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::uint16_t> cfa(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double v =
          256 + 6000 * (0.5 + 0.4 * std::sin(x / 2.3) * std::cos(y / 3.1)) + 900 * (u(gen) - 0.5);
      if ((x / 5 + y / 4) % 3 == 0) v *= 0.3;
      const double caso = u(gen);
      if (caso < 0.03) v = 16383;
      if (caso > 0.98) v = 300;
      cfa[static_cast<std::size_t>(y) * w + x] =
          static_cast<std::uint16_t>(std::clamp(v, 0.0, 16383.0));
    }
  return cfa;
}

std::uint64_t fnv(const std::vector<std::uint16_t>& v) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint16_t s : v)
    for (int k = 0; k < 2; ++k) {
      h ^= (s >> (8 * k)) & 0xff;
      h *= 1099511628211ull;
    }
  return h;
}

ParametriZAclear impostazioni(int variante) {
  ParametriZAclear par;
  switch (variante) {
    case 1:  // another power, no clamp of the estimates, green refined
      par.potenza = 3;
      par.limita = false;
      par.raffina = 1;
      break;
    case 2:  // no detail stage
      par.passate = 0;
      break;
    case 3:  // no low-frequency term, no high-grain smoothing
      par.basso = 0;
      par.lisciaIsoAlti = false;
      par.passate = 3;
      break;
    default:
      break;
  }
  return par;
}

TEST(ZAClearBitTest, OutputsKeepTheirBits) {
  struct Caso {
    int variante;
    std::array<std::uint64_t, 8> attesi;  // widths 16 .. 23
  };
  const std::array<std::array<std::uint8_t, 4>, 4> disposizioni{
      {{0, 1, 1, 2}, {2, 1, 1, 0}, {1, 0, 2, 1}, {1, 2, 0, 1}}};
  const std::array<double, 4> nero{256, 256, 256, 256};
  const std::array<double, 3> neutro{2.0, 1.0, 1.5};
  const Caso casi[] = {
      {0,
       {1846904864757487002u, 16529024146372229794u, 4014167501836478549u, 7235515379715865048u,
        14088995872451980971u, 18358443199422754288u, 11393047768137236804u,
        13771040061950436397u}},
      {1,
       {3214518702288658374u, 4386733171922423851u, 15479980379892834096u, 5797006230963047921u,
        5078577489357000172u, 1695364195034531524u, 7186926007780949337u, 16726171642855570791u}},
      {2,
       {11991660444428634722u, 2398824051883270986u, 2985064988754708454u, 12761908592507636373u,
        3752282677824341122u, 3968003241989549859u, 15668986782164391012u, 18387467805749828696u}},
      {3,
       {17438488637065967946u, 13176275199213382215u, 3237370745722628852u, 4027675041872053066u,
        2097575887876188174u, 4793450055457801793u, 14562691211749511625u, 2501111786359971783u}},
  };
  for (const Caso& c : casi)
    for (int w = 16; w <= 23; ++w) {
      std::uint64_t h = 0;
      for (int alto : {16, 21}) {
        const auto& pattern = disposizioni[static_cast<std::size_t>((w + alto) % 4)];
        const auto cfa = mosaico(w, alto, static_cast<unsigned>(w * 100 + alto));
        const auto rgb = ZAClear::demosaicizza(cfa, w, alto, pattern, nero, 16383, neutro,
                                               impostazioni(c.variante));
        ASSERT_TRUE(rgb);
        h = h * 31 + fnv(*rgb);
      }
      EXPECT_EQ(h, c.attesi[static_cast<std::size_t>(w - 16)])
          << "settings " << c.variante << ", width " << w;
    }
}

}  // namespace
}  // namespace zafolvi
