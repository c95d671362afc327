#pragma once
// The vertical half of the 7-tap Gaussian over a few consecutive rows at
// once, and what becomes of each blurred sample. The rows are those of a
// buffer of stride W: output row j (0 <= j < n) is centred on c + j W, and
// the rows c - 3 W .. c + (n + 2) W are read, columns 3 .. W-4 only:
//   v = w0 c + w1 (row -1 + row +1) + w2 (row -2 + row +2) + w3 (row -3 + row +3),
// summed in that order, so every path gives the same bits.
#include <cstddef>

#include "processing/ZAClear/Piani.h"

namespace zafolvi::ZAClear::detail {

enum class FineVerticale {
  valore,    // out[j][x] = v
  rapporto,  // out[j][x] = altro[j][x] / max(v, 1e-4), a Richardson-Lucy ratio
  prodotto,  // out[j][x] = v * altro[j][x]; altro[j] may be out[j]
};

inline constexpr int kRigheVerticali = 4;

// n from 1 to kRigheVerticali; `altro` is not read for `valore`.
void gaussVerticale(FineVerticale fine, const float* c, std::ptrdiff_t W, Gauss k, int n,
                    float* const* out, const float* const* altro);

// The paths themselves, for the tests that hold them to the same bits: one
// row at a time, and all n rows in one sweep (each row read once for the
// seven outputs it enters, instead of seven times), which runs only where
// gaussVerticaleInsieme() says so.
void gaussVerticaleComune(FineVerticale fine, const float* c, std::ptrdiff_t W, Gauss k, int n,
                          float* const* out, const float* const* altro);
bool gaussVerticaleInsieme();
void gaussVerticaleInsiemeSu(FineVerticale fine, const float* c, std::ptrdiff_t W, Gauss k, int n,
                             float* const* out, const float* const* altro);

}  // namespace zafolvi::ZAClear::detail
