/*
 * Paints raised and sunken surfaces into images and checks the pixels: where shadows fall, how
 * crisp the borders are, and whether long shapes built by stretching equal those rendered whole.
 * Tests sample device pixels, so logical coordinates are multiplied by the ratio first. Rendered
 * images live in a shared cache, which the resizing test empties before counting its entries; the
 * eviction rules are tried on separate CacheOmbre objects with small limits. The last test covers
 * the panel widget that reserves room for its own shadow.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/CacheOmbre.h"
#include "ui/kit/ImmagineSuperficie.h"
#include "ui/kit/Superfici.h"

using namespace zafolvi;
using namespace zafolvi::ui;

namespace {

const char* nome(Schema s) { return s == Schema::scuro ? "scuro" : "chiaro"; }

// Largest channel difference between two colours.
int scarto(QColor a, QColor b) {
  // Alpha is left out of the comparison, so 0 means the same red, green and blue.
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                   std::abs(a.blue() - b.blue())});
}

// A plain sum from 0 to 765: a threshold of 3 equals one level in each channel.
int luminosita(QColor c) { return c.red() + c.green() + c.blue(); }

struct Campione {
  Forma forma;
  bool forte;
};

const Campione campioni[] = {{Forma::arrotondata(11), false},
                             {Forma::capsula(), false},
                             {Forma::cerchio(), false},
                             {Forma::arrotondata(16), true},
                             {Forma::capsula(), true}};

TEST(Superfici, ShadowMarginIsOffsetPlusOneAndAHalfRadii) {
  EXPECT_DOUBLE_EQ(margineOmbra(), 3 + 1.5 * 3.5);
  EXPECT_DOUBLE_EQ(margineOmbra(true), 6 + 1.5 * 7);
}

TEST(Superfici, RaisedShadowsAreWholeWithinTheMarginAndLitFromTheTopLeft) {
  // Whoever keeps margineOmbra around a raised surface shows all of its
  // shadows: beyond it every pixel is the background; inside it the light
  // falls to the top left and the shade to the bottom right.
  for (Schema s : {Schema::chiaro, Schema::scuro})
    for (qreal rapporto : {1.0, 1.5, 2.0})
      for (const auto& c : campioni) {
        SCOPED_TRACE(::testing::Message() << nome(s) << " ratio " << rapporto << " shape "
                                          << int(c.forma.tipo) << " forte " << c.forte);
        const QColor fondo = Rilievo::sfondo.in(s);
        // The circle gets a square. With the strong margin the shadows may reach 156.5 of 180 and
        // 106.5 of 130, so background is left outside to examine.
        const QRectF r(40, 40, c.forma.tipo == Forma::Tipo::cerchio ? 50 : 100, 50);
        const QImage img = test::dipinta(
            180, 130, rapporto, fondo, [&](QPainter& p) { inRilievo(p, r, c.forma, s, c.forte); });
        const QRectF limite = r.adjusted(-margineOmbra(c.forte), -margineOmbra(c.forte),
                                         margineOmbra(c.forte), margineOmbra(c.forte));
        int fuori = 0;
        for (int y = 0; y < img.height(); ++y)
          for (int x = 0; x < img.width(); ++x) {
            // A device pixel is judged by its centre in logical units: at ratio 1.5 pixel 0 has
            // its centre at 0.5 / 1.5 = 0.33.
            const QPointF centro((x + 0.5) / rapporto, (y + 0.5) / rapporto);
            if (!limite.contains(centro) && scarto(img.pixelColor(x, y), fondo) > 0) ++fuori;
          }
        EXPECT_EQ(fuori, 0) << "shadow pixels beyond the margin";
        // The shadow's offset. Samples are taken half of it outside the edge, 1.5 or 3 points,
        // well within the margin.
        const qreal d = c.forte ? 6 : 3;
        // Outside the middle of the top and left edges: lighter; outside the
        // bottom and right edges: darker.
        const auto a = [&](qreal x, qreal y) {
          return img.pixelColor(int(x * rapporto), int(y * rapporto));
        };
        const QPointF centro = r.center();
        for (QColor luce : {a(centro.x(), r.top() - d / 2), a(r.left() - d / 2, centro.y())})
          EXPECT_GT(luminosita(luce), luminosita(fondo) + 3);
        for (QColor ombra : {a(centro.x(), r.bottom() + d / 2), a(r.right() + d / 2, centro.y())})
          EXPECT_LT(luminosita(ombra), luminosita(fondo) - 3);
        // A raised surface is filled with the background colour itself; its border and shadows set
        // it apart.
        EXPECT_EQ(a(centro.x(), centro.y()), fondo);
      }
}

TEST(Superfici, ShadowGradientHasNoBands) {
  // From the far end of the light shadow to the surface's top edge the
  // colour rises steadily, in steps of a level or two: no flat runs followed
  // by jumps. One level back is the rounding of 8-bit channels.
  for (Schema s : {Schema::chiaro, Schema::scuro})
    for (qreal rapporto : {1.0, 2.0}) {
      SCOPED_TRACE(::testing::Message() << nome(s) << " ratio " << rapporto);
      const QRectF r(40, 40, 160, 60);
      const QImage img = test::dipinta(240, 140, rapporto, Rilievo::sfondo.in(s), [&](QPainter& p) {
        inRilievo(p, r, Forma::arrotondata(16), s, true);
      });
      const int x = int(r.center().x() * rapporto);
      // At ratio 1 this runs from int(23.5) = 23 to 39, the last row above the surface. The loop
      // stops before a because it reads y + 1, which would otherwise touch the border.
      const int da = int((r.top() - margineOmbra(true)) * rapporto),
                a = int(r.top() * rapporto) - 1;
      int salto = 0;
      for (int y = da; y < a; ++y) {
        const int l0 = img.pixelColor(x, y).red(), l1 = img.pixelColor(x, y + 1).red();
        EXPECT_GE(l1, l0 - 1) << "y " << y;
        salto = std::max(salto, l1 - l0);
      }
      // At ratio 2 the same fade spreads over twice as many pixels, so the permitted step is
      // halved.
      EXPECT_LE(salto, rapporto == 1 ? 4 : 2);
    }
}

TEST(Superfici, EdgesStayCrispAtRatiosOneAndTwo) {
  // The 1-pt border covers whole device pixels and the fill starts right
  // after it: nothing of the shadow's softness reaches the outline.
  for (Schema s : {Schema::chiaro, Schema::scuro})
    for (int rapporto : {1, 2})
      for (bool incavo : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << nome(s) << " ratio " << rapporto << " sunken " << incavo);
        const QRectF r(30, 30, 120, 40);
        const QImage img =
            test::dipinta(180, 100, rapporto, Rilievo::sfondo.in(s), [&](QPainter& p) {
              if (incavo)
                incavato(p, r, Forma::arrotondata(11), s);
              else
                inRilievo(p, r, Forma::arrotondata(11), s);
            });
        // The centre of r, (90, 50): samples along its axes meet the straight edges, far from the
        // rounded corners.
        const int x = 90 * rapporto, y = 50 * rapporto;
        // The border is as many device pixels thick as the ratio; at 2 the top one is rows 60 and
        // 61 and the bottom one 139 and 138.
        for (int k = 0; k < rapporto; ++k) {
          EXPECT_LE(scarto(img.pixelColor(x, 30 * rapporto + k), Rilievo::bordo.in(s)), 1);
          EXPECT_LE(scarto(img.pixelColor(30 * rapporto + k, y), Rilievo::bordo.in(s)), 1);
          EXPECT_LE(scarto(img.pixelColor(x, 70 * rapporto - 1 - k), Rilievo::bordo.in(s)), 1);
        }
        // A sunken surface has its shadow just inside the border, so exact background can be asked
        // of the raised one alone.
        if (!incavo) {
          EXPECT_EQ(img.pixelColor(x, 31 * rapporto), Rilievo::sfondo.in(s));
          EXPECT_EQ(img.pixelColor(31 * rapporto, y), Rilievo::sfondo.in(s));
        }
      }
}

TEST(Superfici, SunkenBandsLieInsideTheShape) {
  for (Schema s : {Schema::chiaro, Schema::scuro})
    for (int rapporto : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << nome(s) << " ratio " << rapporto);
      const QColor fondo = Rilievo::sfondo.in(s);
      // Integer edges make the inside a whole number of device pixels, 60…299 by 60…139 at ratio
      // 2, so the outside can be compared without tolerance.
      const QRect r(30, 30, 120, 40);
      const QImage img = test::dipinta(180, 100, rapporto, fondo, [&](QPainter& p) {
        incavato(p, r, Forma::arrotondata(11), s);
      });
      int fuori = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (!QRect(r.topLeft() * rapporto, r.size() * rapporto).contains(x, y) &&
              img.pixelColor(x, y) != fondo)
            ++fuori;
      EXPECT_EQ(fuori, 0);
      // The samples below sit symmetrically at ratio 1: pixel 32 begins 2 points inside the edges
      // at 30, and pixels 67 and 147 end 2 points before those at 70 and 150.
      const auto a = [&](int x, int y) { return img.pixelColor(x * rapporto, y * rapporto); };
      // Dark inside the top and left edges, light inside the bottom and right.
      EXPECT_LT(luminosita(a(90, 32)), luminosita(fondo) - 6);
      EXPECT_LT(luminosita(a(32, 50)), luminosita(fondo) - 6);
      EXPECT_GT(luminosita(a(90, 67)), luminosita(fondo) + 6);
      EXPECT_GT(luminosita(a(147, 50)), luminosita(fondo) + 6);
      EXPECT_LE(scarto(a(90, 50), fondo), 1);
    }
}

TEST(Superfici, StretchedLongSidesMatchTheWholeShape) {
  // Long shapes come from a short image with its middle stretched; the
  // result must be the shape rendered whole.
  struct Caso {
    Forma forma;
    bool incavo, forte;
    QRectF r;
  };
  // Wide, tall and large shapes, a capsule just 9 high, and a rectangle whose edges fall between
  // pixels.
  const Caso casi[] = {{Forma::capsula(), false, false, {20, 20, 420, 32}},
                       {Forma::arrotondata(16), false, true, {30, 30, 320, 220}},
                       {Forma::arrotondata(11), true, false, {20, 20, 300, 34}},
                       {Forma::capsula(), true, false, {20, 20, 200, 9}},
                       {Forma::capsula(), false, false, {20, 20, 32, 200}},
                       {Forma::arrotondata(6), false, false, {20.5, 20.25, 260.75, 150.5}}};
  for (const auto& c : casi)
    for (int rapporto : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "shape " << int(c.forma.tipo) << " size " << c.r.width()
                                        << "×" << c.r.height() << " ratio " << rapporto);
      const Schema s = Schema::chiaro;
      const QColor fondo = Rilievo::sfondo.in(s);
      const int w = int(c.r.right()) + 30, h = int(c.r.bottom()) + 30;
      const QImage stirata = test::dipinta(w, h, rapporto, fondo, [&](QPainter& p) {
        if (c.incavo)
          incavato(p, c.r, c.forma, s);
        else
          inRilievo(p, c.r, c.forma, s, c.forte);
      });
      // Filled in by hand to describe the same surface; it must agree with what the painting
      // functions use, or the images would differ for a reason other than stretching.
      ChiaveSuperficie k;
      k.tipo = c.forma.tipo;
      k.raggio = float(c.forma.raggio);
      k.incavata = c.incavo;
      k.forte = c.forte;
      k.fondo = fondo.rgba();
      k.ombra = Rilievo::ombra.in(s).rgba();
      k.luce = Rilievo::luce.in(s).rgba();
      k.bordo = Rilievo::bordo.in(s).rgba();
      k.scala = float(rapporto);
      // Positions are in quarters of a device pixel: 20.25 at ratio 1 becomes 81, whole pixel 20
      // and phase 1; at ratio 2 it becomes 162, pixel 40 and phase 2.
      const int x0 = int(std::lround(c.r.left() * rapporto * 4));
      const int y0 = int(std::lround(c.r.top() * rapporto * 4));
      k.faseX = x0 % 4;
      k.faseY = y0 % 4;
      // The size is the distance between rounded edges, so that the far edge lands on its own
      // nearest quarter.
      k.larghezza = int(std::lround(c.r.right() * rapporto * 4)) - x0;
      k.altezza = int(std::lround(c.r.bottom() * rapporto * 4)) - y0;
      // A side must exceed the stretchable length by more than a device pixel, 4 quarters;
      // otherwise the test would compare two whole renderings and prove nothing about stretching.
      ASSERT_TRUE(k.larghezza > latoStirabile(k, true) + 4 ||
                  k.altezza > latoStirabile(k, false) + 4)
          << "the case does not stretch";
      const QImage intera = rendiSuperficie(k);
      QImage attesa(stirata.size(), QImage::Format_ARGB32_Premultiplied);
      attesa.fill(fondo);
      QPainter p(&attesa);
      // The rendered image surrounds the surface with m pixels, so they are subtracted to put the
      // surface at its whole pixel. The division drops the phase, which the key has already given
      // to the rendering.
      const int m = margineImmagine(k);
      p.drawImage(x0 / 4 - m, y0 / 4 - m, intera);
      p.end();
      const auto e = test::confronta(stirata, attesa, 1);
      EXPECT_EQ(e.diversi, 0) << "largest difference " << e.scartoMassimo;
    }
}

TEST(Superfici, ResizingALongShapeRendersNothingNew) {
  // Earlier tests may have left entries in the shared cache.
  svuotaCacheOmbre();
  const auto disegna = [](qreal w, qreal h, qreal rapporto) {
    test::dipinta(int(w) + 40, int(h) + 40, rapporto, Qt::gray, [&](QPainter& p) {
      inRilievo(p, QRectF(20, 20, w, h), Forma::arrotondata(16), Schema::scuro, true);
    });
  };
  disegna(300, 200, 1);
  const auto dopoUna = statoCacheOmbre();
  EXPECT_EQ(dopoUna.voci, 1u);
  // These sizes differ just in their stretched middle and share one image, so 464 drawings add no
  // entry. All start at the whole position 20, which keeps the phase equal too.
  for (int w = 301; w < 500; w += 7)
    for (int h = 200; h < 400; h += 13) disegna(w, h, 1);
  EXPECT_EQ(statoCacheOmbre().voci, 1u);
  // The scale belongs to the key, so ratio 2 needs its own image.
  disegna(300, 200, 2);
  EXPECT_EQ(statoCacheOmbre().voci, 2u);
  svuotaCacheOmbre();
  EXPECT_EQ(statoCacheOmbre().voci, 0u);
  EXPECT_EQ(statoCacheOmbre().byte, 0u);
}

TEST(Superfici, CacheKeepsTheMostRecentlyUsedWithinItsLimits) {
  ChiaveSuperficie base;
  base.fondo = 0xFF808080;
  base.larghezza = base.altezza = 4 * 20;
  auto chiave = [&](int i) {
    ChiaveSuperficie k = base;
    // Distinct radii give distinct keys while the images keep one size in bytes, which the byte
    // totals below rely on.
    k.raggio = float(i);
    return k;
  };
  const std::size_t byteUna = std::size_t(rendiSuperficie(chiave(1)).sizeInBytes());
  {
    // A byte budget of 2^30 leaves the entry count as the limit under test.
    CacheOmbre cache(3, std::size_t(1) << 30);
    for (int i = 1; i <= 3; ++i) cache.immagine(chiave(i));
    cache.immagine(chiave(1));  // 1 is now the most recent, 2 the oldest
    cache.immagine(chiave(4));
    EXPECT_EQ(cache.voci(), 3u);
    EXPECT_TRUE(cache.contiene(chiave(1)));
    EXPECT_FALSE(cache.contiene(chiave(2)));
    EXPECT_TRUE(cache.contiene(chiave(3)));
    EXPECT_TRUE(cache.contiene(chiave(4)));
    EXPECT_EQ(cache.byte(), 3 * byteUna);
  }
  {
    // Here the byte budget binds: the third image does not fit beside the other two, so the oldest
    // is dropped.
    CacheOmbre cache(100, 2 * byteUna);
    for (int i = 1; i <= 3; ++i) cache.immagine(chiave(i));
    EXPECT_EQ(cache.voci(), 2u);
    EXPECT_FALSE(cache.contiene(chiave(1)));
    EXPECT_LE(cache.byte(), 2 * byteUna);
  }
  {
    // One image larger than the whole budget is still drawn and kept alone.
    CacheOmbre cache(100, byteUna / 2);
    EXPECT_FALSE(cache.immagine(chiave(1)).isNull());
    EXPECT_EQ(cache.voci(), 1u);
  }
}

TEST(Superfici, RotatedPainterDrawsTheSurfaceThroughItsTransform) {
  const QImage img = test::dipinta(120, 120, 1, Qt::black, [](QPainter& p) {
    // With the origin moved here and the rectangle centred on it, (60, 60) is the shape's centre
    // whatever the angle, while (5, 5) is about 78 away, beyond both shape and shadow.
    p.translate(60, 60);
    p.rotate(30);
    inRilievo(p, QRectF(-30, -15, 60, 30), Forma::capsula(), Schema::chiaro);
  });
  EXPECT_LE(scarto(img.pixelColor(60, 60), Rilievo::sfondo.in(Schema::chiaro)), 1);
  EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::black));
}

TEST(Riquadro, PaddingAndRoomForItsShadow) {
  // Rounded up from 16.5 to 17 because QMargins holds integers: a padding of 14 gives margins of
  // 31.
  const int ombra = int(std::ceil(margineOmbra(true)));
  for (qreal padding : {14.0, 24.0}) {
    SCOPED_TRACE(padding);
    Riquadro r(padding);
    EXPECT_EQ(r.padding(), padding);
    const QMargins m = r.contenuto()->contentsMargins();
    EXPECT_EQ(m, QMargins(int(padding) + ombra, int(padding) + ombra, int(padding) + ombra,
                          int(padding) + ombra));
    r.resize(300, 120);
    // The surface loses 17 on each side and measures 266 × 86.
    EXPECT_EQ(r.superficie(), QRectF(ombra, ombra, 300 - 2 * ombra, 120 - 2 * ombra));
  }
  EXPECT_EQ(Riquadro().padding(), 14);
  EXPECT_EQ(Riquadro().sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

}  // namespace
