/*
 * A single-shot timer marks the interval after a write, and inAttesa_ remembers that a change came
 * meanwhile. When the timer ends, a remembered change is written and a new interval starts.
 */
#include "queue/SalvataggioDiradato.h"

#include <QCoreApplication>

namespace zafolvi {

SalvataggioDiradato::SalvataggioDiradato(std::function<void()> scrivi,
                                         std::chrono::milliseconds intervallo, QObject* parent)
    : QObject(parent), scrivi_(std::move(scrivi)) {
  timer_.setSingleShot(true);
  timer_.setInterval(intervallo);
  connect(&timer_, &QTimer::timeout, this, &SalvataggioDiradato::fineIntervallo);
  if (auto* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &SalvataggioDiradato::svuota);
}

// The body runs before the members are destroyed, so scrivi_ and timer_ are still usable.
SalvataggioDiradato::~SalvataggioDiradato() { svuota(); }

void SalvataggioDiradato::richiedi() {
  if (timer_.isActive()) {
    inAttesa_ = true;
    return;
  }
  scrivi_();
  timer_.start();
}

void SalvataggioDiradato::fineIntervallo() {
  if (!inAttesa_) return;
  inAttesa_ = false;
  scrivi_();
  timer_.start();  // the next change waits for the end of a new interval
}

void SalvataggioDiradato::svuota() {
  if (!inAttesa_) return;
  // Cleared so that a second call, as on destruction after aboutToQuit, writes nothing.
  inAttesa_ = false;
  timer_.stop();
  scrivi_();
}

}  // namespace zafolvi
