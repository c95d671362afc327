// The vertical Gaussian has a path that makes up to four rows in one sweep.
// It must give the one-row loops' bits for every ending (value, ratio,
// product, in place too), every row count and width, with the ratio's floor
// and samples that are not numbers, and leave the three columns at each end
// alone. The buffers are exactly as long as the rows read, so a read past
// them is a sanitizer error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "processing/ZAClear/GaussVerticale.h"

namespace zafolvi::ZAClear::detail {
namespace {

struct Caso {
  FineVerticale fine;
  bool sulPosto;  // the product written over its own operand
  const char* nome;
};

TEST(GaussVerticaleTest, RowsTogetherGiveTheOneRowLoopsBits) {
  if (!gaussVerticaleInsieme()) GTEST_SKIP() << "this CPU runs the one-row loops only";
  const Gauss k = pesiGauss(0.9f);
  std::mt19937 gen(11);
  // Some samples around zero, so the blur falls under the ratio's floor.
  std::uniform_real_distribution<float> u(-0.01f, 3.0f);
  const float segno = std::nanf("0x33");
  for (const Caso caso :
       {Caso{FineVerticale::valore, false, "value"}, Caso{FineVerticale::rapporto, false, "ratio"},
        Caso{FineVerticale::prodotto, false, "product"},
        Caso{FineVerticale::prodotto, true, "product in place"}})
    for (int n = 1; n <= kRigheVerticali; ++n)
      for (const std::ptrdiff_t W : {0, 6, 7, 8, 21, 22, 23, 37, 38, 39, 1000, 2003}) {
        const auto campioni = static_cast<std::size_t>((n + 6) * W);
        std::vector<float> sorgente(campioni);
        for (float& v : sorgente) v = u(gen) < 0.1f ? 1e-6f : u(gen);
        if (W > 12) sorgente[static_cast<std::size_t>(3 * W + 9)] = std::nanf("");
        std::vector<std::vector<float>> altri(static_cast<std::size_t>(n)), a(altri), b(altri);
        const float* altro[kRigheVerticali];
        float* outA[kRigheVerticali];
        float* outB[kRigheVerticali];
        for (std::size_t j = 0; j < altri.size(); ++j) {
          altri[j].resize(static_cast<std::size_t>(W));
          for (float& v : altri[j]) v = u(gen);
          a[j] = caso.sulPosto ? altri[j] : std::vector<float>(altri[j].size(), segno);
          b[j] = a[j];
          outA[j] = a[j].data();
          outB[j] = b[j].data();
          altro[j] = altri[j].data();
        }
        const float* centro = sorgente.data() + 3 * W;
        const float* const* altroA = caso.sulPosto ? outA : altro;
        const float* const* altroB = caso.sulPosto ? outB : altro;
        gaussVerticaleComune(caso.fine, centro, W, k, n, outA, altroA);
        gaussVerticaleInsiemeSu(caso.fine, centro, W, k, n, outB, altroB);
        for (std::size_t j = 0; j < altri.size(); ++j) {
          if (W > 0) {
            EXPECT_EQ(std::memcmp(a[j].data(), b[j].data(), a[j].size() * sizeof(float)), 0)
                << caso.nome << ", " << n << " rows, width " << W << ", row " << j;
          }
          for (std::ptrdiff_t x = 0; x < W; ++x) {
            if ((x < 3 || x >= W - 3) && !caso.sulPosto) {
              EXPECT_TRUE(std::isnan(b[j][static_cast<std::size_t>(x)])) << caso.nome << " " << x;
            }
          }
        }
      }
}

}  // namespace
}  // namespace zafolvi::ZAClear::detail
