#pragma once
// The soft shadow of a round knob: a disc as large as the knob, blurred with
// the given shadow radius, moved by an offset and tinted. The relief
// surfaces have their own shadows; knobs name theirs (2.5 at (1.5, 1.5) for
// the switch, 3 at (±2, ±2) for the slider).
#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace zafolvi::ui {

void ombraCerchio(QPainter& p, const QRectF& cerchio, double raggio, QPointF scarto,
                  const QColor& colore);
// How far such a shadow reaches beyond the knob.
double portataOmbraCerchio(double raggio, QPointF scarto);

}  // namespace zafolvi::ui
