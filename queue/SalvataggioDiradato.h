#pragma once
// Writes that follow a burst of changes at a bounded rate. A slider dragged
// across its track changes the settings on every pointer move; the store
// writes its whole file (with an fsync) on every change, so the writes are
// thinned out: the first change of a quiet spell is written at once, the
// changes that follow within the interval are written together when it ends,
// and whatever still waits is written by svuota() (on destruction and when
// the application quits).
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace zafolvi {

class SalvataggioDiradato : public QObject {
  Q_OBJECT
 public:
  SalvataggioDiradato(std::function<void()> scrivi, std::chrono::milliseconds intervallo,
                      QObject* parent = nullptr);
  ~SalvataggioDiradato() override;

  // Something to write changed.
  void richiedi();
  // Writes now when a change waits.
  void svuota();
  bool inAttesa() const { return inAttesa_; }

 private:
  void fineIntervallo();

  std::function<void()> scrivi_;
  QTimer timer_;
  bool inAttesa_ = false;
};

}  // namespace zafolvi
