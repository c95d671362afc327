/*
 * Decides when a control shows its focus ring, and strokes it. prendeFuoco attaches one shared,
 * stateless filter that repaints a widget as focus arrives or leaves; the widget's paint code can
 * then ask fuocoDaTastiera and call one of the two ring functions, which differ only in their
 * offset.
 */
#include "ui/kit/Fuoco.h"

#include <QEvent>
#include <QPainter>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace zafolvi::ui {

bool fuocoDaTastiera(const QWidget* w) {
  if (w->property("zafolvi.fuoco").toBool()) return true;
  return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

namespace {
class RidisegnoAlFuoco : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
      static_cast<QWidget*>(o)->update();
    // Not consumed, so the widget still handles its own focus event.
    return false;
  }
};

void anello(QPainter& p, const QRectF& r, qreal raggio, qreal scarto, Schema schema) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = Rilievo::arancio.in(schema);
  c.setAlphaF(0.85f);
  p.setPen(QPen(c, 2));
  p.setBrush(Qt::NoBrush);
  const QRectF a = r.adjusted(-scarto, -scarto, scarto, scarto);
  // Radius 0 with scarto -1 would give -1, so it is raised to 0.
  const qreal k = std::clamp(raggio + scarto, 0.0, std::min(a.width(), a.height()) / 2);
  p.drawRoundedRect(a, k, k);
  p.restore();
}
}  // namespace

void prendeFuoco(QWidget* w) {
  static RidisegnoAlFuoco* filtro = new RidisegnoAlFuoco;  // shared, lives with the process
  w->setFocusPolicy(Qt::StrongFocus);
  w->installEventFilter(filtro);
}

void disegnaAnelloFuoco(QPainter& p, const QRectF& r, qreal raggio, Schema schema) {
  anello(p, r, raggio, 3, schema);
}

void disegnaAnelloFuocoInterno(QPainter& p, const QRectF& r, qreal raggio, Schema schema) {
  anello(p, r, raggio, -1, schema);
}

}  // namespace zafolvi::ui
