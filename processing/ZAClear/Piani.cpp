#include "processing/ZAClear/Piani.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/CloniCPU.h"
#include "platform/Parallel.h"
#include "processing/ZAClear/GaussRiga.h"
#include "processing/ZAClear/GaussVerticale.h"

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

// Rows [y0, y1) of the vertical half, from the horizontal passes t whose
// first row is row ta of the plane, kRigheVerticali rows at a time.
void verticali(FineVerticale fine, const float* t, std::ptrdiff_t ta, std::ptrdiff_t y0,
               std::ptrdiff_t y1, std::ptrdiff_t W, const Gauss& k,
               const std::function<float*(std::ptrdiff_t)>& uscita,
               const std::function<const float*(std::ptrdiff_t)>& altra) {
  for (std::ptrdiff_t y = y0; y < y1; y += kRigheVerticali) {
    const int n = static_cast<int>(std::min<std::ptrdiff_t>(kRigheVerticali, y1 - y));
    float* out[kRigheVerticali];
    const float* altro[kRigheVerticali] = {};
    for (int j = 0; j < n; ++j) {
      out[j] = uscita(y + j);
      if (altra) altro[j] = altra(y + j);
    }
    gaussVerticale(fine, t + (y - ta) * W, W, k, n, out, altro);
  }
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
        gaussOrizzontale(s, t + (tb - ta) * W, W, k);
      }
      verticali(
          FineVerticale::valore, t, ta, y0, y1, W, k, [&](std::ptrdiff_t y) { return Z.row(y); },
          nullptr);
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
    // pass is made twice; and the ratio rows made together.
    float* tv =
        lavoroDelThread(static_cast<std::size_t>((2 * kBandaRL + 18 + kRigheVerticali) * W));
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
        for (; vb < i1 + 3; ++vb) gaussOrizzontale(vecchia(vb), tv + (vb - va) * W, W, k);
      }
      scorri(tr, ra, rb, y0 - 3);
      while (rb < y1 + 3) {
        if (rb < 3 || rb >= H - 3) {
          std::fill(q, q + W, 1.0f);
          gaussOrizzontale(q, tr + (rb - ra) * W, W, k);
          ++rb;
          continue;
        }
        const int n =
            static_cast<int>(std::min({std::ptrdiff_t{kRigheVerticali}, y1 + 3 - rb, H - 3 - rb}));
        float* righe[kRigheVerticali];
        const float* sorgenti[kRigheVerticali];
        for (int j = 0; j < n; ++j) {
          righe[j] = q + j * W;
          sorgenti[j] = S.row(rb + j);
          std::fill(righe[j], righe[j] + 3, 1.0f);
          std::fill(righe[j] + W - 3, righe[j] + W, 1.0f);
        }
        gaussVerticale(FineVerticale::rapporto, tv + (rb - va) * W, W, k, n, righe, sorgenti);
        for (int j = 0; j < n; ++j) gaussOrizzontale(righe[j], tr + (rb + j - ra) * W, W, k);
        rb += n;
      }
      // The band's new estimate (in place, each row from its own old one).
      // Its own rows of the old one are read here last: the next band reads
      // rows from y1 on.
      if (!inPlace)
        for (std::ptrdiff_t y = y0; y < y1; ++y) {
          const float* d0 = vecchia(y);
          float* d = D.row(y);
          std::copy(d0, d0 + 3, d);
          std::copy(d0 + W - 3, d0 + W, d + W - 3);
        }
      verticali(
          FineVerticale::prodotto, tr, ra, y0, y1, W, k, [&](std::ptrdiff_t y) { return D.row(y); },
          [&](std::ptrdiff_t y) { return inPlace ? D.row(y) : vecchia(y); });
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
      gaussOrizzontale(da.row(r - a0), lavoro.row(r - (i0 - 3)), W, k);
  }
  for (std::ptrdiff_t r = b0; r < b1; ++r) {
    const float* s = da.row(r - a0);
    float* d = a.row(r - b0);
    if (d == s) continue;
    if (r < i0 || r >= i1) {
      std::copy(s, s + W, d);
    } else {
      std::copy(s, s + 3, d);
      std::copy(s + W - 3, s + W, d + W - 3);
    }
  }
  if (i1 > i0) {
    assert(lavoro.stride() == W);
    verticali(
        FineVerticale::valore, lavoro.data(), i0 - 3, i0, i1, W, k,
        [&](std::ptrdiff_t r) { return a.row(r - b0); }, nullptr);
  }
}

}  // namespace zafolvi::ZAClear::detail
