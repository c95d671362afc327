#pragma once
// The relief progress bar, 9 points high: a sunken capsule track with an
// orange fill for a known fraction, or a sweeping segment when the progress
// is unknown. Queue rows paint it inside their own paint; the status row uses
// the widget.
#include <QWidget>
#include <optional>

#include "ui/kit/Rilievo.h"

class QPainter;
class QTimer;

namespace zafolvi::ui {

struct BarraMisure {
  static constexpr double altezza = 9;
  // The fill of a known fraction (clamped to 0…1), never narrower than 8.
  static double riempimento(double larghezza, double frazione);
  // The sweeping segment: 0.4 of the width, moved right by
  // (sin(2.4 t) + 1) / 2 × 0.6 of the width, t in seconds.
  static double segmento(double larghezza) { return 0.4 * larghezza; }
  static double scostamento(double larghezza, double secondi);
};

// `secondi` drives the sweep; with animations off the segment rests at t = 0.
void disegnaBarraAvanzamento(QPainter& p, const QRectF& r, std::optional<double> frazione,
                             Schema schema, double secondi);
// The sweep's clock in seconds (0 while animations are off).
double secondiAnimazione();

class BarraAvanzamento : public QWidget {
 public:
  explicit BarraAvanzamento(std::optional<double> frazione = std::nullopt,
                            QWidget* parent = nullptr);
  void setFrazione(std::optional<double> frazione);
  std::optional<double> frazione() const { return frazione_; }
  QSize sizeHint() const override { return {100, int(BarraMisure::altezza)}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  void aggiornaTimer();
  std::optional<double> frazione_;
  QTimer* timer_;
};

}  // namespace zafolvi::ui
