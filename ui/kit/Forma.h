#pragma once
// The outlines of the kit's surfaces: rounded rectangles with smooth corners,
// capsules and circles.
#include <QPainterPath>
#include <QRectF>

namespace zafolvi::ui {

struct Forma {
  enum class Tipo { rettangolo, capsula, cerchio };
  Tipo tipo = Tipo::rettangolo;
  qreal raggio = 0;  // corner radius of a rounded rectangle
  static Forma arrotondata(qreal raggio) { return {Tipo::rettangolo, raggio}; }
  static Forma capsula() { return {Tipo::capsula, 0}; }
  static Forma cerchio() { return {Tipo::cerchio, 0}; }
  // The outline in `r`. A circle is centred in `r` with the shorter side as
  // diameter; a corner radius is limited to half the shorter side.
  QPainterPath percorso(const QRectF& r) const;
  // The outline moved `d` inwards on every side (corner radii shrink by `d`),
  // the line on which a border of width 2d lying wholly inside is stroked.
  QPainterPath percorsoRientrato(const QRectF& r, qreal d) const;
  // How far from a corner along an edge the outline in `r` still bends.
  qreal estensioneAngolo(const QRectF& r) const;
  bool operator==(const Forma&) const = default;
};

}  // namespace zafolvi::ui
