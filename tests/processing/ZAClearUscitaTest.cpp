// The output step runs its pixels eight at a time without branches; every
// row must give the same samples as the plain pixel-by-pixel form, whatever
// the row's width (rows narrower than eight, and the pixels past the last
// eight), and with the values that take the other branches: a gain of 1, a
// green of 0 or below, values that are not numbers, past white or at the
// halves of the rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "processing/ZAClear/Uscita.h"

namespace zafolvi::ZAClear::detail {
namespace {

std::uint16_t campionePiano(float v) {
  if (!(v > 0)) return 0;
  if (v >= 65535) return 65535;
  return static_cast<std::uint16_t>(static_cast<double>(v) + 0.5);
}

// Pixel by pixel, each one looking at its 3 x 3 neighbourhood of C.
void rigaPiana(const float* A, const float* B, const float* C, const float* G, std::ptrdiff_t W,
               std::ptrdiff_t x0, std::ptrdiff_t n, const Uscita& u, std::uint16_t* out) {
  for (std::ptrdiff_t c = 0; c < n; ++c) {
    const std::ptrdiff_t i = x0 + c;
    const float g = C[i];
    float q = G[i];
    if (q != 1.0f && g > 0) {
      float piu = g, meno = g;
      for (std::ptrdiff_t dy = -W; dy <= W; dy += W)
        for (std::ptrdiff_t dx = -1; dx <= 1; ++dx) {
          piu = std::max(piu, C[i + dy + dx]);
          meno = std::min(meno, C[i + dy + dx]);
        }
      const float margine = 0.01f * (piu - meno);
      float alto = piu * (1 + 0.08f) + margine;
      if (alto > u.tetto) alto = std::max(piu, u.tetto);
      q = std::clamp(g * q, meno * (1 - 0.08f) - margine, alto) / g;
    }
    out[3 * c + 0] = campionePiano(u.o0 * (q * (g + A[i])));
    out[3 * c + 1] = campionePiano(u.o1 * (g * q));
    out[3 * c + 2] = campionePiano(u.o2 * (q * (g + B[i])));
  }
}

TEST(ZAClearUscitaTest, RowsEqualThePlainPixelLoop) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Valori {
    const char* nome;
    float nonNumeri;  // share of C and G that are not numbers
    float gainUno;    // share of gains that are exactly 1
  };
  for (const Valori valori :
       {Valori{"numbers", 0, 0.2f}, Valori{"with NaN", 0.1f, 0.2f}, Valori{"all gains 1", 0, 1}}) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> livello(-0.05f, 1.2f), gain(0.25f, 4.0f), u01(0, 1);
    for (std::ptrdiff_t w = 1; w <= 20; ++w)
      for (std::ptrdiff_t h : {1, 2, 5}) {
        // One pixel of frame around the image: the step reads no further.
        const std::ptrdiff_t W = w + 2, H = h + 2;
        std::vector<float> A(W * H), B(W * H), C(W * H), G(W * H);
        for (std::ptrdiff_t i = 0; i < W * H; ++i) {
          A[i] = livello(gen) - 0.5f;
          B[i] = livello(gen) - 0.5f;
          C[i] = livello(gen);
          G[i] = u01(gen) < valori.gainUno ? 1.0f : gain(gen);
          if (u01(gen) < valori.nonNumeri) C[i] = nan;
          if (u01(gen) < valori.nonNumeri) G[i] = nan;
          if (u01(gen) < 0.03f) C[i] = u01(gen) < 0.5f ? 0.0f : -0.0f;
          if (u01(gen) < 0.01f) C[i] = inf;
        }
        // Samples past white, and a level that lands on a half.
        const Uscita u{70000.0f, 65535.0f, 0.5f, 0.9f};
        A[W + 1] = 1.0f;
        C[W + 1] = 0.5f;
        G[W + 1] = 1.0f;
        std::vector<std::uint16_t> atteso(w * 3), ottenuto(w * 3, 7);
        std::vector<float> lavoro(5 * w + 4);
        for (std::ptrdiff_t y = 1; y <= h; ++y) {
          const std::ptrdiff_t r = y * W;
          rigaPiana(A.data() + r, B.data() + r, C.data() + r, G.data() + r, W, 1, w, u,
                    atteso.data());
          rigaUscita(A.data() + r, B.data() + r, C.data() + r, G.data() + r, W, 1, w, u,
                     ottenuto.data(), lavoro.data());
          EXPECT_EQ(ottenuto, atteso) << valori.nome << ", width " << w << ", row " << y;
        }
      }
  }
}

}  // namespace
}  // namespace zafolvi::ZAClear::detail
