/*
 * Checks the symbol set mostly by looping over the integers below numeroSimboli, so a new symbol
 * is covered without a new test provided the enumerators stay contiguous from 0. Names are tested
 * by round trip, paths by their bounds, and drawings through inchiostro, which paints a symbol
 * into an image whose brightness or pixels are then compared.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <set>

#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/Simboli.h"

using namespace zafolvi;
using namespace zafolvi::ui;

namespace {

TEST(Simboli, NamesRoundTripAndAreDistinct) {
  // Views are kept, not copies, so the names must outlive the loop; a name used twice would leave
  // the set too small.
  std::set<std::string_view> visti;
  for (int i = 0; i < numeroSimboli; ++i) {
    const auto s = Simbolo(i);
    EXPECT_EQ(simboloDaNome(nomeSimbolo(s)), s);
    visti.insert(nomeSimbolo(s));
  }
  EXPECT_EQ(int(visti.size()), numeroSimboli);
  EXPECT_EQ(simboloDaNome("gearshape.fill"), std::nullopt);
  EXPECT_EQ(simboloDaNome(""), std::nullopt);
  EXPECT_EQ(simboloDaNome("trash"), Simbolo::cestino);
}

// Coverage of a symbol drawn white on black at `lato` pixels.
QImage inchiostro(Simbolo s, int lato, QRectF dove = {}) {
  // The default rectangle has zero width and height, which isNull() recognises, and stands for the
  // whole image.
  if (dove.isNull()) dove = QRectF(0, 0, lato, lato);
  return test::dipinta(lato, lato, 1, Qt::black,
                       [&](QPainter& p) { disegnaSimbolo(p, s, dove, Qt::white); });
}

// White on black makes the channels equal, so red alone serves: 0 is no ink, 1 a full square.
double copertura(const QImage& img) {
  double somma = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) somma += img.pixelColor(x, y).red() / 255.0;
  return somma / (img.width() * img.height());
}

TEST(Simboli, EverySymbolHasInkAndStaysInsideItsSquare) {
  for (int i = 0; i < numeroSimboli; ++i) {
    const auto s = Simbolo(i);
    SCOPED_TRACE(std::string(nomeSimbolo(s)));
    const QRectF limite = percorsoSimbolo(s).boundingRect();
    EXPECT_TRUE(QRectF(0.5, 0.5, 23, 23).contains(limite))
        << limite.x() << "," << limite.y() << " " << limite.width() << "×" << limite.height();
    for (int lato : {12, 16, 22}) {
      const double c = copertura(inchiostro(s, lato));
      // At 12 px, 0.06 is about 8.6 full pixels of 144; the upper limit rejects a nearly solid
      // square.
      EXPECT_GT(c, 0.06) << lato << " px";
      EXPECT_LT(c, 0.75) << lato << " px";
    }
  }
}

TEST(Simboli, SymbolsDifferFromEachOther) {
  // Pairwise, at the smallest size the windows use.
  for (int i = 0; i < numeroSimboli; ++i)
    for (int j = i + 1; j < numeroSimboli; ++j) {
      const auto e = test::confronta(inchiostro(Simbolo(i), 16), inchiostro(Simbolo(j), 16), 96);
      EXPECT_GT(e.diversi, 10) << nomeSimbolo(Simbolo(i)) << " vs " << nomeSimbolo(Simbolo(j));
    }
}

TEST(Simboli, FittedAndCentredInANonSquareRect) {
  // A 16-px symbol asked for in a 40 × 16 rect keeps its aspect and sits in
  // the middle.
  const QImage larga = test::dipinta(40, 16, 1, Qt::black, [](QPainter& p) {
    disegnaSimbolo(p, Simbolo::stop, QRectF(0, 0, 40, 16), Qt::white);
  });
  const QImage quadrata = inchiostro(Simbolo::stop, 16);
  // The 16-pixel square starts at (40 − 16) / 2 = 12; a stretched symbol would differ here.
  EXPECT_EQ(test::confronta(larga.copy(12, 0, 16, 16), quadrata, 1).diversi, 0);
  EXPECT_EQ(larga.pixelColor(3, 8), QColor(Qt::black));
}

}  // namespace
