// Directional interpolation of the Bayer mosaic (Hamilton-Adams colour
// differences weighted by smoothed gradients) and the luminance step that
// removes the residual checkerboard.
//
// The sums of the tent window are only compared with each other, so they are
// not normalised. Passes that only read the pixel they write are fused.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/CloniCPU.h"
#include "platform/Parallel.h"
#include "processing/ZAClear/Otto.h"
#include "processing/ZAClear/Stadi.h"

namespace zafolvi::ZAClear::detail {
namespace {

// Samples j .. j + the width of V of a mosaic row, as floats.
template <class V>
ZAFOLVI_IN_LINEA V campioniDa(const std::uint16_t* p) {
  if constexpr (sizeof(V) == sizeof(float)) {
    return static_cast<float>(*p);
  } else {
    using Corti = std::uint16_t __attribute__((vector_size(kOtto * sizeof(std::uint16_t))));
    Corti c;
    std::memcpy(&c, p, sizeof c);
    return __builtin_convertvector(c, V);
  }
}

// pari at the even columns from j on, dispari at the odd ones (j is even
// for eight at a time).
template <class V>
ZAFOLVI_IN_LINEA V alterni(float pari, float dispari, std::ptrdiff_t j) {
  if constexpr (sizeof(V) == sizeof(float))
    return (j & 1) ? dispari : pari;
  else
    return V{pari, dispari, pari, dispari, pari, dispari, pari, dispari};
}

// The n samples of a mosaic row from column 0 on, normalised and balanced
// into q; nero and scala for the row's even and odd columns.
ZAFOLVI_CLONI_SIMD void rigaMosaico(const std::uint16_t* __restrict src, const float nero[2],
                                    const float scala[2], float bianco, float tetto,
                                    std::ptrdiff_t n, float* __restrict q) {
  perOgni(n, [&]<class V>(std::ptrdiff_t j) ZAFOLVI_IN_LINEA_LAMBDA {
    const V f = campioniDa<V>(src + j);
    const V v = (f - alterni<V>(nero[0], nero[1], j)) * alterni<V>(scala[0], scala[1], j);
    salva(q + j, f >= bianco ? minimo(v, V{} + tetto) : v);
  });
}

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
    // The mirrored frame one by one, the image's own columns in one sweep.
    for (std::ptrdiff_t x = 0; x < W; ++x) {
      if (x == kBordo) x += in.w;
      const std::ptrdiff_t c = colonna[x];
      const int k = kr + static_cast<int>(c & 1);
      const float v = (static_cast<float>(src[c]) - in.nero[k]) * in.scala[k];
      q[x] = src[c] >= in.bianco ? std::min(v, in.tetto) : v;
    }
    const float nero[2] = {in.nero[kr], in.nero[kr + 1]};
    const float scala[2] = {in.scala[kr], in.scala[kr + 1]};
    rigaMosaico(src, nero, scala, in.bianco, in.tetto, in.w, q + kBordo);
  });
}

// Columns 2 .. W-3 of one row of limitaPicchi: q the row of the plane
// before the pass, s the same row of S.
ZAFOLVI_CLONI_SIMD void rigaPicchi(const float* __restrict q, std::ptrdiff_t W, float picchi,
                                   float* __restrict s) {
  const float* a2 = q - 2 * W;
  const float* b2 = q + 2 * W;
  perOgni(W - 4, [&]<class V>(std::ptrdiff_t j) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t x = 2 + j;
    const V u = carica<V>(q + x);
    const V vicini[8] = {carica<V>(a2 + x - 2), carica<V>(a2 + x),    carica<V>(a2 + x + 2),
                         carica<V>(q + x - 2),  carica<V>(q + x + 2), carica<V>(b2 + x - 2),
                         carica<V>(b2 + x),     carica<V>(b2 + x + 2)};
    V hi = vicini[0], lo = vicini[0];
    for (int i = 1; i < 8; ++i) {
      hi = massimo(hi, vicini[i]);
      lo = minimo(lo, vicini[i]);
    }
    const V a = picchi * (hi - lo) + 5e-4f;
    const V sinistra = carica<V>(q + x - 1), destra = carica<V>(q + x + 1);
    const V sopra = carica<V>(q + x - W), sotto = carica<V>(q + x + W);
    // A spike above the range is cut when its direct neighbours stay near
    // the range; one below it (tested only when it is not above) likewise.
    const auto alto = u > hi + a;
    const auto basso = (u < lo - a) & (alto == 0);
    const V mAlto = massimo(massimo(sinistra, destra), massimo(sopra, sotto));
    const V mBasso = minimo(minimo(sinistra, destra), minimo(sopra, sotto));
    const auto taglioAlto = alto & (mAlto - hi < (u - hi) * 0.25f);
    const auto taglioBasso = basso & (lo - mBasso < (lo - u) * 0.25f);
    salva(s + x, taglioAlto ? hi : (taglioBasso ? lo : u));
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
    if (y < 2 || y >= H - 2) {
      std::copy(q, q + W, s);
      return;
    }
    std::copy(q, q + 2, s);
    rigaPicchi(q, W, picchi, s);
    std::copy(q + W - 2, q + W, s + W - 2);
  });
}

// One directional estimate from the neighbours at distance 1 and 2 (p1, p2
// and f1, f2) of the centre c.
template <class V>
ZAFOLVI_IN_LINEA V stima(const V& c, const V& p1, const V& p2, const V& f1, const V& f2,
                         bool limita) {
  V e = (p1 + p2) * 0.5f + (2 * c - f1 - f2) * 0.25f;
  if (limita) {
    const V m = assoluto(p1 - p2) * 0.5f;
    e = massimo(minimo(p1, p2) - m, minimo(e, massimo(p1, p2) + m));
  }
  return e;
}

// Columns 2 .. W-3 of one row of differenze; `verde` is 1 at the row's green
// sites and 0 elsewhere.
ZAFOLVI_CLONI_SIMD void rigaDifferenze(const float* __restrict s, const float* __restrict verde,
                                       std::ptrdiff_t W, bool limita, float* __restrict a,
                                       float* __restrict b) {
  perOgni(W - 4, [&]<class V>(std::ptrdiff_t j) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t x = 2 + j;
    const V c = carica<V>(s + x);
    const V eh = stima(c, carica<V>(s + x - 1), carica<V>(s + x + 1), carica<V>(s + x - 2),
                       carica<V>(s + x + 2), limita);
    const V ev = stima(c, carica<V>(s + x - W), carica<V>(s + x + W), carica<V>(s + x - 2 * W),
                       carica<V>(s + x + 2 * W), limita);
    const V g = carica<V>(verde + x);
    salva(a + x, g != 0 ? eh - c : c - eh);
    salva(b + x, g != 0 ? ev - c : c - ev);
  });
}

// Green sites: for rows of each parity, 1 at the green sites and 0
// elsewhere.
std::vector<float> siti(const Geometria& g) {
  std::vector<float> v(static_cast<std::size_t>(2 * g.W));
  for (std::ptrdiff_t y = 0; y < 2; ++y)
    for (std::ptrdiff_t x = 0; x < g.W; ++x) v[y * g.W + x] = g.coloreDi(y, x) == 1 ? 1.0f : 0.0f;
  return v;
}

void differenze(Piani& p, bool limita) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* S = p.S.data();
  float* A = p.A.data();
  float* B = p.B.data();
  const std::vector<float> verde = siti(p.g);
  righe(2, H - 2, [&](std::ptrdiff_t y) {
    rigaDifferenze(S + y * W, verde.data() + (y & 1) * W, W, limita, A + y * W, B + y * W);
  });
}

// The tent window's sums over columns [x0, x1): of row g across the
// columns, and of the rows around `centro` (a row of T, W apart) down the
// rows. Each sum starts at 0 and adds its terms in the order j = -n ... n.
ZAFOLVI_CLONI_SIMD void tendaOrizzontale(const float* __restrict g, const float* __restrict peso,
                                         std::ptrdiff_t n, std::ptrdiff_t x0, std::ptrdiff_t x1,
                                         float* __restrict t) {
  perOgni(x1 - x0, [&]<class V>(std::ptrdiff_t k) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t x = x0 + k;
    V somma{};
    for (std::ptrdiff_t j = -n; j <= n; ++j) somma += peso[j + n] * carica<V>(g + x + j);
    salva(t + x, somma);
  });
}

ZAFOLVI_CLONI_SIMD void tendaVerticale(const float* __restrict centro, std::ptrdiff_t W,
                                       const float* __restrict peso, std::ptrdiff_t n,
                                       std::ptrdiff_t x0, std::ptrdiff_t x1, float* __restrict d) {
  perOgni(x1 - x0, [&]<class V>(std::ptrdiff_t k) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t x = x0 + k;
    V somma{};
    for (std::ptrdiff_t j = -n; j <= n; ++j) somma += peso[j + n] * carica<V>(centro + j * W + x);
    salva(d + x, somma);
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
      for (std::ptrdiff_t r = r0 - n; tenda && r < r1 + n; ++r) {
        gradiente(orizzontale, r, g);
        tendaOrizzontale(g, peso.data(), n, x0, x1, T + (r - (r0 - n)) * W);
      }
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        float* d = X + y * W;
        gradiente(orizzontale, y, d);
        if (!tenda || y < r0 || y >= r1) continue;
        tendaVerticale(T + (y - (r0 - n)) * W, W, peso.data(), n, x0, x1, d);
      }
    }
  });
}

// One row of verde with the square as the power, columns [x0, x1): the
// direction weight into d over the smoothed vertical gradient it is made
// from, then, when `conVerde`, green into c.
ZAFOLVI_CLONI_SIMD void rigaVerdeAlQuadrato(const float* __restrict s, const float* __restrict a,
                                            const float* __restrict b,
                                            const float* __restrict verde, std::ptrdiff_t x0,
                                            std::ptrdiff_t x1, bool conVerde, float* __restrict d,
                                            float* __restrict c) {
  perOgni(x1 - x0, [&]<class V>(std::ptrdiff_t j) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t x = x0 + j;
    const V h = carica<V>(c + x) + 1e-6f;
    const V v = carica<V>(d + x) + 1e-6f;
    const V eh = h * h;
    const V ev = v * v;
    const V wH = ev / (eh + ev);
    salva(d + x, wH);
    if (!conVerde) return;
    const V sx = carica<V>(s + x);
    salva(c + x, carica<V>(verde + x) != 0
                     ? sx
                     : sx - (wH * carica<V>(a + x) + (1 - wH) * carica<V>(b + x)));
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
  if (potenza == 2) {
    const std::vector<float> verdi = siti(p.g);
    righe(0, H, [&](std::ptrdiff_t y) {
      const std::ptrdiff_t r = y * W;
      const float* v = verdi.data() + (y & 1) * W;
      if (y < 2 || y >= H - 2) {
        rigaVerdeAlQuadrato(S + r, A + r, B + r, v, 0, W, false, D + r, C + r);
        return;
      }
      rigaVerdeAlQuadrato(S + r, A + r, B + r, v, 0, 2, false, D + r, C + r);
      rigaVerdeAlQuadrato(S + r, A + r, B + r, v, 2, W - 2, true, D + r, C + r);
      rigaVerdeAlQuadrato(S + r, A + r, B + r, v, W - 2, W, false, D + r, C + r);
    });
    return;
  }
  righe(0, H, [&](std::ptrdiff_t y) {
    const bool dentro = y >= 2 && y < H - 2;
    for (std::ptrdiff_t x = 0; x < W; ++x) {
      const std::ptrdiff_t i = y * W + x;
      const float eh = std::pow(C[i] + 1e-6f, potenza);
      const float ev = std::pow(D[i] + 1e-6f, potenza);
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

// Columns [x0, x1) of one row of diagonali, the green sites (`verde` 1)
// keeping what they hold: the difference at the measured colour into
// `misurato`, and when `conLontano` the far colour into `lontano`.
ZAFOLVI_CLONI_SIMD void rigaDiagonali(const float* __restrict S, const float* __restrict C,
                                      const float* __restrict verde, std::ptrdiff_t W,
                                      std::ptrdiff_t x0, std::ptrdiff_t x1, bool conLontano,
                                      float* __restrict misurato, float* __restrict lontano) {
  perOgni(x1 - x0, [&]<class V>(std::ptrdiff_t j) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t i = x0 + j;
    const auto g = carica<V>(verde + i) != 0;
    const V s = carica<V>(S + i), c = carica<V>(C + i);
    salva(misurato + i, g ? carica<V>(misurato + i) : s - c);
    if (!conLontano) return;
    const std::ptrdiff_t nw = i - W - 1, ne = i - W + 1, sw = i + W - 1, se = i + W + 1;
    const V sNw = carica<V>(S + nw), sNe = carica<V>(S + ne), sSw = carica<V>(S + sw),
            sSe = carica<V>(S + se);
    const V cNw = carica<V>(C + nw), cNe = carica<V>(C + ne), cSw = carica<V>(C + sw),
            cSe = carica<V>(C + se);
    const V g2 = 2 * c;
    const V u = assoluto(sNe - sSw) + assoluto(g2 - cNe - cSw) + 1e-5f;
    const V v = assoluto(sNw - sSe) + assoluto(g2 - cNw - cSe) + 1e-5f;
    const V l = (((sNw - cNw) + (sSe - cSe)) * (u * u * 0.5f) +
                 ((sNe - cNe) + (sSw - cSw)) * (v * v * 0.5f)) /
                (u * u + v * v);
    salva(lontano + i, g ? carica<V>(lontano + i) : l);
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
  const std::vector<float> verdi = siti(p.g);
  righe(2, H - 2, [&](std::ptrdiff_t y) {
    // Red or blue: the one colour of the row's other sites.
    const int colore = p.g.coloreDi(y, 0) == 1 ? p.g.coloreDi(y, 1) : p.g.coloreDi(y, 0);
    const std::ptrdiff_t r = y * W;
    float* misurato = (colore == 0 ? A : B) + r;
    float* lontano = (colore == 0 ? B : A) + r;
    const float* v = verdi.data() + (y & 1) * W;
    if (y < 3 || y >= H - 3) {
      rigaDiagonali(S + r, C + r, v, W, 2, W - 2, false, misurato, lontano);
      return;
    }
    rigaDiagonali(S + r, C + r, v, W, 2, 3, false, misurato, lontano);
    rigaDiagonali(S + r, C + r, v, W, 3, W - 3, true, misurato, lontano);
    rigaDiagonali(S + r, C + r, v, W, W - 3, W - 2, false, misurato, lontano);
  });
}

// Columns 3 .. W-4 of one row of differenzeVerdi, for one of the planes,
// into `nuovi`: what every site would get from its four direct neighbours.
ZAFOLVI_CLONI_SIMD void rigaDifferenzeVerdi(const float* __restrict pesoH,
                                            const float* __restrict X, std::ptrdiff_t W,
                                            float* __restrict nuovi) {
  perOgni(W - 6, [&]<class V>(std::ptrdiff_t j) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t i = 3 + j;
    const V w = carica<V>(pesoH + i);
    salva(nuovi + i, w * 0.5f * (carica<V>(X + i - 1) + carica<V>(X + i + 1)) +
                         ((1 - w) * 0.5f) * (carica<V>(X + i - W) + carica<V>(X + i + W)));
  });
}

// Differences at green sites from the four direct neighbours, which are all
// red or blue sites in a Bayer tile and are not written here: only the green
// sites of a row are stored. A row's vectors also read the green sites of the
// rows above and below (into lanes that are thrown away), so rows of one
// parity are made together and the others after them: no row is read while
// another thread writes it.
void differenzeVerdi(Piani& p) {
  const std::ptrdiff_t W = p.g.W, H = p.g.H;
  const float* pesoH = p.D.data();
  float* A = p.A.data();
  float* B = p.B.data();
  for (const std::ptrdiff_t parita : {0, 1}) {
    const std::ptrdiff_t prima = 3 + parita;
    righe(0, std::max<std::ptrdiff_t>(0, (H - 3 - prima + 1) / 2), [&](std::ptrdiff_t k) {
      const std::ptrdiff_t y = prima + 2 * k;
      float* nuovi = lavoroDelThread(static_cast<std::size_t>(W));
      const std::ptrdiff_t primo = p.g.coloreDi(y, 3) == 1 ? 3 : 4;
      for (float* X : {A + y * W, B + y * W}) {
        rigaDifferenzeVerdi(pesoH + y * W, X, W, nuovi);
        for (std::ptrdiff_t x = primo; x < W - 3; x += 2) X[x] = nuovi[x];
      }
    });
  }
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
