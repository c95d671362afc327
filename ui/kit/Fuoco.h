#pragma once
// The keyboard-focus ring the kit's controls share: an accent outline drawn
// along the control's shape while focus came from the keyboard (a
// mouse click gives focus without showing the ring, as Linux desktops do).
#include <QPainterPath>

#include "ui/kit/Rilievo.h"

class QPainter;
class QWidget;

namespace zafolvi::ui {

// Also true while the widget's property "zafolvi.fuoco" is set: the gallery
// and the goldens show the ring without an active window.
bool fuocoDaTastiera(const QWidget* w);
// Makes w take the focus by Tab and by click, and repaint when it comes and goes.
void prendeFuoco(QWidget* w);
// A 2-px ring 2 px outside the shape (raised controls, in their shadow margin).
void disegnaAnelloFuoco(QPainter& p, const QRectF& r, qreal raggio, Schema schema);
// A 2-px ring along the inside of the edge (sunken fields, which keep no margin).
void disegnaAnelloFuocoInterno(QPainter& p, const QRectF& r, qreal raggio, Schema schema);

}  // namespace zafolvi::ui
