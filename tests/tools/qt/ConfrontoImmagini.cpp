/*
 * Compares painted images with stored PNG goldens and produces the images to compare. Painting
 * happens at a chosen device pixel ratio, either through a drawing function or by rendering a
 * widget. The check strips the ratio from the image and then either writes it as the new golden or
 * loads the golden and counts the pixels that differ. The comparison returns plain figures, and
 * the test expectations are raised only in the golden check.
 */
#include "tests/tools/qt/ConfrontoImmagini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "tests/tools/qt/Golden.h"

namespace zafolvi::test {

EsitoConfronto confronta(const QImage& a, const QImage& b, int tolleranza) {
  EsitoConfronto e;
  // The counters stay at 0 here, which would pass any budget, so a caller must look at
  // stessaMisura before trusting diversi.
  if (a.size() != b.size()) return e;
  e.stessaMisura = true;
  // Both sides are brought to the same unpremultiplied 32-bit layout, so a scan line can be read
  // as QRgb whatever format the image came in.
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  for (int r = 0; r < x.height(); ++r) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
    for (int c = 0; c < x.width(); ++c) {
      // A pixel counts once, by its worst channel: with tolerance 2, differences of 3, 0, 1 and 0
      // give d = 3 and one differing pixel, while a largest difference of 2 is still accepted.
      const int d =
          std::max({std::abs(qRed(p[c]) - qRed(q[c])), std::abs(qGreen(p[c]) - qGreen(q[c])),
                    std::abs(qBlue(p[c]) - qBlue(q[c])), std::abs(qAlpha(p[c]) - qAlpha(q[c]))});
      e.scartoMassimo = std::max(e.scartoMassimo, d);
      if (d > tolleranza) ++e.diversi;
    }
  }
  return e;
}

void verificaGolden(const QImage& img, const QString& nome, int tolleranza, int budget) {
  const QString file = QString(ZAFOLVI_GOLDEN_DIR) + "/" + nome + ".png";
  // Goldens are kept without their ratio so the files stay plain pixels.
  QImage salvata = img.convertToFormat(QImage::Format_ARGB32);
  salvata.setDevicePixelRatio(1);
  if (riscriviGolden()) {
    QDir().mkpath(ZAFOLVI_GOLDEN_DIR);
    ASSERT_TRUE(salvata.save(file)) << file.toStdString();
    return;
  }
  const QImage attesa(file);
  // ASSERT returns from this function only, so the calling test goes on after a missing golden.
  ASSERT_FALSE(attesa.isNull()) << "missing golden " << file.toStdString()
                                << " (scripts/goldens writes it)";
  const EsitoConfronto e = confronta(salvata, attesa, tolleranza);
  const bool buona = e.stessaMisura && e.diversi <= budget;
  // The painted image is saved before the expectations below, so it is on disk when they report
  // the mismatch.
  if (!buona) {
    salvata.save(cartellaGoldenFalliti() + "/" + nome + ".png");
  }
  EXPECT_TRUE(e.stessaMisura) << nome.toStdString() << ": " << img.width() << "×" << img.height()
                              << " against " << attesa.width() << "×" << attesa.height();
  EXPECT_LE(e.diversi, budget) << nome.toStdString() << ": largest channel difference "
                               << e.scartoMassimo;
}

QImage dipinta(int w, int h, qreal rapporto, QColor fondo,
               const std::function<void(QPainter&)>& disegno) {
  // 100 × 50 at ratio 2 allocates 200 × 100 pixels, and the painter still draws in the 100 × 50
  // logical coordinates.
  QImage img(QSize(w, h) * rapporto, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(rapporto);
  img.fill(fondo);
  QPainter p(&img);
  disegno(p);
  return img;
}

QImage resa(QWidget& w, qreal rapporto) {
  QImage img(w.size() * rapporto, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(rapporto);
  img.fill(w.palette().window().color());
  w.render(&img);
  return img;
}

}  // namespace zafolvi::test
