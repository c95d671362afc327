#pragma once
// ZAFOLVI_CLONI_SIMD before a hot loop's function builds it three times, for
// AVX-512, for AVX2 and for the baseline, and the loader picks the one this
// CPU runs. Every clone computes the same bits: the same operations in the
// same order, only more lanes at once (the build fuses no multiply-add that
// the source does not write). Under ThreadSanitizer it is empty: the loader
// runs those pickers before the sanitizer's runtime is set up, and the
// program would crash at start.
#include "platform/Sanitizzatori.h"

#if ZAFOLVI_TSAN
#define ZAFOLVI_CLONI_SIMD
#else
#define ZAFOLVI_CLONI_SIMD [[gnu::target_clones("avx512f", "avx2", "default")]]
#endif

// Whether this CPU runs AVX-512 (F), for the few loops written for it by
// hand; never under ThreadSanitizer, for the same reason as above.
#if defined(__x86_64__) && !ZAFOLVI_TSAN
#define ZAFOLVI_AVX512_A_MANO 1
namespace zafolvi::platform {
inline bool avx512() {
  static const bool si = __builtin_cpu_supports("avx512f");
  return si;
}
}  // namespace zafolvi::platform
#else
#define ZAFOLVI_AVX512_A_MANO 0
namespace zafolvi::platform {
inline bool avx512() { return false; }
}  // namespace zafolvi::platform
#endif
