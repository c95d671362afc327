/*
 * Draws a blurred disc as a soft shadow. ombraCerchio() converts the sizes to device pixels and
 * looks for a finished image in a cache shared by all callers; on a miss rendi() rasterises the
 * disc, blurs its coverage and tints it. The image is then drawn centred on the shifted circle.
 */
#include "ui/kit/OmbraCerchio.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <tuple>

#include "ui/kit/ImmagineSuperficie.h"
#include "ui/kit/Sfocatura.h"

namespace zafolvi::ui {

namespace {
// Coverage of a pixel by a disc, sampled 4 × 4.
float copertura(double x, double y, double cx, double cy, double r) {
  int dentro = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Samples sit at the centres of a 4 × 4 grid (0.125, 0.375, 0.625, 0.875), so coverage moves
      // in steps of 1/16, and 8 hits give 0.5.
      const double px = x + (i + 0.5) / 4 - cx, py = y + (j + 0.5) / 4 - cy;
      dentro += px * px + py * py <= r * r;
    }
  return float(dentro) / 16.f;
}

QImage rendi(double diametro, double sigma, QRgb colore) {
  const int portata = portataSfocatura(sigma);
  // The margin on both sides gives the blur room to fade: a diameter of 20 with a reach of 6 needs
  // 32 pixels.
  const int lato = int(std::ceil(diametro)) + 2 * portata;
  PianoCopertura piano(lato, lato);
  const double c = lato / 2.0;
  for (int y = 0; y < lato; ++y)
    for (int x = 0; x < lato; ++x) piano(x, y) = copertura(x, y, c, c, diametro / 2);
  const PianoCopertura sfocato = sfocaESposta(piano, sigma, 0, 0);
  QImage img(lato, lato, QImage::Format_ARGB32_Premultiplied);
  const float a = float(qAlpha(colore)) / 255.f;
  for (int y = 0; y < lato; ++y) {
    auto* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < lato; ++x) {
      const float k = std::clamp(sfocato(x, y), 0.f, 1.f) * a;
      // The format is premultiplied, so the colour channels are scaled by the same k as alpha.
      // Coverage 0.5 with alpha 128 gives k of about 0.25: a red of 120 is stored as 30, alpha as
      // 64.
      riga[x] = qRgba(int(qRed(colore) * k + 0.5f), int(qGreen(colore) * k + 0.5f),
                      int(qBlue(colore) * k + 0.5f), int(255 * k + 0.5f));
    }
  }
  return img;
}
}  // namespace

double portataOmbraCerchio(double raggio, QPointF scarto) {
  // The larger offset is added for all sides, so one number covers the shadow whichever way it is
  // shifted.
  return 3 * sigmaDaRaggio(raggio) + std::max(std::abs(scarto.x()), std::abs(scarto.y()));
}

void ombraCerchio(QPainter& p, const QRectF& cerchio, double raggio, QPointF scarto,
                  const QColor& colore) {
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const double diametro = std::min(cerchio.width(), cerchio.height()) * dpr;
  const double sigma = sigmaDaRaggio(raggio) * dpr;
  // Knobs come in two sizes and two schemes: the cache stays tiny.
  static QHash<QString, QImage> cache;
  // The key holds device pixels, so screens of different scale get separate images. The painter's
  // opacity isn't part of it, which lets fading shadows reuse one image.
  const QString chiave = QStringLiteral("%1/%2/%3").arg(diametro).arg(sigma).arg(colore.rgba());
  auto it = cache.find(chiave);
  if (it == cache.end()) {
    if (cache.size() > 64) cache.clear();
    it = cache.insert(chiave, rendi(diametro, sigma, colore.rgba()));
  }
  // A copy, so setting the ratio leaves the cached image as it was.
  QImage img = *it;
  img.setDevicePixelRatio(dpr);
  // Back to logical units: 40 pixels at a ratio of 2 cover 20.
  const QSizeF s = QSizeF(img.size()) / dpr;
  const QPointF centro = cerchio.center() + scarto;
  p.drawImage(QRectF(centro - QPointF(s.width() / 2, s.height() / 2), s), img);
}

}  // namespace zafolvi::ui
