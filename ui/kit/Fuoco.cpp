#include "ui/kit/Fuoco.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace zafolvi::ui {

bool fuocoDaTastiera(const QWidget* w) {
  return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

namespace {
void anello(QPainter& p, const QRectF& r, qreal raggio, qreal scarto, Schema schema) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = Rilievo::arancio.in(schema);
  c.setAlphaF(0.85f);
  p.setPen(QPen(c, 2));
  p.setBrush(Qt::NoBrush);
  const QRectF a = r.adjusted(-scarto, -scarto, scarto, scarto);
  const qreal k = std::clamp(raggio + scarto, 0.0, std::min(a.width(), a.height()) / 2);
  p.drawRoundedRect(a, k, k);
  p.restore();
}
}  // namespace

void disegnaAnelloFuoco(QPainter& p, const QRectF& r, qreal raggio, Schema schema) {
  anello(p, r, raggio, 3, schema);
}

void disegnaAnelloFuocoInterno(QPainter& p, const QRectF& r, qreal raggio, Schema schema) {
  anello(p, r, raggio, -1, schema);
}

}  // namespace zafolvi::ui
