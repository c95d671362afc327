#pragma once
// The preview that opens beside a row's thumbnail while the pointer is over
// it: the thumbnail with its longer side at 240 points, or a small spinning
// indicator while there is none. Lives in the list's window, above the rest.
#include <QImage>
#include <QSizeF>
#include <QWidget>

class QTimer;

namespace zafolvi::ui {

// The picture's size in points: longer side 240, aspect kept.
QSizeF misuraAnteprima(QSize pixel);

class AnteprimaSopra : public QWidget {
 public:
  explicit AnteprimaSopra(QWidget* finestra);
  // Shows `immagine` (null: the indicator) beside `miniatura`, a rectangle in
  // the window's coordinates.
  void mostra(const QImage& immagine, const QRectF& miniatura);
  void nascondi();
  bool conImmagine() const { return !immagine_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  static constexpr double padding = 12, freccia = 7;
  QImage immagine_;
  QTimer* giro_;
  double angolo_ = 0;
};

}  // namespace zafolvi::ui
