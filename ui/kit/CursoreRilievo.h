#pragma once
// The kit's slider: a sunken 9-high track, an orange fill up to a 22-wide
// knob. A press anywhere on it sets the value at the pointer at once and
// every move of the drag writes again; the arrow keys (one step, or a
// hundredth of the range without a step), Page Up/Down (ten) and Home/End
// move it when it has keyboard focus.
//
//   auto* c = new CursoreRilievo({[&] { return s.hdIncisivita; },
//                                 [&](double v) { s.hdIncisivita = v; save(s); }},
//                                0, 2, 0.05);
//
// The value is read back at every paint. The track keeps a margin around it
// for the knob's shadows (margine(); 0 inside a composite that paints them).
#include <QWidget>

#include "ui/kit/Legame.h"

namespace zafolvi::ui {

class CursoreRilievo : public QWidget, public Aggiornabile {
  Q_OBJECT
 public:
  CursoreRilievo(Legame<double> valore, double lo, double hi, double passo = 0,
                 QWidget* parent = nullptr);

  double valore() const { return valore_.valore(); }
  double lo() const { return lo_; }
  double hi() const { return hi_; }
  double passo() const { return passo_; }
  void impostaIntervallo(double lo, double hi, double passo = 0);
  void impostaLegame(Legame<double> valore);
  void aggiorna() override { update(); }

  void impostaMargine(int margine);
  int margine() const { return margine_; }
  // The control's own area (24 high, the width W of the mapping) in widget
  // coordinates.
  QRectF area() const;
  // Where a value puts the knob centre, in widget coordinates.
  qreal xManopola(double valore) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // After every write made through the control.
  void cambiato(double valore);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void scrivi(double v);
  void daPuntatore(qreal x);

  Legame<double> valore_;
  double lo_, hi_, passo_;
  int margine_ = 5;
  bool trascina_ = false;
};

}  // namespace zafolvi::ui
