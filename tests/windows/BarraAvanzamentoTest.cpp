/*
 * Checks the progress bar's fill width, the timing of its indeterminate sweep, and the pixels it
 * paints.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <numbers>

#include "ui/windows/BarraAvanzamento.h"

using namespace zafolvi::ui;

namespace {

TEST(BarraAvanzamento, FillIsTheClampedFractionButNeverBelowEightPoints) {
  struct Caso {
    double larghezza, frazione, atteso;
  };
  // A fraction of -3 counts as 0 and 1.7 as 1. The minimum of 8 holds even when the bar is 5 wide.
  const Caso casi[] = {{100, 0, 8},  {100, 0.5, 50}, {100, 1.7, 100}, {100, 0.02, 8},
                       {100, -3, 8}, {100, 1, 100},  {300, 0.25, 75}, {5, 0.5, 8}};
  for (const auto& c : casi)
    EXPECT_DOUBLE_EQ(BarraMisure::riempimento(c.larghezza, c.frazione), c.atteso)
        << c.larghezza << " " << c.frazione;
}

TEST(BarraAvanzamento, SweepGoesFromEndToEndOnceEvery2Point618Seconds) {
  const double w = 100, periodo = 2 * std::numbers::pi / 2.4;
  EXPECT_DOUBLE_EQ(BarraMisure::segmento(w), 40);
  // The 40-wide segment leaves 60 of travel, so the offset swings 30 either side of 30.
  EXPECT_NEAR(BarraMisure::scostamento(w, 0), 30, 1e-9);               // resting in the middle
  EXPECT_NEAR(BarraMisure::scostamento(w, periodo / 4), 60, 1e-9);     // right end: 60 + 40
  EXPECT_NEAR(BarraMisure::scostamento(w, 3 * periodo / 4), 0, 1e-9);  // left end
  EXPECT_NEAR(BarraMisure::scostamento(w, periodo), 30, 1e-9);
}

TEST(BarraAvanzamento, PaintsTheFillFromTheLeftEdge) {
  QImage img(100, 9, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    // The block ends the painter before the image's pixels are read.
    QPainter p(&img);
    disegnaBarraAvanzamento(p, QRectF(0, 0, 100, 9), 0.5, Schema::scuro, 0);
  }
  const QColor arancio = Rilievo::arancio.in(Schema::scuro);
  // Half of 100 is filled, so x = 25 is inside the fill and x = 75 outside.
  EXPECT_EQ(QColor(img.pixel(25, 4)).name(), arancio.name());
  EXPECT_NE(QColor(img.pixel(75, 4)).name(), arancio.name());
}

}  // namespace
