#pragma once
// A row editing one optional adjustment (off / auto / on with a value): the
// title, the value with two decimals (only when on) and the three-way
// choice; when on, a slider over `lo…hi` below. Choosing a mode keeps the
// value, so back on the slider shows where it was.
//
//   new RegolazioneFacoltativa(L("Nitidezza"),
//       {[&] { return s.sharpness; }, [&](Regolazione r) { s.sharpness = r; }}, 0, 1);
//
// Reads its binding at every paint; aggiorna() also shows or hides the
// slider after the mode changed elsewhere.
#include <QWidget>

#include "core/Regolazione.h"
#include "ui/kit/CursoreRilievo.h"
#include "ui/kit/Legame.h"
#include "ui/kit/SegmentiRilievo.h"

namespace zafolvi::ui {

class RegolazioneFacoltativa : public QWidget, public Aggiornabile {
  Q_OBJECT
 public:
  RegolazioneFacoltativa(const QString& titolo, Legame<Regolazione> valore, double lo, double hi,
                         QWidget* parent = nullptr);

  SegmentiRilievo<Regolazione::Modo>* segmenti() const { return segmenti_; }
  CursoreRilievo* cursore() const { return cursore_; }
  // The value text shown now (empty unless on).
  QString testoValore() const;
  void aggiorna() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 signals:
  void cambiato();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  struct Disposizione {
    QRectF titolo, valore, segmenti;
    qreal altezzaRiga;
    QRect cursore;
  };
  Disposizione disponi(int larghezza) const;
  bool acceso() const;

  QString titolo_;
  Legame<Regolazione> valore_;
  SegmentiRilievo<Regolazione::Modo>* segmenti_;
  CursoreRilievo* cursore_;
};

}  // namespace zafolvi::ui
