#include "processing/ZAClear/GaussRiga.h"

#include "platform/CloniCPU.h"

#if ZAFOLVI_AVX512_A_MANO
#include <immintrin.h>
#endif

namespace zafolvi::ZAClear::detail {

namespace {

[[gnu::always_inline]] inline float campione(const float* s, std::ptrdiff_t x, const Gauss& k) {
  return k.w0 * s[x] + k.w1 * (s[x - 1] + s[x + 1]) + k.w2 * (s[x - 2] + s[x + 2]) +
         k.w3 * (s[x - 3] + s[x + 3]);
}

}  // namespace

ZAFOLVI_CLONI_SIMD void gaussOrizzontaleComune(const float* __restrict s, float* __restrict t,
                                               std::ptrdiff_t W, Gauss k) {
  for (std::ptrdiff_t x = 3; x < W - 3; ++x) t[x] = campione(s, x, k);
}

bool gaussOrizzontaleSpostata() { return platform::avx512(); }

#if ZAFOLVI_AVX512_A_MANO

// Lanes n .. n+15 of a followed by b. The plain intrinsic's undefined
// merge source trips a false warning of GCC 12; with every lane selected the
// zeroing form is the same instruction.
template <int n>
[[gnu::target("avx512f"), gnu::always_inline]] inline __m512 sposta(__m512i a, __m512i b) {
  return _mm512_castsi512_ps(_mm512_maskz_alignr_epi32(__mmask16(0xFFFF), b, a, n));
}

// Sixteen outputs from s[x-3 .. x+12] and s[x+13 .. x+28]: the neighbours
// are those two registers shifted, which costs less than six more unaligned
// loads. The second load ends 10 samples past the last sample the outputs
// read, so the vectors stop where it would leave the row.
[[gnu::target("avx512f")]] void gaussOrizzontaleSpostataSu(const float* __restrict s,
                                                           float* __restrict t, std::ptrdiff_t W,
                                                           Gauss k) {
  const __m512 w0 = _mm512_set1_ps(k.w0), w1 = _mm512_set1_ps(k.w1);
  const __m512 w2 = _mm512_set1_ps(k.w2), w3 = _mm512_set1_ps(k.w3);
  std::ptrdiff_t x = 3;
  if (x + 29 <= W) {
    __m512i a = _mm512_castps_si512(_mm512_loadu_ps(s + x - 3));
    for (; x + 29 <= W; x += 16) {
      const __m512i b = _mm512_castps_si512(_mm512_loadu_ps(s + x + 13));
      const __m512 m3 = _mm512_castsi512_ps(a);
      const __m512 m2 = sposta<1>(a, b);
      const __m512 m1 = sposta<2>(a, b);
      const __m512 c = sposta<3>(a, b);
      const __m512 p1 = sposta<4>(a, b);
      const __m512 p2 = sposta<5>(a, b);
      const __m512 p3 = sposta<6>(a, b);
      __m512 r = _mm512_mul_ps(w0, c);
      r = _mm512_add_ps(r, _mm512_mul_ps(w1, _mm512_add_ps(m1, p1)));
      r = _mm512_add_ps(r, _mm512_mul_ps(w2, _mm512_add_ps(m2, p2)));
      r = _mm512_add_ps(r, _mm512_mul_ps(w3, _mm512_add_ps(m3, p3)));
      _mm512_storeu_ps(t + x, r);
      a = b;
    }
  }
  for (; x < W - 3; ++x) t[x] = campione(s, x, k);
}

#else

void gaussOrizzontaleSpostataSu(const float* s, float* t, std::ptrdiff_t W, Gauss k) {
  gaussOrizzontaleComune(s, t, W, k);
}

#endif

void gaussOrizzontale(const float* s, float* t, std::ptrdiff_t W, Gauss k) {
  if (gaussOrizzontaleSpostata())
    gaussOrizzontaleSpostataSu(s, t, W, k);
  else
    gaussOrizzontaleComune(s, t, W, k);
}

}  // namespace zafolvi::ZAClear::detail
