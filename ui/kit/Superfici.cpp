#include "ui/kit/Superfici.h"

#include <QPaintDevice>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "ui/kit/CacheOmbre.h"
#include "ui/kit/ImmagineSuperficie.h"

namespace zafolvi::ui {

namespace {
int quarti(qreal v) { return int(std::lround(v * 4)); }

// Floor division by 4 that also holds for negative positions.
int pixelDi(int q) { return q >= 0 ? q / 4 : -((-q + 3) / 4); }

// One stretch of an axis: image pixels [da, da + n) drawn over `lungo` device
// pixels starting at `verso`.
struct Tratto {
  int da, n, verso, lungo;
};

// The pieces of one axis: the whole image, or its two ends with the middle
// pixel stretched by `extra` device pixels.
int tratti(Tratto* t, int lato, int centro, int extra, int origine) {
  if (extra <= 0) {
    t[0] = {0, lato, origine, lato};
    return 1;
  }
  t[0] = {0, centro, origine, centro};
  t[1] = {centro, 1, origine + centro, extra + 1};
  t[2] = {centro + 1, lato - centro - 1, origine + centro + 1 + extra, lato - centro - 1};
  return 3;
}

void disegna(QPainter& p, const QRectF& r, ChiaveSuperficie c, const Forma& forma) {
  if (!(r.width() > 0 && r.height() > 0)) return;
  c.tipo = forma.tipo;
  c.raggio = float(forma.raggio);
  // Logical to device pixels: the ratio of the device and any offset of a
  // redirected widget paint are part of it.
  const QTransform t = p.deviceTransform();
  auto& cache = CacheOmbre::condivisa();
  if (t.type() > QTransform::TxScale || t.m11() <= 0 || !qFuzzyCompare(t.m11(), t.m22())) {
    // Rotated, sheared or mirrored: the surface at the painter's scale, drawn
    // through its transform.
    const qreal s = std::sqrt(std::abs(t.determinant()));
    c.scala = float(s);
    c.larghezza = quarti(r.width() * s);
    c.altezza = quarti(r.height() * s);
    const QImage img = cache.immagine(c);
    const qreal m = margineImmagine(c) / s;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(r.x() - m, r.y() - m, img.width() / s, img.height() / s), img);
    p.restore();
    return;
  }
  const qreal s = t.m11();
  const QRectF d = t.mapRect(r);
  const int x0 = quarti(d.left()), y0 = quarti(d.top());
  const int x1 = quarti(d.right()), y1 = quarti(d.bottom());
  if (x1 <= x0 || y1 <= y0) return;
  c.scala = float(s);
  c.faseX = x0 - 4 * pixelDi(x0);
  c.faseY = y0 - 4 * pixelDi(y0);
  c.larghezza = x1 - x0;
  c.altezza = y1 - y0;
  // Long straight sides come from a shorter image whose middle is stretched.
  const int w = latoStirabile(c, true), h = latoStirabile(c, false);
  if (w > 0 && c.larghezza > w + 4) c.larghezza = w;
  if (h > 0 && c.altezza > h + 4) c.altezza = h;
  const QImage img = cache.immagine(c);
  const int m = margineImmagine(c);
  const int ox = pixelDi(x0) - m, oy = pixelDi(y0) - m;
  Tratto tx[3], ty[3];
  const int nx =
      tratti(tx, img.width(), m + (c.faseX + c.larghezza / 2) / 4, (x1 - x0 - c.larghezza) / 4, ox);
  const int ny =
      tratti(ty, img.height(), m + (c.faseY + c.altezza / 2) / 4, (y1 - y0 - c.altezza) / 4, oy);
  p.save();
  // Whole device pixels: the image is copied, never resampled.
  p.setWorldTransform(t.inverted() * p.worldTransform());
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      p.drawImage(QRect(tx[i].verso, ty[j].verso, tx[i].lungo, ty[j].lungo), img,
                  QRect(tx[i].da, ty[j].da, tx[i].n, ty[j].n));
  p.restore();
}
}  // namespace

qreal margineOmbra(bool forte) { return margineOmbraRilievo(forte); }

void inRilievo(QPainter& p, const QRectF& r, Forma forma, Schema schema, bool forte,
               const ColoreRilievo& fondo) {
  inRilievo(p, r, forma, schema, forte, fondo.in(schema));
}

void inRilievo(QPainter& p, const QRectF& r, Forma forma, Schema schema, bool forte,
               const QColor& fondo) {
  ChiaveSuperficie c;
  c.forte = forte;
  c.fondo = fondo.rgba();
  c.ombra = Rilievo::ombra.in(schema).rgba();
  c.luce = Rilievo::luce.in(schema).rgba();
  c.bordo = Rilievo::bordo.in(schema).rgba();
  disegna(p, r, c, forma);
}

ColoriIncavo ColoriIncavo::standard(Schema s) {
  return {Rilievo::sfondo.in(s), Rilievo::ombra.in(s), Rilievo::luce.in(s), Rilievo::bordo.in(s)};
}

void incavato(QPainter& p, const QRectF& r, Forma forma, const ColoriIncavo& colori) {
  ChiaveSuperficie c;
  c.incavata = true;
  c.fondo = colori.fondo.rgba();
  c.ombra = colori.ombra.rgba();
  c.luce = colori.luce.rgba();
  c.bordo = colori.bordo.rgba();
  disegna(p, r, c, forma);
}

void incavato(QPainter& p, const QRectF& r, Forma forma, Schema schema) {
  incavato(p, r, forma, ColoriIncavo::standard(schema));
}

StatoCacheOmbre statoCacheOmbre() {
  const auto& cache = CacheOmbre::condivisa();
  return {cache.voci(), cache.byte()};
}

void svuotaCacheOmbre() { CacheOmbre::condivisa().svuota(); }

namespace {
constexpr qreal kRaggioRiquadro = 16;
int margineRiquadro() { return int(std::ceil(margineOmbra(true))); }
}  // namespace

Riquadro::Riquadro(qreal padding, QWidget* parent)
    : QWidget(parent), padding_(padding), layout_(new QVBoxLayout(this)) {
  // The box takes the whole width offered; its content keeps the leading edge.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  const int m = int(std::ceil(padding + margineRiquadro()));
  layout_->setContentsMargins(m, m, m, m);
}

QRectF Riquadro::superficie() const {
  const int m = margineRiquadro();
  return QRectF(rect()).adjusted(m, m, -m, -m);
}

void Riquadro::paintEvent(QPaintEvent*) {
  QPainter p(this);
  inRilievo(p, superficie(), Forma::arrotondata(kRaggioRiquadro), schemaDi(this), true);
}

}  // namespace zafolvi::ui
