/*
 * Blurs one to four consecutive rows vertically and finishes each sample as the plain value, a
 * ratio or a product in the same sweep. The entry point picks a path on every call: one row at a
 * time, or all rows together with their shared inputs held in vector registers. Both add the taps
 * in the same order. The output rows must stay clear of the n + 6 rows read, because the first
 * path writes row j before it reads the inputs of row j + 1.
 */
#include "processing/ZAClear/GaussVerticale.h"

#include <algorithm>
#include <cassert>

#include "platform/CloniCPU.h"

#if ZAFOLVI_AVX512_A_MANO
#include <immintrin.h>
#endif

namespace zafolvi::ZAClear::detail {

namespace {

// The vertical half at column x of the rows around c; `piu` and `meno`
// hold the rows 1, 2 and 3 below and above it.
struct Colonne {
  const float* __restrict c;
  const float* __restrict piu[3];
  const float* __restrict meno[3];
  // W serves as both width and stride, so rows c - 3 W to c + 3 W must exist in the buffer.
  Colonne(const float* centro, std::ptrdiff_t W)
      : c(centro), piu{c + W, c + 2 * W, c + 3 * W}, meno{c - W, c - 2 * W, c - 3 * W} {}
  [[gnu::always_inline]] float at(std::ptrdiff_t x, const Gauss& k) const {
    return k.w0 * c[x] + k.w1 * (meno[0][x] + piu[0][x]) + k.w2 * (meno[1][x] + piu[1][x]) +
           k.w3 * (meno[2][x] + piu[2][x]);
  }
};

ZAFOLVI_CLONI_SIMD void valore(const float* __restrict c, float* __restrict v, std::ptrdiff_t W,
                               Gauss k) {
  const Colonne col(c, W);
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) v[x] = col.at(x, k);
}

ZAFOLVI_CLONI_SIMD void rapporto(const float* __restrict c, const float* __restrict s,
                                 float* __restrict q, std::ptrdiff_t W, Gauss k) {
  const Colonne col(c, W);
  // The floor bounds the quotient where the blur is near zero or negative: s = 0.5 over v = 0
  // gives 0.5 / 1e-4 = 5000.
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) q[x] = s[x] / std::max(col.at(x, k), 1e-4f);
}

ZAFOLVI_CLONI_SIMD void prodotto(const float* __restrict c, const float* __restrict d0,
                                 float* __restrict d, std::ptrdiff_t W, Gauss k) {
  const Colonne col(c, W);
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) d[x] = col.at(x, k) * d0[x];
}

// Takes a single pointer for input and output: prodotto declares d0 and d __restrict, so passing
// it one row twice would be undefined behaviour.
ZAFOLVI_CLONI_SIMD void prodottoSulPosto(const float* __restrict c, float* __restrict d,
                                         std::ptrdiff_t W, Gauss k) {
  const Colonne col(c, W);
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) d[x] = col.at(x, k) * d[x];
}

}  // namespace

void gaussVerticaleComune(FineVerticale fine, const float* c, std::ptrdiff_t W, Gauss k, int n,
                          float* const* out, const float* const* altro) {
  assert(n >= 1 && n <= kRigheVerticali);
  for (int j = 0; j < n; ++j) {
    const float* centro = c + j * W;
    switch (fine) {
      case FineVerticale::valore:
        valore(centro, out[j], W, k);
        break;
      case FineVerticale::rapporto:
        rapporto(centro, altro[j], out[j], W, k);
        break;
      case FineVerticale::prodotto:
        // Only identical pointers count as in place; partly overlapping rows would still reach
        // prodotto and break its __restrict promise.
        if (altro[j] == out[j])
          prodottoSulPosto(centro, out[j], W, k);
        else
          prodotto(centro, altro[j], out[j], W, k);
        break;
    }
  }
}

bool gaussVerticaleInsieme() { return platform::avx512(); }

#if ZAFOLVI_AVX512_A_MANO

namespace {

template <FineVerticale F>
[[gnu::target("avx512f"), gnu::always_inline]] inline void finisci(__m512 v, float* out,
                                                                   const float* altro) {
  if constexpr (F == FineVerticale::valore) {
    _mm512_storeu_ps(out, v);
  } else if constexpr (F == FineVerticale::rapporto) {
    // max(1e-4, v) keeps v when it is not a number, as std::max(v, 1e-4f)
    // does; the zeroing form with every lane selected is the plain
    // instruction without the plain intrinsic's false GCC 12 warning.
    _mm512_storeu_ps(
        out, _mm512_div_ps(_mm512_loadu_ps(altro),
                           _mm512_maskz_max_ps(__mmask16(0xFFFF), _mm512_set1_ps(1e-4f), v)));
  } else {
    // altro is loaded before out is stored, so both may be the same row.
    _mm512_storeu_ps(out, _mm512_mul_ps(v, _mm512_loadu_ps(altro)));
  }
}

template <FineVerticale F>
inline void finisci(float v, float* out, const float* altro) {
  if constexpr (F == FineVerticale::valore)
    *out = v;
  else if constexpr (F == FineVerticale::rapporto)
    *out = *altro / std::max(v, 1e-4f);
  else
    *out = v * *altro;
}

// N rows: the N + 6 rows they read are loaded once per 16 columns.
template <int N, FineVerticale F>
[[gnu::target("avx512f")]] void insieme(const float* c, std::ptrdiff_t W, Gauss k,
                                        float* const* out, const float* const* altro) {
  // Output j is centred on r[j + 3] and takes its taps from r[j] to r[j + 6]. With N = 4 a block
  // needs 10 row loads instead of 28.
  const float* r[N + 6];  // rows -3 .. N + 2
  for (int i = 0; i < N + 6; ++i) r[i] = c + (i - 3) * W;
  const __m512 w0 = _mm512_set1_ps(k.w0), w1 = _mm512_set1_ps(k.w1);
  const __m512 w2 = _mm512_set1_ps(k.w2), w3 = _mm512_set1_ps(k.w3);
  std::ptrdiff_t x = 3;
  // The last lane, x + 15, must not pass column W - 4. With W = 40 the vectors cover 3 .. 18 and
  // 19 .. 34, and the scalar loop does 35 and 36.
  for (; x + 16 <= W - 3; x += 16) {
    __m512 v[N + 6];
#pragma GCC unroll 16
    for (int i = 0; i < N + 6; ++i) v[i] = _mm512_loadu_ps(r[i] + x);
#pragma GCC unroll 16
    for (int j = 0; j < N; ++j) {
      __m512 s = _mm512_mul_ps(w0, v[j + 3]);
      s = _mm512_add_ps(s, _mm512_mul_ps(w1, _mm512_add_ps(v[j + 2], v[j + 4])));
      s = _mm512_add_ps(s, _mm512_mul_ps(w2, _mm512_add_ps(v[j + 1], v[j + 5])));
      s = _mm512_add_ps(s, _mm512_mul_ps(w3, _mm512_add_ps(v[j], v[j + 6])));
      finisci<F>(s, out[j] + x, F == FineVerticale::valore ? nullptr : altro[j] + x);
    }
  }
  for (; x < W - 3; ++x)
    for (int j = 0; j < N; ++j) {
      // Grouped as in the vector sum, since float addition is not associative and another order
      // could change the last bits.
      const float s = k.w0 * r[j + 3][x] + k.w1 * (r[j + 2][x] + r[j + 4][x]) +
                      k.w2 * (r[j + 1][x] + r[j + 5][x]) + k.w3 * (r[j][x] + r[j + 6][x]);
      finisci<F>(s, out[j] + x, F == FineVerticale::valore ? nullptr : altro[j] + x);
    }
}

template <FineVerticale F>
void insiemeDi(int n, const float* c, std::ptrdiff_t W, Gauss k, float* const* out,
               const float* const* altro) {
  // Turns the run-time n into a template argument, so the loops over rows have constant bounds and
  // can unroll fully. Four rows take the default, so n must already be in range here.
  switch (n) {
    case 1:
      return insieme<1, F>(c, W, k, out, altro);
    case 2:
      return insieme<2, F>(c, W, k, out, altro);
    case 3:
      return insieme<3, F>(c, W, k, out, altro);
    default:
      return insieme<4, F>(c, W, k, out, altro);
  }
}

}  // namespace

void gaussVerticaleInsiemeSu(FineVerticale fine, const float* c, std::ptrdiff_t W, Gauss k, int n,
                             float* const* out, const float* const* altro) {
  // insiemeDi has no case beyond four rows; a larger constant needs new cases there.
  static_assert(kRigheVerticali == 4);
  assert(n >= 1 && n <= kRigheVerticali);
  switch (fine) {
    case FineVerticale::valore:
      return insiemeDi<FineVerticale::valore>(n, c, W, k, out, altro);
    case FineVerticale::rapporto:
      return insiemeDi<FineVerticale::rapporto>(n, c, W, k, out, altro);
    case FineVerticale::prodotto:
      return insiemeDi<FineVerticale::prodotto>(n, c, W, k, out, altro);
  }
}

#else

// Keeps the entry point available without the hand-written vectors, so gaussVerticale needs no
// conditional compilation.
void gaussVerticaleInsiemeSu(FineVerticale fine, const float* c, std::ptrdiff_t W, Gauss k, int n,
                             float* const* out, const float* const* altro) {
  gaussVerticaleComune(fine, c, W, k, n, out, altro);
}

#endif

void gaussVerticale(FineVerticale fine, const float* c, std::ptrdiff_t W, Gauss k, int n,
                    float* const* out, const float* const* altro) {
  if (gaussVerticaleInsieme())
    gaussVerticaleInsiemeSu(fine, c, W, k, n, out, altro);
  else
    gaussVerticaleComune(fine, c, W, k, n, out, altro);
}

}  // namespace zafolvi::ZAClear::detail
