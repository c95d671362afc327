#include "ui/kit/Sfocatura.h"

#include <algorithm>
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
  if (sigma <= 0) {
    // Only a move: linear interpolation between the two nearest pixels.
    k.pesi = {float(1 - f), float(f)};
    return k;
  }
  // Taps whose pixel lies within the reach of the moved centre, so the kernel
  // stays symmetric about it.
  k.primo = int(std::ceil(f - portata - 0.5));
  const int ultimo = int(std::floor(f + portata + 0.5));
  const double s = sigma * std::sqrt(2.0);
  double somma = 0;
  std::vector<double> w;
  for (int i = k.primo; i <= ultimo; ++i) {
    const double t = i - f;
    w.push_back(0.5 * (std::erf((t + 0.5) / s) - std::erf((t - 0.5) / s)));
    somma += w.back();
  }
  for (double v : w) k.pesi.push_back(float(v / somma));
  return k;
}

// One pass along a row of `conta` values.
void passa(const float* in, float* out, int conta, const Kernel& k) {
  const int taps = int(k.pesi.size());
  for (int x = 0; x < conta; ++x) {
    // Taps t read in[x − n − primo − t]: only those inside the line.
    const int base = x - k.n - k.primo;
    const int primo = std::max(0, base - conta + 1), ultimo = std::min(taps - 1, base);
    float acc = 0;
    for (int t = primo; t <= ultimo; ++t) acc += in[base - t] * k.pesi[std::size_t(t)];
    out[x] = acc;
  }
}

}  // namespace

PianoCopertura sfocaESposta(const PianoCopertura& piano, double sigma, double dx, double dy) {
  const int w = piano.larghezza, h = piano.altezza;
  PianoCopertura righe(w, h), fuori(w, h);
  const Kernel kx = kernel(sigma, dx), ky = kernel(sigma, dy);
  for (int y = 0; y < h; ++y)
    passa(&piano.valori[std::size_t(y) * w], &righe.valori[std::size_t(y) * w], w, kx);
  // Down the columns a whole row at a time, so the inner loop runs along
  // contiguous memory.
  const int taps = int(ky.pesi.size());
  for (int y = 0; y < h; ++y) {
    float* out = &fuori.valori[std::size_t(y) * w];
    const int base = y - ky.n - ky.primo;
    const int primo = std::max(0, base - h + 1), ultimo = std::min(taps - 1, base);
    for (int t = primo; t <= ultimo; ++t) {
      const float peso = ky.pesi[std::size_t(t)];
      const float* in = &righe.valori[std::size_t(base - t) * w];
      for (int x = 0; x < w; ++x) out[x] += in[x] * peso;
    }
  }
  return fuori;
}

}  // namespace zafolvi::ui
