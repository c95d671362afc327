#include "processing/ZAClear/Piani.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/CloniCPU.h"
#include "platform/Parallel.h"
#include "processing/ZAClear/GaussRiga.h"

namespace zafolvi::ZAClear::detail {

void righe(std::ptrdiff_t first, std::ptrdiff_t end,
           const std::function<void(std::ptrdiff_t)>& body) {
  platform::parallelStrips(first, end, kBanda, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t y = y0; y < y1; ++y) body(y);
  });
}

float* lavoroDelThread(std::size_t campioni) {
  thread_local std::vector<float> lavoro;
  if (lavoro.size() < campioni) lavoro.resize(campioni);
  return lavoro.data();
}

Scorta::Prestito Scorta::presta() {
  {
    const std::lock_guard<std::mutex> chiave(mutex_);
    if (!liberi_.empty()) {
      platform::Plane piano = std::move(liberi_.back());
      liberi_.pop_back();
      return {*this, std::move(piano)};
    }
  }
  return {*this, platform::Plane(larghezza_, righe_)};
}

Scorta::Prestito::~Prestito() {
  const std::lock_guard<std::mutex> chiave(scorta_.mutex_);
  scorta_.liberi_.push_back(std::move(piano_));
}

Gauss pesiGauss(float sigma) {
  const float s2 = sigma * (sigma + sigma);
  const float k1 = std::exp(-1.0f / s2);
  const float k2 = std::exp(-4.0f / s2);
  const float k3 = std::exp(-9.0f / s2);
  const float somma = (k1 + k2) + k3;
  const float d = somma + somma + 1;
  return {1 / d, k1 / d, k2 / d, k3 / d};
}

namespace {

// The horizontal half of the Gaussian on one row; the vertical one below
// keeps the same order of sums (centre, +-1, +-2, +-3) so that fused and
// unfused sweeps agree bit for bit.
void orizzontale(const float* s, float* t, std::ptrdiff_t W, Gauss k) {
  gaussOrizzontale(s, t, W, k);
}

// The vertical half at column x of the rows around c; `piu` and `meno`
// hold the rows 1, 2 and 3 below and above it.
struct Colonne {
  const float* __restrict c;
  const float* __restrict piu[3];
  const float* __restrict meno[3];
  Colonne(const float* centro, std::ptrdiff_t W)
      : c(centro), piu{c + W, c + 2 * W, c + 3 * W}, meno{c - W, c - 2 * W, c - 3 * W} {}
  [[gnu::always_inline]] float at(std::ptrdiff_t x, const Gauss& k) const {
    return k.w0 * c[x] + k.w1 * (meno[0][x] + piu[0][x]) + k.w2 * (meno[1][x] + piu[1][x]) +
           k.w3 * (meno[2][x] + piu[2][x]);
  }
};

ZAFOLVI_CLONI_SIMD void verticale(const float* __restrict c, float* __restrict v, std::ptrdiff_t W,
                                  Gauss k) {
  const Colonne col(c, W);
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) v[x] = col.at(x, k);
}

// The two steps of a Richardson-Lucy round on one row, columns 3 .. W-4,
// each with the vertical half of its blur: the ratio s / max(blur, 1e-4)
// into q, and the new estimate blur * d0 into d, in place or not.
ZAFOLVI_CLONI_SIMD void rapporto(const float* __restrict c, const float* __restrict s,
                                 float* __restrict q, std::ptrdiff_t W, Gauss k) {
  const Colonne col(c, W);
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) q[x] = s[x] / std::max(col.at(x, k), 1e-4f);
}

ZAFOLVI_CLONI_SIMD void prodotto(const float* __restrict c, const float* __restrict d0,
                                 float* __restrict d, std::ptrdiff_t W, Gauss k) {
  const Colonne col(c, W);
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) d[x] = col.at(x, k) * d0[x];
}

ZAFOLVI_CLONI_SIMD void prodottoSulPosto(const float* __restrict c, float* __restrict d,
                                         std::ptrdiff_t W, Gauss k) {
  const Colonne col(c, W);
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) d[x] = col.at(x, k) * d[x];
}

}  // namespace

void sfoca(platform::ConstPlaneView piano, platform::PlaneView Z, const Gauss& k) {
  assert(piano.stride() == piano.width() && Z.stride() == Z.width());
  assert(Z.width() == piano.width() && Z.height() == piano.height());
  const float* X = piano.data();
  const std::ptrdiff_t W = piano.width(), H = piano.height();
  const bool inPlace = X == Z.data();
  // In place, each thread runs a stretch of bands from the top down, keeping
  // the horizontal passes of the rows that the next band of the stretch
  // reads: a band reads no row of the plane that the stretch has written,
  // and only the rows around the stretches are copied before the pass.
  const std::ptrdiff_t alone = inPlace ? 3 : 0;
  const Bande tratti{3, H - 3, inPlace ? kBanda * kBandeDiTratto : kBanda};
  if (tratti.quante() == 0) return;
  // Rows 3 above and 3 below each stretch, as they were before the pass.
  const Aloni aloni(piano, tratti, alone);

  platform::parallelFor(tratti.quante(), [&](std::ptrdiff_t b) {
    const auto [t0, t1] = tratti.limiti(b);
    // The horizontal passes of rows [ta, tb), a band and its halo, kept
    // from one band to the next so that the 6 rows two bands share are made
    // once.
    float* t = lavoroDelThread(static_cast<std::size_t>((kBanda + 6) * W));
    std::ptrdiff_t ta = t0 - 3, tb = t0 - 3;
    for (std::ptrdiff_t y0 = t0; y0 < t1; y0 += kBanda) {
      const std::ptrdiff_t y1 = std::min(y0 + kBanda, t1);
      if (ta < y0 - 3) {
        std::copy(t + (y0 - 3 - ta) * W, t + (tb - ta) * W, t);
        ta = y0 - 3;
      }
      for (; tb < y1 + 3; ++tb) {
        const float* s = inPlace ? aloni.riga(b, tb) : X + tb * W;
        orizzontale(s, t + (tb - ta) * W, W, k);
      }
      for (std::ptrdiff_t y = y0; y < y1; ++y) verticale(t + (y - ta) * W, Z.row(y), W, k);
    }
  });
}

void passataRL(platform::ConstPlaneView S, platform::ConstPlaneView prima, platform::PlaneView D,
               const Gauss& k) {
  const std::ptrdiff_t W = D.width(), H = D.height();
  assert(S.width() == W && S.height() == H && prima.width() == W && prima.height() == H);
  const bool inPlace = prima.data() == D.data();
  if (!inPlace)
    for (std::ptrdiff_t r = 0; r < H; ++r)
      if (r < 3 || r >= H - 3) std::copy(prima.row(r), prima.row(r) + W, D.row(r));
  const Bande tratti{3, H - 3, kBanda * kBandeDiTratto};
  if (tratti.quante() == 0) return;
  // A ratio row reads the estimate 3 rows away, and is read 3 rows away.
  const Aloni aloni(prima, tratti, inPlace ? 6 : 0);

  platform::parallelFor(tratti.quante(), [&](std::ptrdiff_t b) {
    const auto [t0, t1] = tratti.limiti(b);
    auto vecchia = [&](std::ptrdiff_t r) { return inPlace ? aloni.riga(b, r) : prima.row(r); };
    // The horizontal passes of the estimate's rows [va, vb) and of the
    // ratio's rows [ra, rb), kept from one band to the next so that no row's
    // pass is made twice; and one ratio row.
    float* tv = lavoroDelThread(static_cast<std::size_t>((2 * kBandaRL + 19) * W));
    float* tr = tv + (kBandaRL + 12) * W;
    float* q = tr + (kBandaRL + 6) * W;
    std::ptrdiff_t va = t0 - 6, vb = t0 - 6, ra = t0 - 3, rb = t0 - 3;
    // Drops the rows of t (holding rows [a, fine)) before `da`.
    auto scorri = [W](float* t, std::ptrdiff_t& a, std::ptrdiff_t fine, std::ptrdiff_t da) {
      if (da <= a) return;
      if (da < fine) std::copy(t + (da - a) * W, t + (fine - a) * W, t);
      a = da;
    };
    for (std::ptrdiff_t y0 = t0; y0 < t1; y0 += kBandaRL) {
      const std::ptrdiff_t y1 = std::min(y0 + kBandaRL, t1);
      // Ratio rows [rb, y1 + 3): those outside the frame from rows of the
      // estimate 3 beyond them.
      const std::ptrdiff_t i0 = std::max<std::ptrdiff_t>(rb, 3), i1 = std::min(y1 + 3, H - 3);
      if (i1 > i0) {
        scorri(tv, va, vb, i0 - 3);
        vb = std::max(vb, va);
        for (; vb < i1 + 3; ++vb) orizzontale(vecchia(vb), tv + (vb - va) * W, W, k);
      }
      scorri(tr, ra, rb, y0 - 3);
      for (; rb < y1 + 3; ++rb) {
        if (rb < 3 || rb >= H - 3) {
          std::fill(q, q + W, 1.0f);
        } else {
          std::fill(q, q + 3, 1.0f);
          rapporto(tv + (rb - va) * W, S.row(rb), q, W, k);
          std::fill(q + W - 3, q + W, 1.0f);
        }
        orizzontale(q, tr + (rb - ra) * W, W, k);
      }
      // The band's new estimate. Its own rows of the old one are read here
      // last: the next band reads rows from y1 on.
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        const float* d0 = vecchia(y);
        float* d = D.row(y);
        if (inPlace) {
          prodottoSulPosto(tr + (y - ra) * W, d, W, k);
          continue;
        }
        std::copy(d0, d0 + 3, d);
        std::copy(d0 + W - 3, d0 + W, d + W - 3);
        prodotto(tr + (y - ra) * W, d0, d, W, k);
      }
    }
  });
}

Aloni::Aloni(platform::ConstPlaneView piano, const Bande& bande, std::ptrdiff_t alone)
    : piano_(piano), bande_(bande), alone_(alone) {
  const std::ptrdiff_t W = piano.width();
  copia_.resize(static_cast<std::size_t>(bande.quante() * 2 * alone * W));
  platform::parallelFor(bande.quante(), [&](std::ptrdiff_t b) {
    auto [y0, y1] = bande.limiti(b);
    float* c = copia_.data() + b * 2 * alone * W;
    for (std::ptrdiff_t r = std::max<std::ptrdiff_t>(y0 - alone, 0); r < y0; ++r)
      std::copy(piano.row(r), piano.row(r) + W, c + (r - (y0 - alone)) * W);
    for (std::ptrdiff_t r = y1; r < std::min(y1 + alone, piano.height()); ++r)
      std::copy(piano.row(r), piano.row(r) + W, c + (alone + r - y1) * W);
  });
}

const float* Aloni::riga(std::ptrdiff_t b, std::ptrdiff_t r) const {
  auto [y0, y1] = bande_.limiti(b);
  assert(r >= y0 - alone_ && r < y1 + alone_);
  const float* c = copia_.data() + b * 2 * alone_ * piano_.width();
  if (r < y0) return c + (r - (y0 - alone_)) * piano_.width();
  if (r >= y1) return c + (alone_ + r - y1) * piano_.width();
  return piano_.row(r);
}

void sfocaTratto(platform::ConstPlaneView da, std::ptrdiff_t a0, platform::PlaneView a,
                 std::ptrdiff_t b0, std::ptrdiff_t H, const Gauss& k, platform::PlaneView lavoro) {
  const std::ptrdiff_t W = da.width(), b1 = b0 + a.height();
  assert(a.width() == W && b0 >= a0 && b1 <= a0 + da.height());
  // Rows of the result outside the frame, and the source rows they read.
  const std::ptrdiff_t i0 = std::max<std::ptrdiff_t>(b0, 3), i1 = std::min(b1, H - 3);
  if (i1 > i0) {
    assert(i0 - 3 >= a0 && i1 + 3 <= a0 + da.height());
    assert(lavoro.width() == W && lavoro.height() >= i1 - i0 + 6);
    for (std::ptrdiff_t r = i0 - 3; r < i1 + 3; ++r)
      orizzontale(da.row(r - a0), lavoro.row(r - (i0 - 3)), W, k);
  }
  for (std::ptrdiff_t r = b0; r < b1; ++r) {
    const float* s = da.row(r - a0);
    float* d = a.row(r - b0);
    if (r < i0 || r >= i1) {
      if (d != s) std::copy(s, s + W, d);
      continue;
    }
    if (d != s) std::copy(s, s + 3, d);
    verticale(lavoro.row(r - (i0 - 3)), d, W, k);
    if (d != s) std::copy(s + W - 3, s + W, d + W - 3);
  }
}

}  // namespace zafolvi::ZAClear::detail
