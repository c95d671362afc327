// The horizontal Gaussian has a path that takes a row's neighbours from
// shifted registers. It must give the plain loop's bits at every width: the
// vectors stop before their second load would leave the row (the rows here
// are exactly W samples long, so a read past the end is a sanitizer error),
// the tail is finished one sample at a time, and the three columns at each
// end are never written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "processing/ZAClear/GaussRiga.h"

namespace zafolvi::ZAClear::detail {
namespace {

TEST(GaussRigaTest, ShiftedPathGivesThePlainLoopsBitsAtEveryWidth) {
  if (!gaussOrizzontaleSpostata()) GTEST_SKIP() << "this CPU runs the plain loop only";
  const Gauss k = pesiGauss(1.3f);
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(-2.0f, 70000.0f);
  // Around the vector loop's bounds (29 samples for one block of 16), and
  // long rows with every tail length.
  for (const std::ptrdiff_t W : {0,  1,  6,  7,  8,  18, 19,  22,   28,   29,   30,  31,
                                 44, 45, 46, 60, 61, 77, 100, 2000, 2001, 2003, 2015}) {
    std::vector<float> s(static_cast<std::size_t>(W));
    for (float& v : s) v = u(gen);
    if (W > 10) s[5] = 1e-40f;  // a subnormal on the way through
    const float segno = std::nanf("0x5a");
    std::vector<float> semplice(s.size(), segno), spostata(s.size(), segno);
    gaussOrizzontaleComune(s.data(), semplice.data(), W, k);
    gaussOrizzontaleSpostataSu(s.data(), spostata.data(), W, k);
    if (W > 0) {
      EXPECT_EQ(std::memcmp(semplice.data(), spostata.data(), s.size() * sizeof(float)), 0)
          << "width " << W;
    }
    for (std::ptrdiff_t x = 0; x < W; ++x) {
      if (x < 3 || x >= W - 3) {
        EXPECT_TRUE(std::isnan(spostata[static_cast<std::size_t>(x)])) << W << " " << x;
      }
    }
  }
}

}  // namespace
}  // namespace zafolvi::ZAClear::detail
