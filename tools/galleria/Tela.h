#pragma once
// Building blocks of the gallery's pages: a fixed-size canvas painted by a
// function, and a sheet that lays samples out in captioned rows.
#include <QWidget>
#include <functional>

#include "ui/kit/Rilievo.h"

class QVBoxLayout;
class QHBoxLayout;

namespace zafolvi::galleria {

// A canvas of a fixed size; `pittura` paints it in the window's scheme.
class Tela : public QWidget {
 public:
  using Pittura = std::function<void(QPainter&, ui::Schema)>;
  Tela(QSize dimensione, Pittura pittura, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Pittura pittura_;
};

// A page: a title, then rows of samples, each row with a caption.
class Foglio : public QWidget {
 public:
  explicit Foglio(const QString& titolo, QWidget* parent = nullptr);
  // A new row of samples under a caption; returns the row's layout.
  QHBoxLayout* riga(const QString& didascalia);

 private:
  QVBoxLayout* colonna_;
};

}  // namespace zafolvi::galleria
