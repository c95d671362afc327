// The classic method: a generalised Anscombe transform makes the noise of
// every plane unit-variance, an orthonormal 4 x 4 transform turns each 2 x 2
// cell into luminance and three colour channels, and each channel is shrunk
// in an a trous B3-spline wavelet decomposition with a local Wiener-like
// gain. The inverse Anscombe transform is the closed-form approximation of
// the exact unbiased inverse (Makitalo and Foi), extended to the
// Poisson-Gaussian case.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Parallel.h"
#include "processing/ZADenoiseInterno.h"

namespace zafolvi::ZADenoise {
namespace {

// t = (6 c + ((c[-2s] + c[+2s]) + (c[-s] + c[+s]) * 4)) / 16 along one row.
void rigaB3(const float* __restrict c, float* __restrict t, std::ptrdiff_t w, std::ptrdiff_t s) {
  // Mirrors the taps that fall outside the row. The weights 1, 4, 6, 4, 1 add up to 16, so a flat
  // row keeps its value right up to the ends.
  auto bordo = [&](std::ptrdiff_t x) {
    t[x] = (6 * c[x] + ((c[mirrorIndex(x - 2 * s, w)] + c[mirrorIndex(x + 2 * s, w)]) +
                        (c[mirrorIndex(x - s, w)] + c[mirrorIndex(x + s, w)]) * 4)) *
           0.0625f;
  };
  // The middle loop needs no index checks. With wide holes it is empty: w = 10 and s = 4 give 8
  // and 8, so samples 0 to 7 and then 8 to 9 go through bordo, none of them twice.
  const std::ptrdiff_t dentro0 = std::min(2 * s, w);
  const std::ptrdiff_t dentro1 = std::max(w - 2 * s, dentro0);
  for (std::ptrdiff_t x = 0; x < dentro0; ++x) bordo(x);
  for (std::ptrdiff_t x = dentro0; x < dentro1; ++x)
    t[x] = (6 * c[x] + ((c[x - 2 * s] + c[x + 2 * s]) + (c[x - s] + c[x + s]) * 4)) * 0.0625f;
  for (std::ptrdiff_t x = dentro1; x < w; ++x) bordo(x);
}

// Box mean of radius R over N rows at once, with one running sum per row. Outputs must not overlap
// inputs, because v[r][x - R] is read again after out was written at that position.
template <int N>
void mediaRigheN(const float* const* v, float* const* out, std::ptrdiff_t w, std::ptrdiff_t R) {
  double somma[N] = {};
  const std::ptrdiff_t primo = std::min(R, w - 1);
  for (std::ptrdiff_t x = 0; x <= primo; ++x)
    for (int r = 0; r < N; ++r) somma[r] += v[r][x];
  for (std::ptrdiff_t x = 0; x < w; ++x) {
    const std::ptrdiff_t lo = std::max<std::ptrdiff_t>(x - R, 0);
    const std::ptrdiff_t hi = std::min(x + R, w - 1);
    // The window is cut at the ends, not mirrored, so the divisor follows it: with R = 2 the first
    // sample of a long row averages 3 values, an inner one 5.
    const double inverso = 1.0 / static_cast<double>(hi - lo + 1);
    for (int r = 0; r < N; ++r) out[r][x] = static_cast<float>(somma[r] * inverso);
    if (x + R + 1 < w)
      for (int r = 0; r < N; ++r) somma[r] += v[r][x + R + 1];
    if (x - R >= 0)
      for (int r = 0; r < N; ++r) somma[r] -= v[r][x - R];
  }
}

}  // namespace

void mediaRighe(const float* const* righe, float* const* uscite, int quante, std::ptrdiff_t w,
                std::ptrdiff_t r) {
  // quante must be from 1 to 4; filtra and Definizione::media pass fewer than 4 only for the last
  // group of a strip.
  switch (quante) {
    case 4:
      mediaRigheN<4>(righe, uscite, w, r);
      break;
    case 3:
      mediaRigheN<3>(righe, uscite, w, r);
      break;
    case 2:
      mediaRigheN<2>(righe, uscite, w, r);
      break;
    default:
      mediaRigheN<1>(righe, uscite, w, r);
      break;
  }
}

// Shrinks one channel in place, with one level per entry of soglie. The shrunk details are summed
// in lavoro[3], which must be zero on entry; the coarsest approximation is added back unshrunk.
void filtra(platform::PlaneView vista, std::span<const float> soglie, const Piani& lavoro,
            float pavimento) {
  assert(soglie.size() <= 6);
  const std::ptrdiff_t w = vista.width(), h = vista.height();
  for ([[maybe_unused]] const auto& l : lavoro)
    assert(l.width() == w && l.height() == h && l.stride() == w);
  float* piano = vista.data();
  assert(vista.stride() == w);
  float* corrente = piano;
  float* prossima = lavoro[0].data();
  float* scratch = lavoro[1].data();
  float* quadrati = lavoro[2].data();
  float* accumulo = lavoro[3].data();
  for (std::size_t j = 0; j < soglie.size(); ++j) {
    const std::ptrdiff_t s = std::ptrdiff_t{1} << j;
    const std::ptrdiff_t R = 2 * s;
    const float f = j < 3 ? 1.0f : (j == 3 ? 0.7f : 0.5f);
    // Noise expected at this level in a unit-variance channel. The pavimento of 0 that classico
    // passes leaves a positive table value as it is.
    const float sigma = std::max(kRumoreLivello[j], pavimento * f);
    const float sigma2 = sigma * sigma;
    const float theta = soglie[j];

    // Horizontal and vertical B3 passes in one sweep: each strip filters the
    // rows it needs (its own and 2s mirrored ones on each side) into a local
    // buffer, so the horizontal result never goes through memory. The
    // vertical pass gives the next approximation, the detail (kept in the
    // scratch plane, since other strips still read the current plane) and
    // the horizontal box mean of the squared detail.
    platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      // The vertical taps reach 2s rows up and down, so at s = 16 a strip of 48 rows filters 112
      // rows into its buffer. Mirroring happens while filling, which lets the vertical pass use
      // plain row offsets.
      const std::ptrdiff_t margine = 2 * s;
      const std::ptrdiff_t righeLocali = y1 - y0 + 2 * margine;
      std::unique_ptr<float[]> locale(new float[static_cast<std::size_t>(righeLocali * w)]);
      for (std::ptrdiff_t i = 0; i < righeLocali; ++i)
        rigaB3(corrente + mirrorIndex(y0 - margine + i, h) * w, locale.get() + i * w, w, s);
      auto riga = [&](std::ptrdiff_t y) { return locale.get() + (y - y0 + margine) * w; };
      std::vector<float> q(static_cast<std::size_t>(4 * w));
      for (std::ptrdiff_t g = y0; g < y1; g += 4) {
        const int quante = static_cast<int>(std::min<std::ptrdiff_t>(4, y1 - g));
        const float* righe[4];
        float* uscite[4];
        for (int i = 0; i < quante; ++i) {
          const std::ptrdiff_t y = g + i;
          const float* __restrict t0 = riga(y);
          const float* __restrict a1 = riga(y - s);
          const float* __restrict b1 = riga(y + s);
          const float* __restrict a2 = riga(y - 2 * s);
          const float* __restrict b2 = riga(y + 2 * s);
          const float* __restrict c = corrente + y * w;
          float* __restrict d = scratch + y * w;
          float* __restrict n = prossima + y * w;
          float* __restrict qq = q.data() + i * w;
          for (std::ptrdiff_t x = 0; x < w; ++x) {
            const float v = (6 * t0[x] + ((a2[x] + b2[x]) + (a1[x] + b1[x]) * 4)) * 0.0625f;
            n[x] = v;
            // The detail is what the blur removed, so the last approximation plus all unshrunk
            // details would give the plane back, apart from rounding.
            const float dettaglio = c[x] - v;
            d[x] = dettaglio;
            qq[x] = dettaglio * dettaglio;
          }
          righe[i] = qq;
          uscite[i] = quadrati + y * w;
        }
        mediaRighe(righe, uscite, quante, w, R);
      }
    });
    // Vertical box mean (running sum per column, afresh in every strip) and
    // shrinkage of the detail into the accumulator.
    platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      // Starts from the window of row y0, so no strip waits for another. The sweep above must be
      // complete, since the rows read here reach R beyond the strip.
      std::vector<float> colonne(static_cast<std::size_t>(w), 0.0f);
      float* __restrict cs = colonne.data();
      for (std::ptrdiff_t r = std::max<std::ptrdiff_t>(y0 - R, 0); r <= std::min(y0 + R, h - 1);
           ++r) {
        const float* __restrict riga = quadrati + r * w;
        for (std::ptrdiff_t x = 0; x < w; ++x) cs[x] += riga[x];
      }
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        const float conto =
            static_cast<float>(std::min(y + R, h - 1) - std::max<std::ptrdiff_t>(y - R, 0) + 1);
        const float* __restrict d = scratch + y * w;
        float* __restrict a = accumulo + y * w;
        // A threshold of zero or less keeps the detail of this level whole.
        if (theta <= 0) {
          for (std::ptrdiff_t x = 0; x < w; ++x) a[x] += d[x];
        } else {
          // With theta = 2.8 rumore is 7.84 sigma2: a mean energy E of 9.34 sigma2 leaves S = 7.84
          // sigma2 and a gain of one half, while E up to 1.5 sigma2 removes the detail. The tiny
          // constant prevents 0 / 0 when sigma2 is zero.
          const float rumore = theta * theta * sigma2 + 1e-12f;
          const float soglia = 1.5f * sigma2;
          for (std::ptrdiff_t x = 0; x < w; ++x) {
            const float E = cs[x] / conto;
            const float S = std::max(E - soglia, 0.0f);
            a[x] += d[x] * S / (S + rumore);
          }
        }
        if (y + 1 < y1) {
          if (y + R + 1 < h) {
            const float* __restrict entra = quadrati + (y + R + 1) * w;
            for (std::ptrdiff_t x = 0; x < w; ++x) cs[x] += entra[x];
          }
          if (y - R >= 0) {
            const float* __restrict esce = quadrati + (y - R) * w;
            for (std::ptrdiff_t x = 0; x < w; ++x) cs[x] -= esce[x];
          }
        }
      }
    });
    // After an odd number of levels the approximation lies in lavoro[0], after an even number in
    // the plane itself, so the last loop must read it through corrente.
    std::swap(corrente, prossima);
  }
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t k = y0 * w; k < y1 * w; ++k) piano[k] = corrente[k] + accumulo[k];
  });
}

void classico(const PianiLetti& piani, const Piani& uscita, const ModelloRumore& modello) {
  const std::ptrdiff_t w = piani[0].width(), h = piani[0].height();
  const float* const ingresso[4] = {piani[0].data(), piani[1].data(), piani[2].data(),
                                    piani[3].data()};
  const float alfa = static_cast<float>(modello.pendenza);
  const float beta = static_cast<float>(modello.buio);
  // Without a usable slope the noise is constant, and dividing by its standard deviation is
  // enough. The lower limit in scala keeps it finite when beta is zero.
  const bool anscombe = modello.pendenza > 1e-9;
  const float gamma = anscombe ? beta / (alfa * alfa) : 0.0f;
  const float scala = 1.0f / std::max(std::sqrt(beta), 1e-12f);
  auto stabilizza = [&](float x) {
    return anscombe ? 2 * std::sqrt(std::max((x / alfa + 0.375f) + gamma, 0.0f)) : x * scala;
  };
  constexpr float e = 0.70710677f;
  float* o0 = uscita[0].data();
  float* o1 = uscita[1].data();
  float* o2 = uscita[2].data();
  float* o3 = uscita[3].data();
  // Stabilisation and the orthonormal channels in one sweep (the same
  // arithmetic as two, per sample).
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t k = y0 * w; k < y1 * w; ++k) {
      // Four equal values of 10 become 20 in the first channel and 0 in the others. The transform
      // is orthonormal, so unit noise stays unit noise and filtra can use one noise table for all
      // four.
      const float R = stabilizza(ingresso[0][k]);
      const float G1 = stabilizza(ingresso[1][k]);
      const float G2 = stabilizza(ingresso[2][k]);
      const float B = stabilizza(ingresso[3][k]);
      o0[k] = (R + G1 + G2 + B) * 0.5f;
      o1[k] = (R - B) * e;
      o2[k] = (G1 + G2 - R - B) * 0.5f;
      o3[k] = (G1 - G2) * e;
    }
  });

  // Rows follow o0 to o3, columns the levels from the finest. The luminance row is the lowest at
  // each level, so for equal energy it loses the least detail.
  static constexpr float kSoglie[4][5] = {{1.32f, 1.32f, 1.188f, 0.924f, 0.66f},
                                          {2.8f, 2.8f, 2.8f, 2.8f, 2.8f},
                                          {2.8f, 2.8f, 2.8f, 2.8f, 2.8f},
                                          {1.4f, 1.4f, 2.8f, 2.8f, 2.8f}};
  std::array<platform::Plane, 4> l = {platform::Plane(w, h), platform::Plane(w, h),
                                      platform::Plane(w, h), platform::Plane(w, h)};
  const Piani lavoro = viste(l);
  for (int c = 0; c < 4; ++c) {
    // filtra adds into l[3], so the sum of the previous channel must be cleared. The first channel
    // relies on the planes being zero when constructed.
    if (c > 0) std::memset(l[3].data(), 0, static_cast<std::size_t>(w * h) * sizeof(float));
    filtra(uscita[c], kSoglie[c], lavoro, 0.0f);
  }

  const float a1 = 1.2247449f * 0.25f;
  const float a3 = 1.2247449f * 0.625f;
  // Inverts the mean of the stabilised values, not a single sample: with alfa = 0.01 and beta = 0,
  // x = 0.1 becomes 6.442 and returns as about 0.1027, making up for the square root pulling
  // averages down.
  auto torna = [&](float y) {
    if (!anscombe) return y / scala;
    // Below 1 the negative powers of z would dominate. At 1 the result is about -0.18 alfa when
    // gamma is 0, so slightly negative samples can come out.
    const float z = y >= 1.0f ? y : 1.0f;  // NaN -> 1
    const float r = 1 / z;
    return alfa * (z * z * 0.25f + r * a1 - r * r * 1.375f + r * r * r * a3 - 0.125f - gamma);
  };
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t k = y0 * w; k < y1 * w; ++k) {
      // Applies the transposed matrix, which is the inverse of an orthonormal one. The four
      // channels are read before the first is overwritten.
      const float P = o0[k] * 0.5f, Q = o2[k] * 0.5f;
      const float R = (P + e * o1[k]) - Q;
      const float G1 = (P + Q) + e * o3[k];
      const float G2 = (P + Q) - e * o3[k];
      const float B = (P - e * o1[k]) - Q;
      o0[k] = torna(R);
      o1[k] = torna(G1);
      o2[k] = torna(G2);
      o3[k] = torna(B);
    }
  });
}

}  // namespace zafolvi::ZADenoise
