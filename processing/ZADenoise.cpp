#include "processing/ZADenoise.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "platform/Diagnostics.h"
#include "platform/Environment.h"
#include "platform/Parallel.h"
#include "processing/ReteDenoise.h"
#include "processing/ZADenoiseDefinizione.h"
#include "processing/ZADenoiseFile.h"
#include "processing/ZADenoiseInterno.h"
#include "processing/ZADenoiseMaschera.h"
#include "processing/ZADenoiseRumore.h"

namespace zafolvi::ZADenoise {
namespace {

Esito invariato(std::vector<std::uint16_t>&& cfa) {
  return {std::move(cfa), {}, std::nullopt, Metodo::nessuno};
}

// Cell position (0...3) of red, when the pattern is a Bayer cell: red and
// blue on one diagonal, green on the other.
std::optional<int> posizioneRosso(std::span<const std::uint8_t> pattern) {
  int rosso = -1, blu = -1, primoVerde = -1, ultimoVerde = -1;
  for (int i = 0; i < 4; ++i) {
    if (pattern[static_cast<std::size_t>(i)] == 0 && rosso < 0) rosso = i;
    if (pattern[static_cast<std::size_t>(i)] == 2 && blu < 0) blu = i;
    if (pattern[static_cast<std::size_t>(i)] == 1) {
      if (primoVerde < 0) primoVerde = i;
      ultimoVerde = i;
    }
  }
  if (rosso < 0 || blu < 0 || primoVerde < 0 || primoVerde == ultimoVerde || rosso + blu != 3)
    return std::nullopt;
  return rosso;
}

// Where sample (a, j) of plane k lies in the mosaic.
struct Mappatura {
  int pw, ph;
  bool ribaltaX, ribaltaY;
  std::ptrdiff_t riga(int k, std::ptrdiff_t a) const {
    const std::ptrdiff_t y0 = 2 * a + (k >= 2 ? 1 : 0);
    return ribaltaY ? 2 * static_cast<std::ptrdiff_t>(ph) - 1 - y0 : y0;
  }
  std::ptrdiff_t colonna(int k, std::ptrdiff_t j) const {
    const std::ptrdiff_t x0 = 2 * j + (k & 1);
    return ribaltaX ? 2 * static_cast<std::ptrdiff_t>(pw) - 1 - x0 : x0;
  }
};

void aggiungiRumore(const Piani& piani, float g) {
  const auto pw = static_cast<int>(piani[0].width()), ph = static_cast<int>(piani[0].height());
  for (int k = 0; k < 4; ++k)
    platform::parallelFor(ph, [&](std::ptrdiff_t a) {
      std::uint64_t h = (static_cast<std::uint64_t>(k) * 104729u +
                         static_cast<std::uint64_t>(a) * 7919u + 12345u) |
                        1u;
      auto estrai = [&h] {
        h ^= h << 13;
        h ^= h >> 7;
        h ^= h << 17;
        return (static_cast<float>(static_cast<std::uint32_t>(h >> 40)) + 0.5f) * 0x1p-24f;
      };
      float* riga = piani[static_cast<std::size_t>(k)].row(a);
      for (int j = 0; j < pw; ++j) {
        const float u1 = estrai();
        const float u2 = estrai();
        const float v = riga[j];
        riga[j] = v + std::sqrt(-2 * std::log(u1)) * std::cos(6.283185f * u2) *
                          std::sqrt(g * std::max(v, 0.0f) + 1e-7f);
      }
    });
}

// Shortest text that reads back to the same double, with a fractional part
// for whole numbers ("2.0", not "2").
std::string testo(double v) {
  char buf[64];
  const auto [fine, errore] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, errore == std::errc() ? fine : buf);
  if (std::isfinite(v) && s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::vector<std::uint8_t> comeU16(std::span<const std::uint16_t> campioni) {
  std::vector<std::uint8_t> byte(campioni.size() * 2);
  for (std::size_t i = 0; i < campioni.size(); ++i) {
    byte[2 * i] = static_cast<std::uint8_t>(campioni[i] & 0xFF);
    byte[2 * i + 1] = static_cast<std::uint8_t>(campioni[i] >> 8);
  }
  return byte;
}

void scarica(const std::string& cartella, std::span<const std::uint16_t> ingresso,
             std::span<const std::uint16_t> uscita, int larghezza, int altezza,
             std::span<const std::uint8_t> pattern, std::span<const double> nero, double bianco,
             std::span<const double> neutro, const Parametri& parametri, Metodo metodo,
             const ModelloRumore& m) {
  // Each file is tried on its own; a failed one is skipped.
  scriviInCartella(cartella, "ingresso.u16", comeU16(ingresso));
  scriviInCartella(cartella, "uscita.u16", comeU16(uscita));
  auto elenco = [](auto valori, auto forma) {
    std::string s;
    for (std::size_t i = 0; i < valori.size(); ++i) {
      if (i) s += ' ';
      s += forma(valori[i]);
    }
    return s;
  };
  std::string t;
  t += "larghezza " + std::to_string(larghezza) + "\n";
  t += "altezza " + std::to_string(altezza) + "\n";
  t += "pattern " + elenco(pattern, [](std::uint8_t v) { return std::to_string(v); }) + "\n";
  t += "nero " + elenco(nero, testo) + "\n";
  t += "bianco " + testo(bianco) + "\n";
  t += "neutro " + elenco(neutro, testo) + "\n";
  t += "luminanza " + testo(parametri.luminanza) + "\n";
  t += "crominanza " + testo(parametri.crominanza) + "\n";
  t += "dettaglio " + testo(parametri.dettaglio) + "\n";
  t += std::string("metodo ") + (metodo == Metodo::rete ? "rete" : "classico") + "\n";
  t += "pendenza " + testo(m.pendenza) + "\n";
  t += "buio " + testo(m.buio) + "\n";
  scriviInCartella(cartella, "parametri.txt",
                   std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()));
}

}  // namespace

Esito riduci(std::vector<std::uint16_t> cfa, int larghezza, int altezza,
             std::span<const std::uint8_t> pattern, std::span<const double> nero, double bianco,
             std::span<const double> neutro, std::span<const double> versoSRGB,
             std::uint16_t orientamento, const Parametri& parametri) {
  // Checks of the input. Everything here can come from a file, so every unsuitable
  // value gives the unchanged result rather than a stop.
  if (larghezza < 64 || altezza < 64) return invariato(std::move(cfa));
  if (pattern.size() != 4 || nero.size() != 4) return invariato(std::move(cfa));
  const auto rosso = posizioneRosso(pattern);
  if (!rosso) return invariato(std::move(cfa));
  if (parametri.luminanza <= 0 && parametri.crominanza <= 0) return invariato(std::move(cfa));
  const auto W = static_cast<std::ptrdiff_t>(larghezza), H = static_cast<std::ptrdiff_t>(altezza);
  if (W > std::numeric_limits<std::ptrdiff_t>::max() / H ||
      static_cast<std::size_t>(W * H) != cfa.size())
    return invariato(std::move(cfa));
  const double neroMassimo = *std::max_element(nero.begin(), nero.end());
  if (!std::isfinite(bianco) ||
      !std::all_of(nero.begin(), nero.end(), [](double v) { return std::isfinite(v); }) ||
      !(bianco > neroMassimo))
    return invariato(std::move(cfa));

  // Flips that put red at the top left of every plane cell.
  const int r = *rosso;
  const bool ribaltaX = r == 1 || r == 3;
  const bool ribaltaY = r == 2 || r == 3;
  const std::array<int, 4> posizione = {r, r ^ 1, r ^ 2, 3 - r};
  std::array<double, 4> neroPiano{};
  for (int k = 0; k < 4; ++k)
    neroPiano[static_cast<std::size_t>(k)] =
        nero[static_cast<std::size_t>(posizione[static_cast<std::size_t>(k)])];

  // The four colour planes of the mosaic, at half its size.
  const int pw = larghezza / 2, ph = altezza / 2;
  const Mappatura mappa{pw, ph, ribaltaX, ribaltaY};
  std::array<platform::Plane, 4> ingresso = {platform::Plane(pw, ph), platform::Plane(pw, ph),
                                             platform::Plane(pw, ph), platform::Plane(pw, ph)};
  const Piani vin = viste(ingresso);
  const PianiLetti cin = viste(std::as_const(ingresso));
  float* const pin[4] = {vin[0].data(), vin[1].data(), vin[2].data(), vin[3].data()};
  for (int k = 0; k < 4; ++k) {
    const float b = static_cast<float>(neroPiano[static_cast<std::size_t>(k)]);
    const float s = static_cast<float>(1.0 / (bianco - neroPiano[static_cast<std::size_t>(k)]));
    platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t a0, std::ptrdiff_t a1) {
      for (std::ptrdiff_t a = a0; a < a1; ++a) {
        const std::uint16_t* sorgente = cfa.data() + mappa.riga(k, a) * W;
        float* riga = pin[k] + a * pw;
        for (std::ptrdiff_t j = 0; j < pw; ++j)
          riga[j] = s * (static_cast<float>(sorgente[mappa.colonna(k, j)]) - b);
      }
    });
  }

  // Edge bands of repeated samples are replaced, in the planes only, by
  // mirrored image samples.
  Bordi bordi;
  if (larghezza >= 386 && altezza >= 386) {
    bordi = rilevaBordi(cin);
    if (!(bordi == Bordi{})) {
      riempiBordi(vin, bordi);
      if (platform::diagnosticsOn()) {
        char riga[160];
        std::snprintf(riga, sizeof riga,
                      "ZADenoise: riempimento ai bordi (campioni dei piani) (%d, %d, %d, %d)",
                      bordi.sinistra, bordi.destra, bordi.sopra, bordi.sotto);
        platform::diagnostic(riga);
      }
    }
  }

  // Synthetic noise, for tests of the denoiser.
  if (const auto g = platform::envNumber("ZAFOLVI_AGGIUNGI_RUMORE"); g && *g > 0)
    aggiungiRumore(vin, static_cast<float>(*g));

  // The noise model, raised to the variance of rounding to whole raw samples.
  ModelloRumore m = stimaRumore(cin);
  const double quantizzazione = 1.0 / (12.0 * (bianco - neroMassimo) * (bianco - neroMassimo));
  m.buio = std::max(m.buio, quantizzazione);
  if (0.18 * m.pendenza + m.buio <= 2.5e-10) return invariato(std::move(cfa));

  // The output planes.
  std::array<platform::Plane, 4> uscita = {platform::Plane(pw, ph), platform::Plane(pw, ph),
                                           platform::Plane(pw, ph), platform::Plane(pw, ph)};
  const Piani vout = viste(uscita);
  float* const pout[4] = {vout[0].data(), vout[1].data(), vout[2].data(), vout[3].data()};

  // The subject mask and the method (the network or the classic filter) only
  // read the input planes, so they run side by side: the mask's search is
  // mostly serial and would otherwise leave the other threads idle.
  // The runner is asked for only when it could be used, so its weights never
  // load for the classic method or a noiseless photo.
  std::optional<Maschera> maschera;
  Metodo metodo = Metodo::classico;
  platform::parallelFor(2, [&](std::ptrdiff_t compito) {
    if (compito == 0) {
      if (parametri.dettaglio > 0 && !platform::envSwitch("ZAFOLVI_SENZA_MASCHERA"))
        maschera = Maschera::cerca(cin, neutro, versoSRGB, orientamento, ribaltaX, ribaltaY);
      return;
    }
    if (parametri.metodo != Metodo::classico && m.pendenza > 1e-9) {
      if (ReteDenoise* rete = ReteDenoise::condivisa(); rete && rete->ripulisci(cin, vout, m))
        metodo = Metodo::rete;
    }
    if (metodo == Metodo::rete) {
      if (!platform::envSwitch("ZAFOLVI_SENZA_COLORE")) lisciaColore(vout, m, neutro);
    } else {
      classico(cin, vout, m);
    }
  });

  // The local mean of every plane.
  rendiMedia(cin, vout);

  // The sharpness map and the background.
  std::optional<Definizione> definizione;
  if (parametri.dettaglio > 0 || metodo == Metodo::rete) {
    definizione = Definizione::misura(lette(vout), m, maschera ? &*maschera : nullptr);
  }
  if (metodo == Metodo::rete && definizione && !platform::envSwitch("ZAFOLVI_SENZA_SFONDO"))
    lisciaSfondo(vout, m, std::as_const(*definizione).fuoco());

  // A dump of the sharpness map, for tuning.
  if (const auto cartella = platform::envText("ZAFOLVI_MAPPA");
      cartella && parametri.dettaglio > 0 && definizione)
    definizione->salva(*cartella, ribaltaX, ribaltaY);

  // Recombination: the change split into luminance, red-blue,
  // green-magenta and green-split parts, each taken at the user's strength;
  // sharp detail keeps more of the input.
  {
    const float l = static_cast<float>(parametri.luminanza);
    const float c = static_cast<float>(parametri.crominanza);
    const float d = static_cast<float>(parametri.dettaglio);
    const bool protegge = parametri.dettaglio > 0 && definizione;
    const float* valori = protegge ? std::as_const(*definizione).valori().data() : nullptr;
    platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t a0, std::ptrdiff_t a1) {
      for (std::ptrdiff_t i = a0 * pw; i < a1 * pw; ++i) {
        const float C = protegge ? 1 - d * valori[i] : 1.0f;
        const float lambda = l * C;
        const float kappa = c * (0.5f * C + 0.5f);
        const float tau = std::max(lambda, kappa);
        const float dR = pout[0][i] - pin[0][i];
        const float dG1 = pout[1][i] - pin[1][i];
        const float dG2 = pout[2][i] - pin[2][i];
        const float dB = pout[3][i] - pin[3][i];
        const float L = (dR + dG1 + dG2 + dB) * 0.25f * lambda;
        const float P = (dR - dB) * 0.5f * kappa;
        const float Q = (dG1 + dG2 - dR - dB) * 0.25f * kappa;
        const float T = (dG1 - dG2) * 0.5f * tau;
        pin[0][i] += (L + P) - Q;
        pin[1][i] += (L + Q) + T;
        pin[2][i] += (L + Q) - T;
        pin[3][i] += (L - P) - Q;
      }
    });
  }

  // The tuning dump needs the input as it was; the write-back overwrites it.
  const auto cartellaScarico = platform::envText("ZAFOLVI_SCARICA");
  std::vector<std::uint16_t> ingressoScaricato;
  if (cartellaScarico) ingressoScaricato = cfa;

  // Write-back, in place: each sample is read and then written by the same
  // iteration only. Clipped highlights, filled borders and a last odd column
  // or row keep their values.
  {
    const auto K = static_cast<std::uint16_t>(std::clamp(bianco * 0.999, 0.0, 65535.0));
    std::uint16_t* const risultato = cfa.data();
    std::array<float, 4> bp{}, sp{};
    for (int k = 0; k < 4; ++k) {
      bp[static_cast<std::size_t>(k)] = static_cast<float>(neroPiano[static_cast<std::size_t>(k)]);
      sp[static_cast<std::size_t>(k)] =
          static_cast<float>(bianco - static_cast<double>(bp[static_cast<std::size_t>(k)]));
    }
    // All four planes of a strip together: each mosaic row is touched by one
    // strip only and stays in cache while its two planes are written.
    platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t a0, std::ptrdiff_t a1) {
      const std::ptrdiff_t inizio = std::max<std::ptrdiff_t>(a0, bordi.sopra);
      const std::ptrdiff_t fine = std::min<std::ptrdiff_t>(a1, ph - bordi.sotto);
      for (std::ptrdiff_t a = inizio; a < fine; ++a)
        for (int k = 0; k < 4; ++k) {
          const float b = bp[static_cast<std::size_t>(k)], s = sp[static_cast<std::size_t>(k)];
          const std::ptrdiff_t Y = mappa.riga(k, a);
          const float* riga = pin[k] + a * pw;
          std::uint16_t* campioni = risultato + Y * W;
          for (std::ptrdiff_t j = bordi.sinistra; j < pw - bordi.destra; ++j) {
            const std::ptrdiff_t X = mappa.colonna(k, j);
            if (campioni[X] >= K) continue;
            const float v = std::round(b + s * riga[j]);
            if (!(v == v)) continue;  // NaN: keep the sample as it was
            campioni[X] = static_cast<std::uint16_t>(std::clamp(v, 0.0f, 65535.0f));
          }
        }
    });
  }

  // Dumps of the input, output and model, for tuning.
  if (cartellaScarico)
    scarica(*cartellaScarico, ingressoScaricato, cfa, larghezza, altezza, pattern, nero, bianco,
            neutro, parametri, metodo, m);
  Esito esito{std::move(cfa), m, std::nullopt, metodo};
  if (maschera) esito.soggetto = maschera->copertura();
  return esito;
}

}  // namespace zafolvi::ZADenoise
