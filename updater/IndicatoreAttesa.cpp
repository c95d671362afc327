/*
 * Draws a ring with a turning arc while the widget is shown. The timer only asks for repaints; the
 * angle comes from the clock, so late ticks don't slow the turn.
 */
#include "updater/IndicatoreAttesa.h"

#include <QPainter>
#include <cmath>

#include "ui/kit/Animazione.h"
#include "ui/kit/Rilievo.h"

namespace zafolvi {

IndicatoreAttesa::IndicatoreAttesa(QWidget* parent) : QWidget(parent) {
  setFixedSize(sizeHint());
  giro_.setInterval(40);
  connect(&giro_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void IndicatoreAttesa::showEvent(QShowEvent*) {
  if (!ui::Animazione::spente()) giro_.start();
}

void IndicatoreAttesa::hideEvent(QHideEvent*) { giro_.stop(); }

void IndicatoreAttesa::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double giro =
      ui::Animazione::spente() ? 0 : std::fmod(ui::Animazione::adesso() / 900.0, 1.0);
  QPen traccia(ui::Rilievo::bordo.per(this), 2);
  p.setPen(traccia);
  const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
  p.drawEllipse(r);
  QPen arco(ui::Rilievo::tenue.per(this), 2, Qt::SolidLine, Qt::RoundCap);
  p.setPen(arco);
  // Qt counts sixteenths of a degree, counter-clockwise from three o'clock. At giro 0 the arc
  // starts at the top; at 0.25 it is -1440 + 1440 = 0, a quarter turn clockwise.
  p.drawArc(r, static_cast<int>(-giro * 360 * 16) + 90 * 16, 100 * 16);
}

}  // namespace zafolvi
