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

double Animazione::easeOut(double t) {
  t = std::clamp(t, 0.0, 1.0);
  const double u = 1 - t;
  return 1 - u * u * u;
}

double Animazione::progresso(double inizio, double durata) {
  if (spente() || durata <= 0) return 1;
  return std::clamp((adesso() - inizio) / durata, 0.0, 1.0);
}

}  // namespace zafolvi::ui
