// Directional interpolation of the Bayer mosaic (Hamilton-Adams colour
// differences weighted by smoothed gradients) and the luminance step that
// removes the residual checkerboard.
//
// The sums of the tent window are only compared with each other, so they are
// not normalised. Passes that only read the pixel they write are fused.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Parallel.h"
#include "processing/ZAClear/Stadi.h"

namespace zafolvi::ZAClear::detail {
namespace {

// Padded, white-balanced mosaic into Q (read by the clamp as a copy).
void riempi(const Piani& p, const Ingresso& in, platform::PlaneView Q) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  std::vector<std::ptrdiff_t> colonna(static_cast<std::size_t>(W));
  for (std::ptrdiff_t x = 0; x < W; ++x) colonna[x] = platform::mirrorIndex(x - kBordo, in.w);
  righe(0, H, [&](std::ptrdiff_t y) {
    const std::ptrdiff_t r = platform::mirrorIndex(y - kBordo, in.h);
    const std::uint16_t* src = in.cfa + r * in.w;
    const int kr = 2 * static_cast<int>(r & 1);
    float* q = Q.row(y);
    for (std::ptrdiff_t x = 0; x < W; ++x) {
      const std::ptrdiff_t c = colonna[x];
      const int k = kr + static_cast<int>(c & 1);
      const float v = (static_cast<float>(src[c]) - in.nero[k]) * in.scala[k];
      q[x] = src[c] >= in.bianco ? std::min(v, in.tetto) : v;
    }
  });
}

// An isolated spike is cut to the range of its own colour; a real edge, which
// its direct neighbours of other colours follow, is kept. Reads only Q, the
// plane before the pass, so the result does not depend on the band order.
void limitaPicchi(Piani& p, platform::ConstPlaneView Q, float picchi) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  float* S = p.S.data();
  righe(0, H, [&](std::ptrdiff_t y) {
    const float* q = Q.row(y);
    float* s = S + y * W;
    std::copy(q, q + W, s);
    if (y < 2 || y >= H - 2) return;
    const float* a2 = q - 2 * W;
    const float* b2 = q + 2 * W;
    for (std::ptrdiff_t x = 2; x < W - 2; ++x) {
      const float u = q[x];
      const float vicini[8] = {a2[x - 2], a2[x],     a2[x + 2], q[x - 2],
                               q[x + 2],  b2[x - 2], b2[x],     b2[x + 2]};
      float hi = vicini[0], lo = vicini[0];
      for (int i = 1; i < 8; ++i) {
        hi = std::max(hi, vicini[i]);
        lo = std::min(lo, vicini[i]);
      }
      const float a = picchi * (hi - lo) + 5e-4f;
      if (u > hi + a) {
        const float m = std::max(std::max(q[x - 1], q[x + 1]), std::max(q[x - W], q[x + W]));
        if (m - hi < (u - hi) * 0.25f) s[x] = hi;
      } else if (u < lo - a) {
        const float m = std::min(std::min(q[x - 1], q[x + 1]), std::min(q[x - W], q[x + W]));
        if (lo - m < (lo - u) * 0.25f) s[x] = lo;
      }
    }
  });
}

// One directional estimate from the neighbours at distance 1 and 2 (p1, p2
// and f1, f2) of the centre c.
inline float stima(float c, float p1, float p2, float f1, float f2, bool limita) {
  float e = (p1 + p2) * 0.5f + (2 * c - f1 - f2) * 0.25f;
  if (limita) {
    const float m = std::fabs(p1 - p2) * 0.5f;
    e = std::max(std::min(p1, p2) - m, std::min(e, std::max(p1, p2) + m));
  }
  return e;
}

void differenze(Piani& p, bool limita) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* S = p.S.data();
  float* A = p.A.data();
  float* B = p.B.data();
  righe(2, H - 2, [&](std::ptrdiff_t y) {
    const float* s = S + y * W;
    for (std::ptrdiff_t x = 2; x < W - 2; ++x) {
      const float c = s[x];
      const float eh = stima(c, s[x - 1], s[x + 1], s[x - 2], s[x + 2], limita);
      const float ev = stima(c, s[x - W], s[x + W], s[x - 2 * W], s[x + 2 * W], limita);
      if (p.g.coloreDi(y, x) == 1) {
        A[y * W + x] = eh - c;
        B[y * W + x] = ev - c;
      } else {
        A[y * W + x] = c - eh;
        B[y * W + x] = c - ev;
      }
    }
  });
}

// Tent window of half-width n over the gradients of the colour differences
// (horizontal of A into C, vertical of B into D): horizontally over columns
// n + 3 .. W - n - 4, then vertically over rows n + 3 .. H - n - 4; the other
// samples keep the bare gradient (0 outside rows and columns 3 .. -4). Made
// band by band from A and B, each band remaking the gradients and horizontal
// sums of its rows and their halo in a buffer of its thread, so that no plane
// holds them.
void gradientiLisciati(Piani& p, std::ptrdiff_t n) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* A = p.A.data();
  const float* B = p.B.data();
  const std::ptrdiff_t x0 = n + 3, x1 = W - n - 3;
  const std::ptrdiff_t v0 = n + 3, v1 = H - n - 3;
  std::vector<float> peso(static_cast<std::size_t>(2 * n + 1));
  for (std::ptrdiff_t j = -n; j <= n; ++j) peso[j + n] = static_cast<float>(n + 1 - std::abs(j));
  // Row y of the horizontal (A) or vertical (B) gradient into g.
  auto gradiente = [&](bool orizzontale, std::ptrdiff_t y, float* g) {
    std::fill(g, g + W, 0.0f);
    if (y < 3 || y >= H - 3) return;
    if (orizzontale) {
      const float* a = A + y * W;
      for (std::ptrdiff_t x = 3; x < W - 3; ++x)
        g[x] = std::fabs(a[x] - a[x - 1]) + std::fabs(a[x] - a[x + 1]);
    } else {
      const float* b = B + y * W;
      for (std::ptrdiff_t x = 3; x < W - 3; ++x)
        g[x] = std::fabs(b[x] - b[x - W]) + std::fabs(b[x] - b[x + W]);
    }
  };
  platform::parallelStrips(0, H, kBanda, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    // The band's rows that the vertical pass writes, and the horizontal sums
    // of those rows and their halo.
    const std::ptrdiff_t r0 = std::max(y0, v0), r1 = std::min(y1, v1);
    const bool tenda = x1 > x0 && r1 > r0;
    const std::ptrdiff_t somme = tenda ? r1 - r0 + 2 * n : 0;
    float* g = lavoroDelThread(static_cast<std::size_t>((somme + 1) * W));
    float* T = g + W;
    for (const bool orizzontale : {true, false}) {
      float* X = orizzontale ? p.C.data() : p.D.data();
      // Taps outermost, pixels innermost: each pixel still adds its terms in
      // the order j = -n ... n, and the inner loop vectorises.
      for (std::ptrdiff_t r = r0 - n; tenda && r < r1 + n; ++r) {
        gradiente(orizzontale, r, g);
        float* t = T + (r - (r0 - n)) * W;
        std::fill(t + x0, t + x1, 0.0f);
        for (std::ptrdiff_t j = -n; j <= n; ++j) {
          const float pj = peso[j + n];
          for (std::ptrdiff_t x = x0; x < x1; ++x) t[x] += pj * g[x + j];
        }
      }
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        float* d = X + y * W;
        gradiente(orizzontale, y, d);
        if (!tenda || y < r0 || y >= r1) continue;
        std::fill(d + x0, d + x1, 0.0f);
        for (std::ptrdiff_t j = -n; j <= n; ++j) {
          const float pj = peso[j + n];
          const float* t = T + (y + j - (r0 - n)) * W;
          for (std::ptrdiff_t x = x0; x < x1; ++x) d[x] += pj * t[x];
        }
      }
    }
  });
}

// Direction weight into D, over the smoothed vertical gradient it is made
// from, then green into C.
void verde(Piani& p, float potenza) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* S = p.S.data();
  const float* A = p.A.data();
  const float* B = p.B.data();
  float* D = p.D.data();
  float* C = p.C.data();
  const bool quadrato = potenza == 2;
  auto eleva = [&](float v) { return quadrato ? v * v : std::pow(v, potenza); };
  righe(0, H, [&](std::ptrdiff_t y) {
    const bool dentro = y >= 2 && y < H - 2;
    for (std::ptrdiff_t x = 0; x < W; ++x) {
      const std::ptrdiff_t i = y * W + x;
      const float eh = eleva(C[i] + 1e-6f);
      const float ev = eleva(D[i] + 1e-6f);
      const float wH = ev / (eh + ev);
      D[i] = wH;
      if (!dentro || x < 2 || x >= W - 2) continue;
      C[i] = p.g.coloreDi(y, x) == 1 ? S[i] : S[i] - (wH * A[i] + (1 - wH) * B[i]);
    }
  });
}

// Green again from its own differences to S, kept in `scarto` (a plane of
// the padded size).
void raffinaVerde(Piani& p, platform::PlaneView scarto) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* S = p.S.data();
  const float* pesoH = p.D.data();
  float* C = p.C.data();
  float* D = scarto.data();
  righe(2, H - 2, [&](std::ptrdiff_t y) {
    for (std::ptrdiff_t x = 2; x < W - 2; ++x) D[y * W + x] = S[y * W + x] - C[y * W + x];
  });
  righe(4, H - 4, [&](std::ptrdiff_t y) {
    for (std::ptrdiff_t x = 4; x < W - 4; ++x) {
      if (p.g.coloreDi(y, x) == 1) continue;
      const std::ptrdiff_t i = y * W + x;
      const float wH = pesoH[i];
      const float d = D[i];
      C[i] = S[i] - ((D[i - 2] + D[i + 2] + 2 * d) * 0.25f * wH +
                     (1 - wH) * ((2 * d + D[i - 2 * W] + D[i + 2 * W]) * 0.25f));
    }
  });
}

// Differences at the measured red and blue sites, and the far colour there
// from the diagonal neighbours, each diagonal weighted by the inverse square
// of its own variation.
void diagonali(Piani& p) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* S = p.S.data();
  const float* C = p.C.data();
  float* A = p.A.data();
  float* B = p.B.data();
  righe(2, H - 2, [&](std::ptrdiff_t y) {
    const bool interno = y >= 3 && y < H - 3;
    for (std::ptrdiff_t x = 2; x < W - 2; ++x) {
      const int colore = p.g.coloreDi(y, x);
      if (colore == 1) continue;
      const std::ptrdiff_t i = y * W + x;
      float* misurato = colore == 0 ? A : B;
      float* lontano = colore == 0 ? B : A;
      misurato[i] = S[i] - C[i];
      if (!interno || x < 3 || x >= W - 3) continue;
      const std::ptrdiff_t nw = i - W - 1, ne = i - W + 1, sw = i + W - 1, se = i + W + 1;
      const float g2 = 2 * C[i];
      const float u = std::fabs(S[ne] - S[sw]) + std::fabs(g2 - C[ne] - C[sw]) + 1e-5f;
      const float v = std::fabs(S[nw] - S[se]) + std::fabs(g2 - C[nw] - C[se]) + 1e-5f;
      lontano[i] = (((S[nw] - C[nw]) + (S[se] - C[se])) * (u * u * 0.5f) +
                    ((S[ne] - C[ne]) + (S[sw] - C[sw])) * (v * v * 0.5f)) /
                   (u * u + v * v);
    }
  });
}

// Differences at green sites from the four direct neighbours, which are all
// red or blue sites in a Bayer tile and are not written here.
void differenzeVerdi(Piani& p) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* pesoH = p.D.data();
  float* A = p.A.data();
  float* B = p.B.data();
  righe(3, H - 3, [&](std::ptrdiff_t y) {
    for (std::ptrdiff_t x = 3; x < W - 3; ++x) {
      if (p.g.coloreDi(y, x) != 1) continue;
      const std::ptrdiff_t i = y * W + x;
      const float w = pesoH[i];
      A[i] = w * 0.5f * (A[i - 1] + A[i + 1]) + ((1 - w) * 0.5f) * (A[i - W] + A[i + W]);
      B[i] = w * 0.5f * (B[i - 1] + B[i + 1]) + ((1 - w) * 0.5f) * (B[i - W] + B[i + W]);
    }
  });
}

}  // namespace

void interpola(Piani& p, const Ingresso& in, const ParametriZAclear& par) {
  // The padded mosaic lives in D until the gradients take its place.
  riempi(p, in, p.D);
  if (in.mosaico) std::vector<std::uint16_t>().swap(*in.mosaico);
  limitaPicchi(p, p.D, par.picchi);
  differenze(p, par.limita);
  gradientiLisciati(p, par.finestra);
  verde(p, par.potenza);
  if (par.raffina > 0) {
    platform::Plane scarto(p.g.W, p.g.H);
    for (int i = 0; i < par.raffina; ++i) raffinaVerde(p, scarto);
  }
  diagonali(p);
  differenzeVerdi(p);
}

void luminanza(Piani& p, const ParametriZAclear& par) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  float* S = p.S.data();
  float* C = p.C.data();
  float* D = p.D.data();
  const float* A = p.A.data();
  const float* B = p.B.data();
  righe(0, H, [&](std::ptrdiff_t y) {
    for (std::ptrdiff_t x = 0; x < W; ++x) {
      const std::ptrdiff_t i = y * W + x;
      S[i] = C[i] + (A[i] + B[i]) * 0.25f;
    }
  });
  // [1, -2, 1] x [1, -2, 1] / 16: the component at the mosaic's own
  // frequency; red and blue follow green, being stored as differences.
  const float forza = par.scacchiera * 0.0625f;
  righe(1, H - 1, [&](std::ptrdiff_t y) {
    for (std::ptrdiff_t x = 1; x < W - 1; ++x) {
      const std::ptrdiff_t i = y * W + x;
      const float croce = S[i - 1] + S[i + 1] + S[i - W] + S[i + W];
      D[i] = forza * (S[i + W + 1] +
                      (S[i + W - 1] + (S[i - W + 1] + (S[i - W - 1] + (4 * S[i] - 2 * croce)))));
    }
  });
  righe(1, H - 1, [&](std::ptrdiff_t y) {
    for (std::ptrdiff_t x = 1; x < W - 1; ++x) {
      const std::ptrdiff_t i = y * W + x;
      C[i] -= D[i];
      S[i] -= D[i];
    }
  });
}

}  // namespace zafolvi::ZAClear::detail
