#pragma once
// The note at the top of the side panel: a symbol and a wrapped text on the
// palette's note colour, telling which files the settings below apply to.
#include <QString>
#include <QWidget>

#include "ui/kit/Simboli.h"

namespace zafolvi::ui {

class NotaPannello : public QWidget {
 public:
  explicit NotaPannello(QWidget* parent = nullptr);

  void imposta(Simbolo simbolo, const QString& testo);
  const QString& testo() const { return testo_; }
  Simbolo simbolo() const { return simbolo_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, heightForWidth(200)}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRect rettangoloTesto(int larghezza) const;

  Simbolo simbolo_ = Simbolo::infoCerchio;
  QString testo_;
};

}  // namespace zafolvi::ui
