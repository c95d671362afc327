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
