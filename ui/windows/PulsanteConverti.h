#pragma once
// The Convert button: a capsule with the camera symbol and "Converti". While
// there are files to convert outside a run it is enabled and its orange fill
// pulses between a darker shade and the accent colour every 1.6 s; otherwise
// it is a still grey capsule with faint text (its only disabled look).
#include <QAbstractButton>
#include <QColor>
#include <QTimer>

#include "ui/kit/Rilievo.h"

namespace zafolvi::ui {

// The pulse 0…1 at `secondi`: (sin(2π t / 1.6) + 1) / 2.
double impulso(double secondi);
// The fill at pulse f: each channel from the scheme's base to its peak.
QColor coloreConverti(double f, Schema schema);

class PulsanteConverti : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PulsanteConverti(QWidget* padre = nullptr);

  // Files to convert and no run: enables the button and starts the pulse.
  void impostaDaConvertire(bool v);
  bool daConvertire() const { return daConvertire_; }
  bool pulsa() const { return timer_.isActive(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QRectF capsula() const;
  bool daConvertire_ = false;
  QTimer timer_;
};

}  // namespace zafolvi::ui
