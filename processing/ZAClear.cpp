#include "processing/ZAClear.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/CampioniAzzerati.h"
#include "processing/ZAClear/Stadi.h"
#include "processing/ZAClear/Uscita.h"

namespace zafolvi::ZAClear {
namespace {

using detail::Piani;
using platform::Plane;

bool finiti(const ParametriZAclear& p) {
  for (float v : {p.potenza, p.sigma, p.soglia0, p.soglia1, p.liscia, p.picchi, p.incisivita,
                  p.fondoMassimo, p.granaBassa, p.granaAlta, p.coloreBordi, p.scacchiera,
                  p.granaPrima, p.residuo, p.freno, p.basso, p.basso0, p.basso1})
    if (!std::isfinite(v)) return false;
  return true;
}

// The four Bayer layouts: red and blue on one diagonal, green on the other.
bool bayer(std::span<const std::uint8_t> pattern) {
  const std::uint8_t a = pattern[0], b = pattern[1], c = pattern[2], d = pattern[3];
  const bool verdiSuAntidiagonale = b == 1 && c == 1 && ((a == 0 && d == 2) || (a == 2 && d == 0));
  const bool verdiSuDiagonale = a == 1 && d == 1 && ((b == 0 && c == 2) || (b == 2 && c == 0));
  return verdiSuAntidiagonale || verdiSuDiagonale;
}

bool accettabile(std::span<const std::uint16_t> cfa, int w, int h,
                 std::span<const std::uint8_t> pattern, std::span<const double> nero, double bianco,
                 std::span<const double> neutro, const ParametriZAclear& par) {
  if (w < latoMinimo || h < latoMinimo) return false;
  // w, h >= 16 and both fit an int, so the product fits 64 bits.
  if (cfa.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return false;
  if (pattern.size() != 4 || nero.size() != 4 || neutro.size() != 3) return false;
  if (!bayer(pattern)) return false;
  if (!std::isfinite(bianco)) return false;
  for (double n : nero)
    if (!std::isfinite(n) || !(bianco > n)) return false;
  for (double n : neutro)
    if (!std::isfinite(n)) return false;
  return finiti(par) && par.finestra >= 0;
}

// The development of the mosaic; `mosaico`, when given, owns cfa's samples
// and is emptied once they have been read.
std::optional<std::vector<std::uint16_t>> sviluppa(std::span<const std::uint16_t> cfa,
                                                   int larghezza, int altezza,
                                                   std::span<const std::uint8_t> pattern,
                                                   std::span<const double> nero, double bianco,
                                                   std::span<const double> neutro,
                                                   const ParametriZAclear& par,
                                                   std::vector<std::uint16_t>* mosaico) {
  if (!accettabile(cfa, larghezza, altezza, pattern, nero, bianco, neutro, par))
    return std::nullopt;

  detail::Ingresso in;
  in.cfa = cfa.data();
  in.mosaico = mosaico;
  in.w = larghezza;
  in.h = altezza;
  for (int k = 0; k < 4; ++k) {
    // Normalises to the black-to-white range and applies the white balance.
    const double scala = (1.0 / (bianco - nero[k])) / std::max(neutro[pattern[k]], 1e-4);
    in.scala[k] = static_cast<float>(scala);
    in.nero[k] = static_cast<float>(nero[k]);
  }
  // A colour with neutral n clips at 1 / n once balanced: the lowest of these
  // is where a clipped highlight's first colour stops.
  in.bianco = static_cast<float>(bianco);
  in.tetto = static_cast<float>(1.0 / std::max({neutro[0], neutro[1], neutro[2], 1e-4}));

  Piani p;
  p.g.W = in.w + 2 * detail::kBordo;
  p.g.H = in.h + 2 * detail::kBordo;
  for (int k = 0; k < 4; ++k) p.g.colore[k] = pattern[k];
  p.S = Plane(p.g.W, p.g.H);
  p.A = Plane(p.g.W, p.g.H);
  p.B = Plane(p.g.W, p.g.H);
  p.C = Plane(p.g.W, p.g.H);
  p.D = Plane(p.g.W, p.g.H);
  const std::ptrdiff_t W = p.g.W;

  detail::interpola(p, in, par);
  if (par.passate > 0) {
    detail::luminanza(p, par);
    detail::dettaglio(p, par);
  } else {
    // No detail stage: a gain of 1 everywhere, in D's plane.
    float* G = p.D.data();
    detail::righe(0, p.g.H, [&](std::ptrdiff_t y) { std::fill(G + y * W, G + (y + 1) * W, 1.0f); });
    p.G = std::move(p.D);
  }
  // Only A, B, C and G make the output; the rest goes before it is allocated,
  // and so do the band buffers that the stages gave back to the allocator.
  p.S.reset();
  ::malloc_trim(0);

  // Multiplying by the neutral undoes the white balance: camera colours.
  detail::Uscita u;
  u.o0 = static_cast<float>(neutro[0] * 65535.0);
  u.o1 = static_cast<float>(neutro[1] * 65535.0);
  u.o2 = static_cast<float>(neutro[2] * 65535.0);
  u.tetto = in.tetto;
  std::vector<std::uint16_t> rgb = platform::campioniAzzerati(static_cast<std::size_t>(in.w) *
                                                              static_cast<std::size_t>(in.h) * 3);
  const float* A = p.A.data();
  const float* B = p.B.data();
  const float* C = p.C.data();
  const float* G = p.G.data();
  detail::righe(0, in.h, [&](std::ptrdiff_t r) {
    const std::ptrdiff_t riga = (r + detail::kBordo) * W;
    float* lavoro = detail::lavoroDelThread(static_cast<std::size_t>(5 * in.w + 4));
    detail::rigaUscita(A + riga, B + riga, C + riga, G + riga, W, detail::kBordo, in.w, u,
                       rgb.data() + r * in.w * 3, lavoro);
  });
  return rgb;
}

}  // namespace

std::optional<std::vector<std::uint16_t>> demosaicizza(std::span<const std::uint16_t> cfa,
                                                       int larghezza, int altezza,
                                                       std::span<const std::uint8_t> pattern,
                                                       std::span<const double> nero, double bianco,
                                                       std::span<const double> neutro,
                                                       const ParametriZAclear& par) {
  return sviluppa(cfa, larghezza, altezza, pattern, nero, bianco, neutro, par, nullptr);
}

std::optional<std::vector<std::uint16_t>> demosaicizza(std::vector<std::uint16_t>&& cfa,
                                                       int larghezza, int altezza,
                                                       std::span<const std::uint8_t> pattern,
                                                       std::span<const double> nero, double bianco,
                                                       std::span<const double> neutro,
                                                       const ParametriZAclear& par) {
  std::vector<std::uint16_t> mosaico = std::move(cfa);
  return sviluppa(mosaico, larghezza, altezza, pattern, nero, bianco, neutro, par, &mosaico);
}

}  // namespace zafolvi::ZAClear
