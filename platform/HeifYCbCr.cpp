#include "platform/HeifYCbCr.h"

#include <cassert>

#include "platform/CloniCPU.h"
#include "platform/Parallel.h"

namespace zafolvi::platform {

namespace {

// The library's default RGB to YCbCr coefficients (BT.601), as floats.
constexpr float kY[3] = {0.299f, 0.587f, 0.114f};
constexpr float kCb[3] = {-0.168735f, -0.331264f, 0.5f};
constexpr float kCr[3] = {0.5f, -0.418688f, -0.081312f};
constexpr int kMassimo = 1023;
constexpr float kMeta = 512;

// Rounded half up by truncation, then clamped, as the library does.
[[gnu::always_inline]] inline std::uint16_t campione(float v) {
  const long x = static_cast<long>(v + 0.5f);
  return static_cast<std::uint16_t>(x < 0 ? 0 : (x > kMassimo ? kMassimo : x));
}

// The 10 bits the encoder takes of a 16-bit sample.
[[gnu::always_inline]] inline float dieci(std::uint16_t v) { return static_cast<float>(v >> 6); }

ZAFOLVI_CLONI_SIMD void rigaLuma(const std::uint16_t* __restrict s, std::uint16_t* __restrict y,
                                 int larghezza) {
  for (int x = 0; x < larghezza; ++x) {
    const float r = dieci(s[3 * x]), g = dieci(s[3 * x + 1]), b = dieci(s[3 * x + 2]);
    y[x] = campione(r * kY[0] + g * kY[1] + b * kY[2]);
  }
}

// One chroma row from image rows a and b (b == a on the last row of an odd
// height); the blocks' sums keep the library's order.
ZAFOLVI_CLONI_SIMD void rigaCroma(const std::uint16_t* __restrict a,
                                  const std::uint16_t* __restrict b, std::uint16_t* __restrict cb,
                                  std::uint16_t* __restrict cr, int larghezza) {
  for (int x = 0; x < larghezza; x += 2) {
    const int d = x + 1 < larghezza ? 3 : 0;
    const std::uint16_t* p = a + 3 * x;
    const std::uint16_t* q = b + 3 * x;
    float r = dieci(p[0]), g = dieci(p[1]), bl = dieci(p[2]);
    r += dieci(p[d]);
    g += dieci(p[d + 1]);
    bl += dieci(p[d + 2]);
    r += dieci(q[0]);
    g += dieci(q[1]);
    bl += dieci(q[2]);
    r += dieci(q[d]);
    g += dieci(q[d + 1]);
    bl += dieci(q[d + 2]);
    r *= 0.25f;
    g *= 0.25f;
    bl *= 0.25f;
    cb[x / 2] = campione(kMeta + (r * kCb[0] + g * kCb[1] + bl * kCb[2]));
    cr[x / 2] = campione(kMeta + (r * kCr[0] + g * kCr[1] + bl * kCr[2]));
  }
}

}  // namespace

void rgbVersoYCbCr420(const RgbImage& immagine, PianoYCbCr y, PianoYCbCr cb, PianoYCbCr cr) {
  assert(immagine.valid() && immagine.bits == 16);
  const int w = immagine.width, h = immagine.height;
  const std::uint16_t* dati = immagine.data16.data();
  const auto riga = [&](int r) { return dati + static_cast<std::ptrdiff_t>(r) * w * 3; };
  // Pairs of image rows with their chroma row, in strips.
  const int coppie = (h + 1) / 2;
  parallelStrips(0, coppie, 16, [&](std::ptrdiff_t c0, std::ptrdiff_t c1) {
    for (std::ptrdiff_t c = c0; c < c1; ++c) {
      const int r0 = static_cast<int>(2 * c), r1 = r0 + 1 < h ? r0 + 1 : r0;
      rigaLuma(riga(r0), y.dati + r0 * y.passo, w);
      if (r1 != r0) rigaLuma(riga(r1), y.dati + r1 * y.passo, w);
      rigaCroma(riga(r0), riga(r1), cb.dati + c * cb.passo, cr.dati + c * cr.passo, w);
    }
  });
}

}  // namespace zafolvi::platform
