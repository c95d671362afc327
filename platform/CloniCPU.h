#pragma once
// ZAFOLVI_CLONI_AVX2 before a hot loop's function builds it twice, for AVX2
// and for the baseline, and the loader picks the one this CPU runs. Under
// ThreadSanitizer it is empty: the loader runs those pickers before the
// sanitizer's runtime is set up, and the program would crash at start.
#include "platform/Sanitizzatori.h"

#if ZAFOLVI_TSAN
#define ZAFOLVI_CLONI_AVX2
#else
#define ZAFOLVI_CLONI_AVX2 [[gnu::target_clones("avx2", "default")]]
#endif
