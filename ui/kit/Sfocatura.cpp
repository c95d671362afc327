#include "ui/kit/Sfocatura.h"

#include <cmath>

namespace zafolvi::ui {

int portataSfocatura(double sigma) { return sigma > 0 ? int(std::ceil(3 * sigma)) : 0; }

namespace {
// Taps for out[x] = Σ_k in[x − n − k] · w[k − primo], the move d = n + f
// split into whole pixels n and a fraction f in [0, 1).
struct Kernel {
  int n = 0;
  int primo = 0;
  std::vector<float> pesi;
};

Kernel kernel(double sigma, double d) {
  Kernel k;
  k.n = int(std::floor(d));
  const double f = d - k.n;
  const int portata = portataSfocatura(sigma);
  k.primo = -portata;
  if (sigma <= 0) {
    // Only a move: linear interpolation between the two nearest pixels.
    k.primo = 0;
    k.pesi = {float(1 - f), float(f)};
    return k;
  }
  const double s = sigma * std::sqrt(2.0);
  double somma = 0;
  std::vector<double> w;
  for (int i = -portata; i <= portata + 1; ++i) {
    const double t = i - f;
    w.push_back(0.5 * (std::erf((t + 0.5) / s) - std::erf((t - 0.5) / s)));
    somma += w.back();
  }
  for (double v : w) k.pesi.push_back(float(v / somma));
  return k;
}

// One pass along a line of `conta` values `passo` apart.
void passa(const float* in, float* out, int conta, std::ptrdiff_t passo, const Kernel& k) {
  const int taps = int(k.pesi.size());
  for (int x = 0; x < conta; ++x) {
    float acc = 0;
    for (int t = 0; t < taps; ++t) {
      const int j = x - k.n - (k.primo + t);
      if (j >= 0 && j < conta) acc += in[j * passo] * k.pesi[std::size_t(t)];
    }
    out[x * passo] = acc;
  }
}
}  // namespace

PianoCopertura sfocaESposta(const PianoCopertura& piano, double sigma, double dx, double dy) {
  const int w = piano.larghezza, h = piano.altezza;
  PianoCopertura righe(w, h), fuori(w, h);
  const Kernel kx = kernel(sigma, dx), ky = kernel(sigma, dy);
  for (int y = 0; y < h; ++y)
    passa(&piano.valori[std::size_t(y) * w], &righe.valori[std::size_t(y) * w], w, 1, kx);
  for (int x = 0; x < w; ++x)
    passa(&righe.valori[std::size_t(x)], &fuori.valori[std::size_t(x)], h, w, ky);
  return fuori;
}

}  // namespace zafolvi::ui
