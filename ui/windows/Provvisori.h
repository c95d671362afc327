#pragma once
// Stand-ins for views that other parts of the application provide: each is a
// plain widget in the place of the real one, so swapping one in is one line.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

#include "ui/kit/Simboli.h"

namespace zafolvi::ui {

// A plain widget with a short faint label in the middle.
QWidget* segnaposto(const QString& testo, QWidget* padre = nullptr);

// A round 32 × 32 button with a symbol.
class PulsanteTondoProvvisorio : public QAbstractButton {
 public:
  explicit PulsanteTondoProvvisorio(Simbolo simbolo, QWidget* padre = nullptr);
  void impostaSimbolo(Simbolo s);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Simbolo simbolo_;
};

// A thin progress bar with a fraction 0…1.
class BarraProvvisoria : public QWidget {
 public:
  explicit BarraProvvisoria(QWidget* padre = nullptr);
  void impostaFrazione(double f);
  double frazione() const { return frazione_; }
  QSize sizeHint() const override { return {160, 9}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double frazione_ = 0;
};

// A row of segments over (value, label) items, one of them chosen.
class SegmentiProvvisori : public QWidget {
  Q_OBJECT

 public:
  explicit SegmentiProvvisori(const std::vector<std::pair<QString, QString>>& voci,
                              QWidget* padre = nullptr);
  void impostaValore(const QString& valore);
  QString valore() const;
  // Chooses an item as a click would.
  void scegli(const QString& valore);

 signals:
  void scelto(const QString& valore);

 private:
  QButtonGroup gruppo_;
  std::vector<QString> valori_;
};

// A pop-up choice over (value, text) items.
class MenuProvvisorio : public QComboBox {
  Q_OBJECT

 public:
  explicit MenuProvvisorio(const std::vector<std::pair<QVariant, QString>>& voci,
                           QWidget* padre = nullptr);
  // An absent value leaves the field empty.
  void impostaValore(const QVariant& valore);
  // Chooses an item as the person would.
  void scegli(const QVariant& valore);

 signals:
  void scelto(const QVariant& valore);
};

}  // namespace zafolvi::ui
