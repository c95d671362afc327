/*
 * Turns the sensor mosaic into a 16-bit RGB image, or cleans the mosaic first. superpixel bins 2x2
 * cells, while zaclear and zaclearLiberando share sviluppoZaclear, which runs the demosaic, the
 * restoration network or a blend of both. senzaRumore is the optional step before them, and its
 * trace in the record is rumoreTolto: a slope other than 0 raises the grain value given to the
 * demosaic and keeps the network out.
 */
#include "core/SviluppoSensore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "encoders/ConversionError.h"
#include "platform/Diagnostics.h"
#include "platform/Parallel.h"
#include "processing/ReteDopo.h"
#include "processing/ZAClear.h"
#include "processing/ZADenoise.h"

namespace zafolvi {

namespace {

std::uint16_t campione(double v) {
  const double r = std::round(v);  // halves away from zero
  // Samples under the black level arrive negative and become 0, and 70000 becomes 65535. The clamp
  // must come before the cast, which is undefined for a value that does not fit.
  return static_cast<std::uint16_t>(std::clamp(r, 0.0, 65535.0));
}

std::uint16_t campione32(float v) {
  const float r = std::round(v);
  return static_cast<std::uint16_t>(std::clamp(r, 0.0f, 65535.0f));
}

struct UscitaRete {
  std::vector<std::uint16_t> rgb;
  double peso = 0;
};

// The restoration network's image and its share, when the network is loaded,
// accepts the mosaic, would weigh more than 0.001 and gives an image.
std::optional<UscitaRete> sviluppoDiRete(const DatiSensore& d) {
  // Each step can decline, and an empty result tells sviluppoZaclear to use the classic demosaic
  // alone. The weight is checked before sviluppa, so the network does not run for a share that
  // would not count.
  const ReteDopo* rete = ReteDopo::condivisa();
  if (!rete) return std::nullopt;
  auto preparazione = ReteDopo::prepara(d.cfa, d.larghezza, d.altezza, d.nero, d.bianco);
  if (!preparazione) return std::nullopt;
  const double p = ReteDopo::peso(preparazione->pendenza);
  // Written as a negated comparison so that a NaN weight is refused too.
  if (!(p > 0.001)) return std::nullopt;
  auto rgb = rete->sviluppa(*preparazione);
  if (!rgb) return std::nullopt;
  return UscitaRete{std::move(*rgb), p};
}

// zaclear, emptying `mosaico` (d's own mosaic) once the demosaic has read
// it when it is given.
ImmagineSviluppata sviluppoZaclear(const DatiSensore& d, std::vector<std::uint16_t>* mosaico,
                                   bool lisciaIsoAlti, double incisivita, bool usaRete) {
  ParametriZAclear par;
  par.lisciaIsoAlti = lisciaIsoAlti;
  par.incisivita = static_cast<float>(std::clamp(incisivita, 0.0, 2.0));
  // Grain already removed by senzaRumore, passed on as a multiple of the square root of its slope;
  // it is 0 for a mosaic that was not denoised.
  par.granaPrima = static_cast<float>(ZAClear::granaDaPendenza * std::sqrt(d.rumoreTolto));

  // A lambda, so that the demosaic runs only on the paths that need its image. Each path calls it
  // at most once, which matters because with `mosaico` given the call moves the mosaic away.
  auto classico = [&] {
    auto rgb = mosaico ? ZAClear::demosaicizza(std::move(*mosaico), d.larghezza, d.altezza,
                                               d.pattern, d.nero, d.bianco, d.neutro, par)
                       : ZAClear::demosaicizza(d.cfa, d.larghezza, d.altezza, d.pattern, d.nero,
                                               d.bianco, d.neutro, par);
    if (!rgb) throw ConversionError(ConversionError::renderFailed);
    return std::move(*rgb);
  };

  // The network reads the mosaic before the classic development takes it.
  const bool rossoInAlto = d.pattern == std::array<std::uint8_t, 4>{0, 1, 1, 2};
  // The network gets only a mosaic that was not denoised, with red at the top left and even sides.
  // Everything else goes to the classic demosaic.
  if (usaRete && d.rumoreTolto == 0 && rossoInAlto && d.larghezza % 2 == 0 && d.altezza % 2 == 0) {
    if (auto rete = sviluppoDiRete(d)) {
      // From 0.999 up the classic share is dropped and the demosaic never runs, so a mosaic given
      // for emptying stays full. With a weight of 0.6 the demosaic runs and gets a share of 0.4.
      if (rete->peso >= 0.999) return {std::move(rete->rgb), d.larghezza, d.altezza};
      mescola(rete->rgb, classico(), d.larghezza, d.altezza, rete->peso);
      return {std::move(rete->rgb), d.larghezza, d.altezza};
    }
  }
  return {classico(), d.larghezza, d.altezza};
}

}  // namespace

ImmagineSviluppata superpixel(const DatiSensore& d) {
  ImmagineSviluppata out;
  out.w = d.larghezza / 2;
  out.h = d.altezza / 2;
  out.rgb.assign(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h) * 3, 0);
  if (out.w <= 0 || out.h <= 0) return out;
  double s[4];
  // One scale for each position of the 2x2 cell, since each has its own black level. With black
  // 512 and white 4881 the scale is 65535 / 4369 = 15, and a sample of 1512 becomes 15000.
  for (int k = 0; k < 4; ++k) s[k] = 65535.0 / (d.bianco - d.nero[static_cast<std::size_t>(k)]);
  int r = -1, b = -1, g1 = -1, g2 = -1;
  // Finds where the colours sit in the cell, counted left to right and top to bottom. For the
  // pattern 0, 1, 1, 2 red is 0, the greens are 1 and 2, and blue is 3.
  for (int k = 0; k < 4; ++k) {
    const auto c = d.pattern[static_cast<std::size_t>(k)];
    if (c == 0 && r < 0) r = k;
    if (c == 2 && b < 0) b = k;
    if (c == 1) {
      if (g1 < 0) g1 = k;
      g2 = k;
    }
  }
  // The reader only passes Bayer patterns, which have all three colours.
  if (r < 0 || b < 0 || g1 < 0) return out;
  const std::size_t larghezza = static_cast<std::size_t>(d.larghezza);
  platform::parallelFor(out.h, [&](std::ptrdiff_t y) {
    // Offsets use the full sensor width, odd column included, while x stops at out.w: a row of
    // 6001 samples gives 3000 pixels, and the next row still starts in the right place.
    const std::uint16_t* riga0 = d.cfa.data() + static_cast<std::size_t>(2 * y) * larghezza;
    const std::uint16_t* riga1 = riga0 + larghezza;
    std::uint16_t* dst =
        out.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.w) * 3;
    for (int x = 0; x < out.w; ++x) {
      double v[4];
      const std::uint16_t c[4] = {riga0[2 * x], riga0[2 * x + 1], riga1[2 * x], riga1[2 * x + 1]};
      for (int k = 0; k < 4; ++k) v[k] = s[k] * (c[k] - d.nero[static_cast<std::size_t>(k)]);
      dst[3 * x] = campione(v[r]);
      // The greens are averaged before rounding and clamping: 1000 and 1003 give 1001.5, stored as
      // 1002.
      dst[3 * x + 1] = campione(0.5 * (v[g1] + v[g2]));
      dst[3 * x + 2] = campione(v[b]);
    }
  });
  return out;
}

DatiSensore senzaRumore(DatiSensore d, const ZADenoise::Parametri& parametri) {
  // The mosaic is moved out, so d.cfa has no usable content until the cleaned one is put back
  // below; the other fields stay valid.
  auto e = ZADenoise::riduci(std::move(d.cfa), d.larghezza, d.altezza, d.pattern, d.nero, d.bianco,
                             d.neutro, d.versoSRGB, d.orientamento, parametri);
  if (platform::diagnosticsOn()) {
    char soggetto[64] = "non trovato";
    if (e.soggetto)
      std::snprintf(soggetto, sizeof soggetto, "%.0f%% dell'immagine", *e.soggetto * 100);
    char riga[256];
    std::snprintf(riga, sizeof riga,
                  "ZADenoise (%s): rumore stimato — pendenza %.3g, buio %.3g; soggetto: %s",
                  e.metodo == ZADenoise::Metodo::rete ? "rete" : "classico", e.modello.pendenza,
                  e.modello.buio, soggetto);
    platform::diagnostic(riga);
  }
  d.cfa = std::move(e.cfa);
  // The slope is stored with the cleaned mosaic because sviluppoZaclear reads it to set granaPrima
  // and to decide whether the network may run.
  d.rumoreTolto = e.modello.pendenza;
  return d;
}

void mescola(std::vector<std::uint16_t>& rete, const std::vector<std::uint16_t>& classico,
             int larghezza, int altezza, double peso) {
  // Both images must hold larghezza x altezza x 3 samples, since the loop does not check their
  // sizes. With a weight of 0.25, a network sample of 1000 and a classic one of 2000 give 250 +
  // 1500 = 1750. The steps write separate rows, so they can run in parallel on the same vector.
  const float q = static_cast<float>(peso);
  const std::size_t riga = static_cast<std::size_t>(larghezza) * 3;
  platform::parallelFor(altezza, [&](std::ptrdiff_t y) {
    const std::size_t inizio = static_cast<std::size_t>(y) * riga;
    for (std::size_t i = inizio; i < inizio + riga; ++i)
      rete[i] = campione32(q * static_cast<float>(rete[i]) +
                           (1.0f - q) * static_cast<float>(classico[i]));
  });
}

ImmagineSviluppata zaclear(const DatiSensore& d, bool lisciaIsoAlti, double incisivita,
                           bool usaRete) {
  // The null pointer makes the demosaic read d.cfa in place, so the caller's record is not
  // changed.
  return sviluppoZaclear(d, nullptr, lisciaIsoAlti, incisivita, usaRete);
}

ImmagineSviluppata zaclearLiberando(DatiSensore& d, bool lisciaIsoAlti, double incisivita,
                                    bool usaRete) {
  // The record is passed twice: as a const reference for reading, and through the pointer to its
  // mosaic, which the demosaic may take. The network must therefore have finished with d.cfa
  // before that happens.
  return sviluppoZaclear(d, &d.cfa, lisciaIsoAlti, incisivita, usaRete);
}

}  // namespace zafolvi
