#include "ui/kit/Forma.h"

#include <algorithm>

namespace zafolvi::ui {

// Smooth corners: the curvature grows from zero where the straight edge ends
// to a peak on the diagonal, so the corner has no visible kink. Each corner is
// two cubic curves mirrored about the diagonal. In units of the radius R, the
// curve leaves the edge 1.5 R from the corner, passes through the diagonal
// point (0.27 R, 0.27 R) and has its tightest bend (0.75 R) there; the
// control points keep the curvature zero at the edge and continuous across
// the diagonal. When the shorter side leaves no room for the longer corner,
// the corner is a circular arc instead.
namespace {
constexpr qreal kEstensione = 1.5;
constexpr qreal kDiagonale = 0.27;
constexpr qreal kControllo = 0.952;  // 2·0.27 + 3√2·0.27² / 0.75

qreal raggioEffettivo(const Forma& f, const QRectF& r) {
  const qreal meta = std::min(r.width(), r.height()) / 2;
  if (f.tipo == Forma::Tipo::rettangolo) return std::clamp(f.raggio, qreal(0), meta);
  return meta;
}

bool angoliLisci(const Forma& f, const QRectF& r) {
  const qreal k = raggioEffettivo(f, r);
  return f.tipo == Forma::Tipo::rettangolo && k > 0 &&
         kEstensione * k <= std::min(r.width(), r.height()) / 2;
}

// One corner: `o` the corner point, `u` the unit vector along the edge the
// path arrives on (pointing towards the corner), `v` along the edge it leaves.
void angolo(QPainterPath& p, QPointF o, QPointF u, QPointF v, qreal k) {
  auto punto = [&](qreal a, qreal b) { return o - u * a + v * b; };
  // First half: from the arriving edge to the diagonal.
  p.cubicTo(punto(kControllo * k, 0), punto(2 * kDiagonale * k, 0),
            punto(kDiagonale * k, kDiagonale * k));
  p.cubicTo(punto(0, 2 * kDiagonale * k), punto(0, kControllo * k), punto(0, kEstensione * k));
}

QPainterPath rettangoloLiscio(const QRectF& r, qreal k) {
  const qreal e = kEstensione * k;
  QPainterPath p;
  p.moveTo(r.left() + e, r.top());
  p.lineTo(r.right() - e, r.top());
  angolo(p, r.topRight(), {1, 0}, {0, 1}, k);
  p.lineTo(r.right(), r.bottom() - e);
  angolo(p, r.bottomRight(), {0, 1}, {-1, 0}, k);
  p.lineTo(r.left() + e, r.bottom());
  angolo(p, r.bottomLeft(), {-1, 0}, {0, -1}, k);
  p.lineTo(r.left(), r.top() + e);
  angolo(p, r.topLeft(), {0, -1}, {1, 0}, k);
  p.closeSubpath();
  return p;
}
}  // namespace

QPainterPath Forma::percorso(const QRectF& r) const {
  QPainterPath path;
  if (r.width() <= 0 || r.height() <= 0) return path;
  const qreal k = raggioEffettivo(*this, r);
  if (tipo == Tipo::cerchio) {
    path.addEllipse(r.center(), k, k);
  } else if (angoliLisci(*this, r)) {
    path = rettangoloLiscio(r, k);
  } else if (k > 0) {
    path.addRoundedRect(r, k, k);
  } else {
    path.addRect(r);
  }
  return path;
}

QPainterPath Forma::percorsoRientrato(const QRectF& r, qreal d) const {
  Forma f = *this;
  if (tipo == Tipo::rettangolo) f.raggio = std::max(qreal(0), raggioEffettivo(*this, r) - d);
  return f.percorso(r.adjusted(d, d, -d, -d));
}

qreal Forma::estensioneAngolo(const QRectF& r) const {
  const qreal k = raggioEffettivo(*this, r);
  return angoliLisci(*this, r) ? kEstensione * k : k;
}

}  // namespace zafolvi::ui
