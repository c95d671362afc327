#include "processing/ZAClear/Uscita.h"

#include "platform/CloniCPU.h"
#include "processing/ZAClear/Otto.h"

namespace zafolvi::ZAClear::detail {
namespace {

// How far past its 3 x 3 neighbourhood's range the recovered detail may go:
// a share of the range plus a share of the level there. Low-contrast texture
// regains most of its amplitude; a strong edge gets no halo.
constexpr float kMargineAlone = 0.01f;
constexpr float kMargineLivello = 0.08f;

// The larger and the smaller of two, a value that is not a number counting
// as missing: the range of a neighbourhood leaves such values out.
template <class V>
ZAFOLVI_IN_LINEA V piu(const V& a, const V& b) {
  return ((b > a) | (a != a)) ? b : a;
}
template <class V>
ZAFOLVI_IN_LINEA V meno(const V& a, const V& b) {
  return ((b < a) | (a != a)) ? b : a;
}

// campione without branches, as a float: the whole part and the rest are
// exact in float, so rounding on the rest gives the same integer as adding a
// half in double and truncating.
template <class V>
ZAFOLVI_IN_LINEA V arrotonda(const V& v) {
  const V zero{}, uno = zero + 1, limite = zero + 65535;
  const V positivo = v > 0 ? v : zero;
  const V t = positivo < limite ? positivo : limite;
  const V intera = reale(intero(t));
  return intera + (t - intera >= 0.5f ? uno : zero);
}

// The range of columns [j, j + the width of V) over three rows.
template <class V>
ZAFOLVI_IN_LINEA void colonne(const float* __restrict su, const float* __restrict c,
                              const float* __restrict giu, std::ptrdiff_t j, float* __restrict alti,
                              float* __restrict bassi) {
  const V a = carica<V>(su + j), m = carica<V>(c + j), z = carica<V>(giu + j);
  salva(alti + j, piu(piu(a, m), z));
  salva(bassi + j, meno(meno(a, m), z));
}

ZAFOLVI_CLONI_SIMD void estremiColonne(const float* __restrict su, const float* __restrict c,
                                       const float* __restrict giu, std::ptrdiff_t n,
                                       float* __restrict alti, float* __restrict bassi) {
  perOgni(n, [&]<class V>(std::ptrdiff_t j)
                 ZAFOLVI_IN_LINEA_LAMBDA { colonne<V>(su, c, giu, j, alti, bassi); });
}

// Pixels [j, j + the width of V): the three colours, rounded.
template <class V>
ZAFOLVI_IN_LINEA void pixel(const float* __restrict A, const float* __restrict B,
                            const float* __restrict C, const float* __restrict G,
                            const float* __restrict alti, const float* __restrict bassi,
                            std::ptrdiff_t j, const Uscita& u, float* __restrict r,
                            float* __restrict v, float* __restrict b) {
  const V g = carica<V>(C + j);
  const V q = carica<V>(G + j);
  // The recovered detail may steepen an edge but not ring past it: the
  // result stays within the interpolated neighbourhood's range (plus a
  // small share of it), which leaves no halo on strong edges.
  const V cima = piu(piu(carica<V>(alti + j), carica<V>(alti + j + 1)), carica<V>(alti + j + 2));
  const V fondo =
      meno(meno(carica<V>(bassi + j), carica<V>(bassi + j + 1)), carica<V>(bassi + j + 2));
  const V margine = kMargineAlone * (cima - fondo);
  const V alto0 = cima * (1 + kMargineLivello) + margine;
  // Nor past the clipping level: there only some colours would be cut at
  // white, which tints the edge of a highlight.
  const V tetto = V{} + u.tetto;
  const V alto = alto0 > tetto ? massimo(cima, tetto) : alto0;
  const V limitato = limita(g * q, fondo * (1 - kMargineLivello) - margine, alto) / g;
  const V k = ((q != 1.0f) & (g > 0)) ? limitato : q;
  salva(r + j, arrotonda(u.o0 * (k * (g + carica<V>(A + j)))));
  salva(v + j, arrotonda(u.o1 * (g * k)));
  salva(b + j, arrotonda(u.o2 * (k * (g + carica<V>(B + j)))));
}

// The three colours of each pixel, rounded; alti and bassi start one column
// before the first pixel.
ZAFOLVI_CLONI_SIMD void colori(const float* __restrict A, const float* __restrict B,
                               const float* __restrict C, const float* __restrict G,
                               const float* __restrict alti, const float* __restrict bassi,
                               std::ptrdiff_t n, const Uscita& u, float* __restrict r,
                               float* __restrict v, float* __restrict b) {
  perOgni(n, [&]<class V>(std::ptrdiff_t j)
                 ZAFOLVI_IN_LINEA_LAMBDA { pixel<V>(A, B, C, G, alti, bassi, j, u, r, v, b); });
}

ZAFOLVI_CLONI_SIMD void campioni(const float* __restrict r, const float* __restrict v,
                                 const float* __restrict b, std::ptrdiff_t n,
                                 std::uint16_t* __restrict out) {
  for (std::ptrdiff_t j = 0; j < n; ++j) {
    out[3 * j + 0] = static_cast<std::uint16_t>(static_cast<std::int32_t>(r[j]));
    out[3 * j + 1] = static_cast<std::uint16_t>(static_cast<std::int32_t>(v[j]));
    out[3 * j + 2] = static_cast<std::uint16_t>(static_cast<std::int32_t>(b[j]));
  }
}

}  // namespace

void rigaUscita(const float* A, const float* B, const float* C, const float* G, std::ptrdiff_t W,
                std::ptrdiff_t x0, std::ptrdiff_t n, const Uscita& u, std::uint16_t* out,
                float* lavoro) {
  float* alti = lavoro;
  float* bassi = alti + (n + 2);
  float* r = bassi + (n + 2);
  float* v = r + n;
  float* b = v + n;
  const float* c = C + x0 - 1;
  estremiColonne(c - W, c, c + W, n + 2, alti, bassi);
  colori(A + x0, B + x0, C + x0, G + x0, alti, bassi, n, u, r, v, b);
  campioni(r, v, b, n, out);
}

}  // namespace zafolvi::ZAClear::detail
