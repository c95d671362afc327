#pragma once
// The output step of ZADemosaicHD: one row of camera RGB from the green C,
// the colour differences A and B and the gain G.
#include <cstddef>
#include <cstdint>

namespace zafolvi::ZAClear::detail {

struct Uscita {
  // What undoes the white balance, one factor a colour (the neutral times
  // 65535), and the balanced level where the first colour clips.
  float o0 = 0, o1 = 0, o2 = 0;
  float tetto = 1;
};

// Pixels [x0, x0 + n) of one row of the padded planes into out (3 samples a
// pixel). C is read one row and one column around them; `lavoro` holds 5 n
// + 4 floats.
void rigaUscita(const float* A, const float* B, const float* C, const float* G, std::ptrdiff_t W,
                std::ptrdiff_t x0, std::ptrdiff_t n, const Uscita& u, std::uint16_t* out,
                float* lavoro);

}  // namespace zafolvi::ZAClear::detail
