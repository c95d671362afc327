/*
 * Converts between slider positions and values with functions that keep no state. Drawing goes
 * from the value through frazione() to the knob's centre, and input comes back through
 * valoreDaPuntatore() or valoreDaTasto().
 */
#include "ui/kit/RegoleCursore.h"

#include <algorithm>
#include <cmath>

namespace zafolvi::ui::cursore {

// At least 1, because valoreDaPuntatore() divides by it.
double usabile(double larghezza) { return std::max(larghezza - diametroManopola, 1.0); }

double frazione(double valore, double lo, double hi) {
  const double f = (valore - lo) / std::max(hi - lo, 1e-9);
  if (!(f > 0)) return 0;  // NaN too: a value that is no number sits at the start
  return std::min(f, 1.0);
}

double centroManopola(double larghezza, double valore, double lo, double hi) {
  return usabile(larghezza) * frazione(valore, lo, hi) + diametroManopola / 2;
}

double larghezzaRiempimento(double larghezza, double valore, double lo, double hi) {
  return std::max(centroManopola(larghezza, valore, lo, hi), altezzaBinario);
}

double arrotonda(double v, double passo) {
  if (!(passo > 0)) return v;
  return passo * std::round(v / passo);  // std::round: halves away from zero
}

namespace {
// Unlike std::clamp this is defined for lo > hi too, where it gives hi.
double limita(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }
}  // namespace

double valoreDaPuntatore(double x, double larghezza, double lo, double hi, double passo) {
  const double t = std::clamp((x - diametroManopola / 2) / usabile(larghezza), 0.0, 1.0);
  // Steps are multiples of passo counted from zero, not from lo. In 0…10 with passo 4, the far end
  // gives 10 / 4 = 2.5, rounded to 3, so 12, clamped to 10.
  return limita(arrotonda(lo + (hi - lo) * t, passo), lo, hi);
}

double valoreDaTasto(Tasto tasto, double valore, double lo, double hi, double passo) {
  const double passoTasto = passo > 0 ? passo : (hi - lo) / 100;
  // NaN and infinity start from lo.
  double v = std::isfinite(valore) ? limita(valore, lo, hi) : lo;
  switch (tasto) {
    case Tasto::indietro:
      v -= passoTasto;
      break;
    case Tasto::avanti:
      v += passoTasto;
      break;
    case Tasto::paginaIndietro:
      v -= 10 * passoTasto;
      break;
    case Tasto::paginaAvanti:
      v += 10 * passoTasto;
      break;
    case Tasto::inizio:
      return lo;
    case Tasto::fine:
      return hi;
  }
  return limita(arrotonda(v, passo), lo, hi);
}

}  // namespace zafolvi::ui::cursore
