#include "ui/kit/Superfici.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zafolvi::ui {

// First cut: plain offset shadows without blur. The blurred, cached painter
// replaces these bodies; the interface stays.

QPainterPath Forma::percorso(const QRectF& r) const {
  QPainterPath path;
  switch (tipo) {
    case Tipo::rettangolo:
      path.addRoundedRect(r, raggio, raggio);
      break;
    case Tipo::capsula: {
      const qreal k = std::min(r.width(), r.height()) / 2;
      path.addRoundedRect(r, k, k);
      break;
    }
    case Tipo::cerchio:
      path.addEllipse(r);
      break;
  }
  return path;
}

qreal margineOmbra(bool forte) { return forte ? 7 + 6 + 2 : 3.5 + 3 + 2; }

void inRilievo(QPainter& p, const QRectF& r, Forma forma, Schema schema, bool forte,
               const ColoreRilievo& fondo) {
  inRilievo(p, r, forma, schema, forte, fondo.in(schema));
}

void inRilievo(QPainter& p, const QRectF& r, Forma forma, Schema schema, bool forte,
               const QColor& fondo) {
  const qreal d = forte ? 6 : 3;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Rilievo::ombra.in(schema));
  p.drawPath(forma.percorso(r.translated(d / 2, d / 2)));
  p.setBrush(Rilievo::luce.in(schema));
  p.drawPath(forma.percorso(r.translated(-d / 2, -d / 2)));
  p.setBrush(fondo);
  p.drawPath(forma.percorso(r));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Rilievo::bordo.in(schema), 1));
  p.drawPath(forma.percorso(r.adjusted(0.5, 0.5, -0.5, -0.5)));
  p.restore();
}

ColoriIncavo ColoriIncavo::standard(Schema s) {
  return {Rilievo::sfondo.in(s), Rilievo::ombra.in(s), Rilievo::luce.in(s), Rilievo::bordo.in(s)};
}

void incavato(QPainter& p, const QRectF& r, Forma forma, const ColoriIncavo& c) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = forma.percorso(r);
  p.setPen(Qt::NoPen);
  p.setBrush(c.fondo);
  p.drawPath(path);
  p.setClipPath(path);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c.ombra, 3));
  p.drawPath(forma.percorso(r.translated(1.5, 1.5)));
  p.setPen(QPen(c.luce, 3));
  p.drawPath(forma.percorso(r.translated(-1.5, -1.5)));
  p.setClipping(false);
  p.setPen(QPen(c.bordo, 1));
  p.drawPath(forma.percorso(r.adjusted(0.5, 0.5, -0.5, -0.5)));
  p.restore();
}

void incavato(QPainter& p, const QRectF& r, Forma forma, Schema schema) {
  incavato(p, r, forma, ColoriIncavo::standard(schema));
}

StatoCacheOmbre statoCacheOmbre() { return {}; }
void svuotaCacheOmbre() {}

Riquadro::Riquadro(qreal padding, QWidget* parent)
    : QWidget(parent), padding_(padding), layout_(new QVBoxLayout(this)) {
  const int m = int(std::ceil(padding + margineOmbra(true)));
  layout_->setContentsMargins(m, m, m, m);
}

void Riquadro::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qreal m = margineOmbra(true);
  inRilievo(p, QRectF(rect()).adjusted(m, m, -m, -m), Forma::arrotondata(16), schemaDi(this), true);
}

}  // namespace zafolvi::ui
