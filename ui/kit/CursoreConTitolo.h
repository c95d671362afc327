#pragma once
// A slider row: the title (wrapping) and the caller's value text on one line,
// the slider 4 below. The value text is asked for at every paint, formatted
// by the caller:
//
//   auto* r = new CursoreConTitolo(L("Incisività"),
//       [&] { return QString::number(s.hdIncisivita, 'f', 2); },
//       {[&] { return s.hdIncisivita; }, [&](double v) { s.hdIncisivita = v; }}, 0, 2, 0.05);
//
// Title and track share the slider's side margin, so they line up.
#include <QWidget>
#include <functional>

#include "ui/kit/CursoreRilievo.h"

namespace zafolvi::ui {

class CursoreConTitolo : public QWidget, public Aggiornabile {
  Q_OBJECT
 public:
  CursoreConTitolo(const QString& titolo, std::function<QString()> testoValore,
                   Legame<double> valore, double lo, double hi, double passo = 0,
                   QWidget* parent = nullptr);

  QString titolo() const { return titolo_; }
  void impostaTitolo(const QString& titolo);
  QString testoValore() const { return testoValore_ ? testoValore_() : QString(); }
  CursoreRilievo* cursore() const { return cursore_; }
  void aggiorna() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 signals:
  void cambiato(double valore);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* e) override;

 private:
  struct Riga {
    QRectF titolo, valore;
    qreal altezza;
  };
  Riga riga(int larghezza) const;

  QString titolo_;
  std::function<QString()> testoValore_;
  CursoreRilievo* cursore_;
};

}  // namespace zafolvi::ui
