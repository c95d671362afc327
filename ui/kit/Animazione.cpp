#include "ui/kit/Animazione.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace zafolvi::ui {

namespace {
std::function<double()>& orologio() {
  static std::function<double()> o;
  return o;
}
std::atomic<bool> spente_{false};
}  // namespace

double Animazione::adesso() {
  if (orologio()) return orologio()();
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void Animazione::impostaOrologio(std::function<double()> o) { orologio() = std::move(o); }

bool Animazione::spente() { return spente_.load(); }

void Animazione::spegni(bool s) { spente_.store(s); }

// The platform's standard ease-out timing: the cubic Bézier through (0, 0),
// (0, 0), (0.58, 1), (1, 1), read as progress over time. The curve's x(u) is
// increasing, so bisection finds the parameter of a time exactly enough.
double Animazione::easeOut(double t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto bezier = [](double u, double p1, double p2) {
    const double v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
  };
  double lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    const double m = (lo + hi) / 2;
    (bezier(m, 0, 0.58) < t ? lo : hi) = m;
  }
  return bezier((lo + hi) / 2, 0, 1);
}

double Animazione::progresso(double inizio, double durata) {
  if (spente() || durata <= 0) return 1;
  return std::clamp((adesso() - inizio) / durata, 0.0, 1.0);
}

}  // namespace zafolvi::ui
