// Some cameras fill the edges of the frame with repeated samples. Such bands
// would look like perfectly clean image to the noise measurement and the
// filters; they are found by comparing neighbouring lines near each edge
// with a reference pair of lines further in, and replaced in the planes by a
// mirror of the image next to them.
#include <algorithm>

#include "processing/ZADenoiseInterno.h"

namespace zafolvi::ZADenoise {
namespace {

enum class Lato { destra, sinistra, sotto, sopra };

// Fraction of equal pairs between the lines L and L + 1 from one edge
// (columns on every third row, rows on every third column; four planes
// pooled). Pairs of two clipped highlights do not count.
float frazione(const PianiLetti& piani, int pw, int ph, Lato lato, int L) {
  long uguali = 0, contate = 0;
  auto conta = [&](float a, float b) {
    if (a < 0.97f || b < 0.97f) {
      ++contate;
      if (a == b) ++uguali;
    }
  };
  for (int k = 0; k < 4; ++k) {
    const float* p = piani[static_cast<std::size_t>(k)].data();
    switch (lato) {
      case Lato::destra:
      case Lato::sinistra: {
        const int c0 = lato == Lato::destra ? pw - 1 - L : L;
        const int c1 = lato == Lato::destra ? pw - 2 - L : L + 1;
        for (int y = 0; y < ph; y += 3)
          conta(p[static_cast<std::ptrdiff_t>(y) * pw + c0],
                p[static_cast<std::ptrdiff_t>(y) * pw + c1]);
        break;
      }
      case Lato::sotto:
      case Lato::sopra: {
        const int r0 = lato == Lato::sotto ? ph - 1 - L : L;
        const int r1 = lato == Lato::sotto ? ph - 2 - L : L + 1;
        for (int x = 0; x < pw; x += 3)
          conta(p[static_cast<std::ptrdiff_t>(r0) * pw + x],
                p[static_cast<std::ptrdiff_t>(r1) * pw + x]);
        break;
      }
    }
  }
  return static_cast<float>(uguali) / static_cast<float>(std::max(contate, 1L));
}

int contaLato(const PianiLetti& piani, int pw, int ph, Lato lato) {
  const float t = 3 * frazione(piani, pw, ph, lato, 48) + 0.2f;
  int conto = 0;
  while (conto < 32) {
    const float f = frazione(piani, pw, ph, lato, conto);
    if (!(f > 0.4f && f > t)) break;
    ++conto;
  }
  return conto;
}

}  // namespace

Bordi rilevaBordi(const PianiLetti& piani) {
  const auto pw = static_cast<int>(piani[0].width()), ph = static_cast<int>(piani[0].height());
  if (pw < 50 || ph < 50) return {};
  Bordi b;
  b.destra = contaLato(piani, pw, ph, Lato::destra);
  b.sinistra = contaLato(piani, pw, ph, Lato::sinistra);
  b.sotto = contaLato(piani, pw, ph, Lato::sotto);
  b.sopra = contaLato(piani, pw, ph, Lato::sopra);
  // A band that wide is image content (sky, a wall), not filling.
  if (b.destra == 32 || b.sinistra == 32 || b.sotto == 32 || b.sopra == 32) return {};
  return b;
}

void riempiBordi(const Piani& piani, const Bordi& b) {
  const auto pw = static_cast<int>(piani[0].width()), ph = static_cast<int>(piani[0].height());
  const std::ptrdiff_t w = pw;
  for (const platform::PlaneView& piano : piani) {
    float* p = piano.data();
    for (int y = b.sopra; y <= ph - b.sotto - 1; ++y) {
      float* riga = p + y * w;
      for (int x = 0; x < b.sinistra; ++x)
        riga[x] = riga[std::min(2 * b.sinistra - x, pw - b.destra - 1)];
      for (int x = pw - b.destra; x < pw; ++x)
        riga[x] = riga[std::max(2 * (pw - b.destra - 1) - x, b.sinistra)];
    }
    for (int y = 0; y < b.sopra; ++y)
      std::copy_n(p + std::min(2 * b.sopra - y, ph - b.sotto - 1) * w, w, p + y * w);
    for (int y = ph - b.sotto; y < ph; ++y)
      std::copy_n(p + std::max(2 * (ph - b.sotto - 1) - y, b.sopra) * w, w, p + y * w);
  }
}

}  // namespace zafolvi::ZADenoise
