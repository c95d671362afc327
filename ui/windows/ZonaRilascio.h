#pragma once
// The queue's drop zone: large, filling the list while the queue is empty, or
// small under the rows. A sunken rounded rectangle with a dashed border, in
// orange while files are dragged over the window.
#include <QRectF>

#include "ui/kit/Rilievo.h"

class QPainter;

namespace zafolvi::ui {

// The small zone's natural height.
double altezzaZonaPiccola();
void disegnaZonaRilascio(QPainter& p, const QRectF& r, bool grande, bool evidenziata,
                         Schema schema);

}  // namespace zafolvi::ui
