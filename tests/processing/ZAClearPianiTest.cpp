// The demosaic's Gaussian runs both passes fused per band; it must equal the
// plain horizontal-then-vertical sweep through a full temporary plane bit for
// bit, in place too (where bands read their neighbours' rows from a copy),
// and so must the passes that keep only bands of their planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/Parallel.h"
#include "processing/ZAClear/Grana.h"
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
  // Several bands, the last one short; then several stretches of bands in
  // place, the last one short too.
  for (const Geometria g : {Geometria{101, 133, {0, 1, 1, 2}}, Geometria{37, 300, {0, 1, 1, 2}}}) {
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
}

// A stretch of rows blurred apart from its plane, as the banded passes do,
// must equal the same rows of the whole-plane blur, frame rows included;
// also when the stretch is blurred in place.
TEST(ZAClearPianiTest, StretchOfRowsEqualsTheWholePlaneBlur) {
  const Geometria g{41, 60, {0, 1, 1, 2}};
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> u(-0.2f, 1.3f);
  std::vector<float> X(g.pixel());
  for (float& v : X) v = u(gen);
  const Gauss k = pesiGauss(1.3f);
  std::vector<float> Z = X;
  const platform::ConstPlaneView x(X.data(), g.W, g.H);
  sfoca(x, platform::PlaneView(Z.data(), g.W, g.H), k);
  struct Caso {
    std::ptrdiff_t b0, b1;
  };
  // Inside, touching the top frame, the bottom frame, and all of it.
  for (const Caso c : {Caso{10, 23}, {0, 7}, {50, 60}, {0, 60}}) {
    const std::ptrdiff_t a0 = std::max<std::ptrdiff_t>(c.b0 - 3, 0);
    const std::ptrdiff_t a1 = std::min<std::ptrdiff_t>(c.b1 + 3, g.H);
    platform::Plane tratto(g.W, c.b1 - c.b0), lavoro(g.W, c.b1 - c.b0 + 6);
    sfocaTratto(x.rows(a0, a1 - a0), a0, tratto, c.b0, g.H, k, lavoro);
    EXPECT_EQ(std::memcmp(tratto.data(), Z.data() + c.b0 * g.W, tratto.size() * sizeof(float)), 0)
        << c.b0 << " .. " << c.b1;
    platform::Plane stesso(g.W, a1 - a0);
    std::copy(x.row(a0), x.row(a0) + stesso.size(), stesso.data());
    sfocaTratto(stesso, a0, stesso.view().rows(c.b0 - a0, c.b1 - c.b0), c.b0, g.H, k, lavoro);
    EXPECT_EQ(
        std::memcmp(stesso.row(c.b0 - a0), Z.data() + c.b0 * g.W, tratto.size() * sizeof(float)), 0)
        << "in place " << c.b0 << " .. " << c.b1;
  }
}

// A round of Richardson-Lucy made band by band must equal the same round
// through a whole ratio plane: from another plane and in place, over planes
// of one band, of one stretch and a row, and of several stretches.
TEST(ZAClearPianiTest, BandedRichardsonLucyEqualsTheWholePlaneRound) {
  for (const Geometria g : {Geometria{23, 20, {0, 1, 1, 2}}, Geometria{29, 135, {0, 1, 1, 2}},
                            Geometria{101, 301, {0, 1, 1, 2}}}) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(0.0f, 1.2f);
    platform::Plane S(g.W, g.H), atteso(g.W, g.H), ottenuto(g.W, g.H), rapporto(g.W, g.H),
        sfocata(g.W, g.H);
    for (std::ptrdiff_t i = 0; i < S.size(); ++i) S[i] = u(gen);
    const Gauss k = pesiGauss(1.1f);
    // The whole-plane round: the ratio in a plane whose frame holds 1.
    auto passataIntera = [&](platform::PlaneView D) {
      std::fill(rapporto.data(), rapporto.data() + rapporto.size(), 1.0f);
      sfoca(D, sfocata, k);
      for (std::ptrdiff_t y = 3; y < g.H - 3; ++y)
        for (std::ptrdiff_t x = 3; x < g.W - 3; ++x)
          rapporto.row(y)[x] = S.row(y)[x] / std::max(sfocata.row(y)[x], 1e-4f);
      sfoca(rapporto, sfocata, k);
      for (std::ptrdiff_t y = 3; y < g.H - 3; ++y)
        for (std::ptrdiff_t x = 3; x < g.W - 3; ++x) D.row(y)[x] *= sfocata.row(y)[x];
    };
    std::copy(S.data(), S.data() + S.size(), atteso.data());
    for (int giro = 0; giro < 3; ++giro) {
      passataIntera(atteso);
      platform::withThreadLimit(
          3, [&] { passataRL(S, giro == 0 ? S.view() : ottenuto.view(), ottenuto, k); });
      EXPECT_EQ(std::memcmp(ottenuto.data(), atteso.data(), S.size() * sizeof(float)), 0)
          << g.W << " x " << g.H << ", round " << giro;
    }
  }
}

// The grain map made step by step down a stretch must equal the map of the
// whole plane, before and after its blurs, and so must the local mean it
// keeps: from the top row, from inside the plane, in steps of every size
// down to one row, the last one short.
TEST(ZAClearPianiTest, GrainMapByStepsEqualsTheWholePlaneMap) {
  for (const Geometria g : {Geometria{23, 20, {0, 1, 1, 2}}, Geometria{37, 61, {0, 1, 1, 2}}}) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> u(0.0f, 1.5f);
    platform::Plane S(g.W, g.H), media(g.W, g.H), grezza(g.W, g.H), liscia(g.W, g.H);
    for (std::ptrdiff_t i = 0; i < S.size(); ++i) S[i] = u(gen);
    const Gauss k = pesiGauss(0.9f);
    sfoca(S, media, k);
    for (std::ptrdiff_t y = 0; y < g.H; ++y)
      for (std::ptrdiff_t x = 0; x < g.W; ++x) {
        const bool cornice = y < 3 || y >= g.H - 3 || x < 3 || x >= g.W - 3;
        grezza.row(y)[x] = std::fabs(S.row(y)[x] - (cornice ? 1.0f : media.row(y)[x]));
      }
    std::copy(grezza.data(), grezza.data() + grezza.size(), liscia.data());
    sfoca(liscia, liscia, k);
    sfoca(liscia, liscia, k);
    const std::size_t riga = static_cast<std::size_t>(g.W) * sizeof(float);
    for (const std::ptrdiff_t prima : {std::ptrdiff_t{0}, std::ptrdiff_t{3}, std::ptrdiff_t{9}})
      for (const std::ptrdiff_t passo :
           {MappaGrana::kPasso, std::ptrdiff_t{5}, std::ptrdiff_t{1}}) {
        platform::Plane memoria(g.W, MappaGrana::kRighe), lavoro(g.W, MappaGrana::kLavoro),
            medie(g.W, MappaGrana::kMedie);
        MappaGrana mappa(S, k, prima, memoria, lavoro, medie);
        for (std::ptrdiff_t y0 = prima; y0 < g.H; y0 += passo) {
          const std::ptrdiff_t y1 = std::min(y0 + passo, g.H);
          mappa.avanza(y1);
          for (std::ptrdiff_t y = y0; y < y1; ++y) {
            EXPECT_EQ(std::memcmp(mappa.grezza(y), grezza.row(y), riga), 0)
                << g.W << " x " << g.H << " from " << prima << " by " << passo << ", row " << y;
            EXPECT_EQ(std::memcmp(mappa.liscia(y), liscia.row(y), riga), 0)
                << g.W << " x " << g.H << " from " << prima << " by " << passo << ", row " << y;
            if (y >= 3 && y < g.H - 3) {
              EXPECT_EQ(std::memcmp(mappa.media(y) + 3, media.row(y) + 3, riga - 6 * sizeof(float)),
                        0)
                  << g.W << " x " << g.H << " from " << prima << " by " << passo << ", row " << y;
            }
          }
        }
      }
  }
}

}  // namespace
}  // namespace zafolvi::ZAClear::detail
