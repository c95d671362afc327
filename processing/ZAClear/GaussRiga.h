#pragma once
// The horizontal half of the 7-tap Gaussian on one row, columns 3 .. W-4:
// t[x] = w0 s[x] + w1 (s[x-1] + s[x+1]) + w2 (s[x-2] + s[x+2]) + w3 (s[x-3] + s[x+3]),
// summed in that order, so every path gives the same bits.
#include <cstddef>

#include "processing/ZAClear/Piani.h"

namespace zafolvi::ZAClear::detail {

// The fastest path this CPU runs.
void gaussOrizzontale(const float* s, float* t, std::ptrdiff_t W, Gauss k);

// The paths themselves, for the tests that hold them to the same bits. The
// shifted one takes the six neighbours of 16 samples from two loads instead
// of six, and runs only where gaussOrizzontaleSpostata() says so.
void gaussOrizzontaleComune(const float* s, float* t, std::ptrdiff_t W, Gauss k);
bool gaussOrizzontaleSpostata();
void gaussOrizzontaleSpostataSu(const float* s, float* t, std::ptrdiff_t W, Gauss k);

}  // namespace zafolvi::ZAClear::detail
