/*
 * Measures where a photo holds detail that stands out from its noise and turns that into two maps
 * from 0 to 1, one for detail and one that also takes in the subject. The mean of the four planes
 * is stabilised, its fine detail isolated by subtracting a blur, and the local energy of that
 * detail scaled by the photo's own 99th percentile. A subject mask, when given, then weights both
 * maps before a last smoothing. The map planes serve as scratch space until their final values are
 * written, so the order of the passes matters.
 */
#include "processing/ZADenoiseDefinizione.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/Environment.h"
#include "platform/Parallel.h"
#include "platform/PngWriter.h"
#include "processing/ZADenoiseFile.h"
#include "processing/ZADenoiseInterno.h"

namespace zafolvi::ZADenoise {
namespace {

// One pass of the 5-tap binomial blur with holes of step s, along rows
// (orizzontale) or columns, neighbours mirrored at the edges.
void passoSfoca(platform::ConstPlaneView sorgente, platform::PlaneView uscita, int s,
                bool orizzontale) {
  // Source and output must be different planes: a row is still needed as a neighbour of later
  // samples or rows after its own output is written.
  const float* x = sorgente.data();
  float* out = uscita.data();
  const std::ptrdiff_t w = sorgente.width(), h = sorgente.height();
  assert(sorgente.stride() == w && uscita.stride() == w && uscita.height() == h);
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      float* o = out + y * w;
      if (orizzontale) {
        const float* r = x + y * w;
        auto bordo = [&](std::ptrdiff_t j) {
          const float a = r[mirrorIndex(j - s, w)], b = r[mirrorIndex(j + s, w)];
          const float c = r[mirrorIndex(j - 2 * s, w)], d = r[mirrorIndex(j + 2 * s, w)];
          o[j] = (6 * r[j] + 4 * (a + b) + c + d) * 0.0625f;
        };
        const std::ptrdiff_t dentro0 = std::min<std::ptrdiff_t>(2 * s, w);
        const std::ptrdiff_t dentro1 = std::max<std::ptrdiff_t>(w - 2 * s, dentro0);
        for (std::ptrdiff_t j = 0; j < dentro0; ++j) bordo(j);
        for (std::ptrdiff_t j = dentro0; j < dentro1; ++j)
          o[j] = (6 * r[j] + 4 * (r[j - s] + r[j + s]) + r[j - 2 * s] + r[j + 2 * s]) * 0.0625f;
        for (std::ptrdiff_t j = dentro1; j < w; ++j) bordo(j);
      } else {
        const float* r = x + y * w;
        const float* a = x + mirrorIndex(y - s, h) * w;
        const float* b = x + mirrorIndex(y + s, h) * w;
        const float* c = x + mirrorIndex(y - 2 * s, h) * w;
        const float* d = x + mirrorIndex(y + 2 * s, h) * w;
        for (std::ptrdiff_t j = 0; j < w; ++j)
          o[j] = (6 * r[j] + 4 * (a[j] + b[j]) + c[j] + d[j]) * 0.0625f;
      }
    }
  });
}

void sfoca(platform::ConstPlaneView sorgente, platform::PlaneView destinazione,
           platform::PlaneView scratch, int s) {
  // The second pass reads scratch alone, so scratch must differ from both other planes.
  passoSfoca(sorgente, scratch, s, true);
  passoSfoca(scratch, destinazione, s, false);
}

float soglia(const char* nome, float predefinito) {
  const auto v = platform::envNumber(nome);
  return v ? static_cast<float>(*v) : predefinito;
}

}  // namespace

int raggioEnergia(int w, int h) {
  // The radius grows with the long side without a jump: 1599 gives 8, 1600 gives 1600 / 200 = 8,
  // and 4000 gives 20.
  const int lato = std::max(w, h);
  return lato <= 1599 ? 8 : lato / 200;
}

int raggioFinale(int w, int h) {
  // Same scheme with a smaller window: 1999 and 2000 both give 4, and 4000 gives 8.
  const int lato = std::max(w, h);
  return lato <= 1999 ? 4 : lato / 500;
}

Definizione::Definizione(int w, int h) : valori_(w, h), fuoco_(w, h), w_(w), h_(h) {}

// Box mean of radius r, rows first into vistaTmp, then columns. Windows are cut at the borders and
// divided by what they really hold. The three planes must be distinct and gapless.
void Definizione::media(platform::ConstPlaneView vistaSorgente,
                        platform::PlaneView vistaDestinazione, int r,
                        platform::PlaneView vistaTmp) {
  const float* sorgente = vistaSorgente.data();
  float* destinazione = vistaDestinazione.data();
  float* tmp = vistaTmp.data();
  const auto w = static_cast<int>(vistaSorgente.width()),
             h = static_cast<int>(vistaSorgente.height());
  assert(sorgente != destinazione && sorgente != tmp && destinazione != tmp);
  assert(vistaSorgente.stride() == w && vistaDestinazione.width() == w &&
         vistaDestinazione.stride() == w && vistaDestinazione.height() == h &&
         vistaTmp.width() == w && vistaTmp.stride() == w && vistaTmp.height() == h);
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t g = y0; g < y1; g += 4) {
      const int quante = static_cast<int>(std::min<std::ptrdiff_t>(4, y1 - g));
      const float* righe[4];
      float* uscite[4];
      for (int i = 0; i < quante; ++i) {
        righe[i] = sorgente + (g + i) * w;
        uscite[i] = tmp + (g + i) * w;
      }
      mediaRighe(righe, uscite, quante, w, r);
    }
  });
  // Columns in groups of 64 side by side: one running sum per column, rows
  // entering and leaving the window.
  constexpr int kGruppo = 64;
  // Each group writes its own columns, so groups can run in parallel once the row pass is
  // complete. With w = 130 there are three groups, the last 2 columns wide.
  platform::parallelFor((w + kGruppo - 1) / kGruppo, [&](std::ptrdiff_t gruppo) {
    const std::ptrdiff_t x0 = gruppo * kGruppo;
    const std::ptrdiff_t larghe = std::min<std::ptrdiff_t>(kGruppo, w - x0);
    double somma[kGruppo] = {};
    for (std::ptrdiff_t y = 0; y <= std::min<std::ptrdiff_t>(r, h - 1); ++y) {
      const float* riga = tmp + y * w + x0;
      for (std::ptrdiff_t c = 0; c < larghe; ++c) somma[c] += riga[c];
    }
    for (std::ptrdiff_t y = 0; y < h; ++y) {
      const std::ptrdiff_t lo = std::max<std::ptrdiff_t>(y - r, 0);
      const std::ptrdiff_t hi = std::min<std::ptrdiff_t>(y + r, h - 1);
      const double inverso = 1.0 / static_cast<double>(hi - lo + 1);
      float* o = destinazione + y * w + x0;
      for (std::ptrdiff_t c = 0; c < larghe; ++c) o[c] = static_cast<float>(somma[c] * inverso);
      if (y + r + 1 < h) {
        const float* entra = tmp + (y + r + 1) * w + x0;
        for (std::ptrdiff_t c = 0; c < larghe; ++c) somma[c] += entra[c];
      }
      if (y - r >= 0) {
        const float* esce = tmp + (y - r) * w + x0;
        for (std::ptrdiff_t c = 0; c < larghe; ++c) somma[c] -= esce[c];
      }
    }
  });
}

Definizione Definizione::misura(const PianiLetti& piani, const ModelloRumore& modello,
                                const Maschera* maschera) {
  const auto w = static_cast<int>(piani[0].width()), h = static_cast<int>(piani[0].height());
  Definizione mappa(w, h);
  platform::Plane A(w, h), B(w, h), C(w, h);
  const float* p0 = piani[0].data();
  const float* p1 = piani[1].data();
  const float* p2 = piani[2].data();
  const float* p3 = piani[3].data();

  // The lower limit keeps the divisions by m finite when the noise has no slope.
  const float m = static_cast<float>(std::max(modello.pendenza, 1e-9));
  const float buio = static_cast<float>(modello.buio);
  const float e = buio / (m * m) + 0.375f;
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t k = y0 * w; k < y1 * w; ++k)
      A[k] = 2 * std::sqrt(std::max(e + ((p0[k] + p1[k] + p2[k] + p3[k]) * 0.25f) / m, 0.0f));
  });
  // The two blurs are chained, with holes of 1 and then 2, so A - C keeps only structure finer
  // than both. A flat area gives zero whatever its brightness.
  sfoca(A, B, mappa.valori_, 1);
  sfoca(B, C, mappa.valori_, 2);
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t k = y0 * w; k < y1 * w; ++k) {
      const float d = A[k] - C[k];
      B[k] = d * d;
    }
  });
  const int t = raggioEnergia(w, h);
  // Two box means in a row weight near samples more than far ones, which gives a smoother energy
  // than one box. The result ends in B.
  media(B, C, t, mappa.valori_);
  media(C, B, t, mappa.valori_);

  std::vector<float> campioni;
  campioni.reserve(static_cast<std::size_t>((w + 3) / 4) * static_cast<std::size_t>((h + 3) / 4));
  for (std::ptrdiff_t y = 0; y < h; y += 4)
    for (std::ptrdiff_t x = 0; x < w; x += 4) campioni.push_back(B[y * w + x]);
  // Selection by rank gives the values a full sort would.
  auto percentile = [&](int p) -> float {
    if (campioni.empty()) return 0.0f;
    // With 1000 samples the 99th percentile is the value of rank 990. nth_element reorders
    // campioni, which is harmless to later calls because rank does not depend on order.
    const std::size_t r =
        std::min(campioni.size() * static_cast<std::size_t>(p) / 100, campioni.size() - 1);
    std::nth_element(campioni.begin(), campioni.begin() + static_cast<std::ptrdiff_t>(r),
                     campioni.end());
    return campioni[r];
  };
  const float p99 = percentile(99);
  if (platform::diagnosticsOn()) {
    char riga[160];
    std::snprintf(riga, sizeof riga,
                  "ZADenoise: definizione (in multipli del rumore) 50° %.3f, 90° %.3f, 99° %.3f",
                  std::sqrt(percentile(50)), std::sqrt(percentile(90)), std::sqrt(p99));
    platform::diagnostic(riga);
  }
  const float o0 = soglia("ZAFOLVI_OMBRE0", 3.0f);
  const float o1 = soglia("ZAFOLVI_OMBRE1", 8.0f);

  // The lower limit stops a photo with hardly any detail from having its residual noise stretched
  // over the full range; it also keeps hi - lo at 0.15 or more.
  float Q = std::sqrt(std::max(p99, 1e-6f));
  if (Q <= 0.3f) Q = 0.3f;
  const float lo = 0.1f * Q, hi = 0.6f * Q;
  platform::parallelStrips(h, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    std::vector<float> riga(maschera ? static_cast<std::size_t>(w) : 0);
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      if (maschera) maschera->riga(static_cast<int>(y), w, h, riga.data());
      for (std::ptrdiff_t x = 0; x < w; ++x) {
        const std::ptrdiff_t k = y * w + x;
        // For Q = 2 the ramp runs from 0.2 to 1.2: a root energy of 0.7 gives u = 0.5 and s = 0.5,
        // while 0.45 gives u = 0.25 and s of about 0.16.
        const float u = std::clamp((std::sqrt(B[k]) - lo) / (hi - lo), 0.0f, 1.0f);
        const float s = u * u * (3 - 2 * u);
        if (!maschera) {
          C[k] = s;
          A[k] = s;
          continue;
        }
        float g = riga[static_cast<std::size_t>(x)];
        // Detail outside the subject keeps 40 % of its weight. This uses the mask as read; the
        // lowering of g below affects only the second map.
        C[k] = s * (0.6f * g + 0.4f);
        // Equal or reversed limits switch this step off, which also avoids a division by zero.
        // With the defaults 3 and 8, an snr of 5.5 halves g.
        if (o0 < o1) {
          // The subject counts less where its signal barely clears the noise.
          const float L = std::max((p0[k] + p1[k] + p2[k] + p3[k]) * 0.25f, 0.0f);
          const float snr = L / std::sqrt(m * L + buio);
          const float v = std::clamp((snr - o0) / (o1 - o0), 0.0f, 1.0f);
          g = g * (v * v * (3 - 2 * v));
        }
        A[k] = std::max(s, g);
      }
    }
  });
  const int r2 = raggioFinale(w, h);
  // B can serve as scratch now because the energy in it has been used, and valori_ receives its
  // final content only here.
  media(C, mappa.valori_, r2, B);
  media(A, mappa.fuoco_, r2, B);
  return mappa;
}

void Definizione::salva(const std::string& cartella, bool ribaltaX, bool ribaltaY) const {
  const int w4 = w_ / 4, h4 = h_ / 4;
  if (w4 <= 0 || h4 <= 0) return;
  std::vector<std::uint8_t> byte(static_cast<std::size_t>(w4) * static_cast<std::size_t>(h4), 0);
  for (int i = 0; i < h4; ++i)
    for (int o = 0; o < w4; ++o) {
      // Takes every fourth sample, from the far end when flipped: with w_ = 100, o = 0 reads
      // column 99 and o = 24 column 3.
      const std::ptrdiff_t x = ribaltaX ? w_ - 4 * o - 1 : 4 * o;
      const std::ptrdiff_t y = ribaltaY ? h_ - 4 * i - 1 : 4 * i;
      const float v = valori_[y * w_ + x] * 255.0f;
      // The comparison turns NaN and negative values into 0, and the cast truncates, so 0.5 is
      // stored as 127.
      byte[static_cast<std::size_t>(i) * static_cast<std::size_t>(w4) +
           static_cast<std::size_t>(o)] =
          static_cast<std::uint8_t>(v > 0.0f ? std::min(v, 255.0f) : 0.0f);
    }
  const auto png = platform::encodePng(byte.data(), w4, h4, platform::PngKind::gray8);
  if (png) scriviInCartella(cartella, "definizione.png", *png);
}

}  // namespace zafolvi::ZADenoise
