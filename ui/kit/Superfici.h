#pragma once
// Raised and sunken relief surfaces painted with QPainter. A raised surface
// casts its shadows beyond the shape's rectangle by at most
// margineOmbra(forte): whoever paints one keeps that much room around it
// (composites paint their children's surfaces in one widget; a free-standing
// control reserves the margin inside its own rectangle).
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

#include "ui/kit/Forma.h"
#include "ui/kit/Rilievo.h"

class QPainter;
class QVBoxLayout;

namespace zafolvi::ui {

// How far the shadows of a raised surface reach outside its rectangle
// (8.25 points, 16.5 when forte): offset plus 1.5 shadow radii.
qreal margineOmbra(bool forte = false);

// Raised: fill `fondo`, dark shadow to the bottom right and light shadow to
// the top left (radius 3.5 / offset 3; 7 / 6 when forte), 1-pt inner border.
void inRilievo(QPainter& p, const QRectF& r, Forma forma, Schema schema, bool forte = false,
               const ColoreRilievo& fondo = Rilievo::sfondo);
void inRilievo(QPainter& p, const QRectF& r, Forma forma, Schema schema, bool forte,
               const QColor& fondo);

// Sunken: fill, a dark band inside the top-left edges, a light one inside the
// bottom-right edges, 1-pt inner border.
struct ColoriIncavo {
  QColor fondo, ombra, luce, bordo;
  static ColoriIncavo standard(Schema s);
};
void incavato(QPainter& p, const QRectF& r, Forma forma, const ColoriIncavo& colori);
void incavato(QPainter& p, const QRectF& r, Forma forma, Schema schema);

// Every surface is rendered once per shape, size class, colours and device
// pixel ratio into a cached image (the straight middle of a long side is
// stretched, so a resized window renders nothing new) and blitted at whole
// device pixels: edges stay crisp at any ratio. Painters that rotate or shear
// get the same image drawn through their transform.
//
// The shadow cache: entries and bytes, for the benchmark and tests.
struct StatoCacheOmbre {
  std::size_t voci = 0;
  std::size_t byte = 0;
};
StatoCacheOmbre statoCacheOmbre();
void svuotaCacheOmbre();

// The raised box that groups controls: rounded rectangle of radius 16,
// strong relief, `padding` on every edge (plus room for its shadow).
class Riquadro : public QWidget {
 public:
  explicit Riquadro(qreal padding = 14, QWidget* parent = nullptr);
  QVBoxLayout* contenuto() const { return layout_; }
  qreal padding() const { return padding_; }
  // The box's own rectangle inside the widget, which keeps room for its
  // shadows on every side.
  QRectF superficie() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  qreal padding_;
  QVBoxLayout* layout_;
};

}  // namespace zafolvi::ui
