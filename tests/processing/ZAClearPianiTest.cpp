// The demosaic's Gaussian runs both passes fused per band; it must equal the
// plain horizontal-then-vertical sweep through a full temporary plane bit for
// bit, in place too (where bands read their neighbours' rows from a copy).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/Parallel.h"
#include "processing/ZAClear/Piani.h"

namespace zafolvi::ZAClear::detail {
namespace {

std::vector<float> dueSweep(const std::vector<float>& X, const Geometria& g, const Gauss& k) {
  const std::ptrdiff_t W = g.W, H = g.H;
  std::vector<float> T(X.size(), 0.0f), Z = X;
  for (std::ptrdiff_t y = 0; y < H; ++y)
    for (std::ptrdiff_t x = 3; x < W - 3; ++x) {
      const float* s = X.data() + y * W + x;
      T[y * W + x] =
          k.w0 * s[0] + k.w1 * (s[-1] + s[1]) + k.w2 * (s[-2] + s[2]) + k.w3 * (s[-3] + s[3]);
    }
  for (std::ptrdiff_t y = 3; y < H - 3; ++y)
    for (std::ptrdiff_t x = 3; x < W - 3; ++x) {
      const float* t = T.data() + y * W + x;
      Z[y * W + x] = k.w0 * t[0] + k.w1 * (t[-W] + t[W]) + k.w2 * (t[-2 * W] + t[2 * W]) +
                     k.w3 * (t[-3 * W] + t[3 * W]);
    }
  return Z;
}

TEST(ZAClearPianiTest, FusedGaussianEqualsTwoSweeps) {
  const Geometria g{101, 133, {0, 1, 1, 2}};  // several bands, the last one short
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> u(-0.2f, 1.3f);
  std::vector<float> X(g.pixel());
  for (float& v : X) v = u(gen);
  for (float sigma : {0.6f, 1.0f, 2.5f}) {
    const Gauss k = pesiGauss(sigma);
    EXPECT_NEAR(k.w0 + 2 * (k.w1 + k.w2 + k.w3), 1.0f, 1e-6f);
    const std::vector<float> atteso = dueSweep(X, g, k);
    std::vector<float> altrove = X, sulPosto = X;
    const platform::ConstPlaneView x(X.data(), g.W, g.H);
    sfoca(x, platform::PlaneView(altrove.data(), g.W, g.H), k);
    const platform::PlaneView s(sulPosto.data(), g.W, g.H);
    platform::withThreadLimit(3, [&] { sfoca(s, s, k); });
    EXPECT_EQ(std::memcmp(altrove.data(), atteso.data(), X.size() * sizeof(float)), 0) << sigma;
    EXPECT_EQ(std::memcmp(sulPosto.data(), atteso.data(), X.size() * sizeof(float)), 0) << sigma;
  }
}

}  // namespace
}  // namespace zafolvi::ZAClear::detail
