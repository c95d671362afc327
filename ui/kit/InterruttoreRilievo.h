#pragma once
// The kit's on/off switch: a 46 × 26 track with a sliding knob, followed by
// its label (wrapping onto further lines). The whole row takes the click;
// Space flips it when it has keyboard focus. The value lives with the caller:
//
//   auto* s = new InterruttoreRilievo(L("Controlla automaticamente"),
//       {[&] { return store.bool_("x"); }, [&](bool v) { store.set("x", v); }});
//
// A disabled switch (itself or through a container) is drawn at opacity 0.55
// and ignores input. The track keeps 4 around it for the focus ring.
#include <QWidget>

#include "ui/kit/Legame.h"

namespace zafolvi::ui {

class InterruttoreRilievo : public QWidget, public Aggiornabile {
  Q_OBJECT
 public:
  InterruttoreRilievo(const QString& etichetta, Legame<bool> valore, QWidget* parent = nullptr);

  QString etichetta() const { return etichetta_; }
  void impostaEtichetta(const QString& etichetta);
  void impostaLegame(Legame<bool> valore);
  bool valore() const { return valore_.valore(); }
  // Re-reads the value; a change starts the knob's slide.
  void aggiorna() override;

  // The switch's track within the row.
  QRectF binario() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 signals:
  // After every flip made through the control (already written).
  void cambiato(bool valore);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void inverti();
  QRectF rettangoloEtichetta(int larghezza) const;

  QString etichetta_;
  Legame<bool> valore_;
  // What is drawn: the last value seen and when its slide started.
  bool mostrato_ = false;
  double inizioAnimazione_ = -1e18;
  bool premuto_ = false;
};

}  // namespace zafolvi::ui
