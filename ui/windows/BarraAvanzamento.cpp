/*
 * Draws a progress capsule, either for the widget or for a caller that brings its own painter. The
 * sweep's position comes from a clock and the timer only asks for repaints, so late ticks skip
 * positions without slowing the motion. The timer's state is worked out again when the widget is
 * shown and when the fraction changes, and hiding stops it.
 */
#include "ui/windows/BarraAvanzamento.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/kit/Animazione.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

double BarraMisure::riempimento(double larghezza, double frazione) {
  const double f = std::clamp(frazione, 0.0, 1.0);
  // At width 200, 0.5 gives 100, while 0.01 gives 2 and is raised to 8.
  return std::max(8.0, larghezza * f);
}

double BarraMisure::scostamento(double larghezza, double secondi) {
  // The sine term runs from 0 to 0.6 of the width, so with the 0.4 segment the right end just
  // reaches the edge. At width 200 the offset is 60 at t = 0; a full cycle takes about 2.6 s.
  return (std::sin(2.4 * secondi) + 1) * 0.5 * 0.6 * larghezza;
}

double secondiAnimazione() { return Animazione::spente() ? 0 : Animazione::adesso() / 1000.0; }

void disegnaBarraAvanzamento(QPainter& p, const QRectF& r, std::optional<double> frazione,
                             Schema schema, double secondi) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const Forma capsula = Forma::capsula();
  // Keeps a short fill inside the track's rounded ends.
  p.setClipPath(capsula.percorso(r));
  incavato(p, r, capsula,
           ColoriIncavo{Qt::transparent, Rilievo::ombra.in(schema), Rilievo::luce.in(schema),
                        Rilievo::bordo.in(schema)});
  QRectF pieno;
  if (frazione)
    pieno = QRectF(r.left(), r.top(), BarraMisure::riempimento(r.width(), *frazione), r.height());
  else
    pieno = QRectF(r.left() + BarraMisure::scostamento(r.width(), secondi), r.top(),
                   BarraMisure::segmento(r.width()), r.height());
  p.setPen(Qt::NoPen);
  p.setBrush(Rilievo::arancio.in(schema));
  p.drawPath(capsula.percorso(pieno));
  p.restore();
}

BarraAvanzamento::BarraAvanzamento(std::optional<double> frazione, QWidget* parent)
    : QWidget(parent), frazione_(frazione), timer_(new QTimer(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(int(BarraMisure::altezza));
  timer_->setInterval(16);
  connect(timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void BarraAvanzamento::setFrazione(std::optional<double> frazione) {
  if (frazione == frazione_) return;
  frazione_ = frazione;
  aggiornaTimer();
  update();
}

void BarraAvanzamento::paintEvent(QPaintEvent*) {
  QPainter p(this);
  disegnaBarraAvanzamento(p, QRectF(rect()), frazione_, schemaDi(this), secondiAnimazione());
}

void BarraAvanzamento::showEvent(QShowEvent*) { aggiornaTimer(); }
void BarraAvanzamento::hideEvent(QHideEvent*) { timer_->stop(); }

void BarraAvanzamento::aggiornaTimer() {
  // Only the sweep redraws on every frame, and only while it is on screen.
  if (!frazione_ && isVisible() && !Animazione::spente())
    timer_->start();
  else
    timer_->stop();
}

}  // namespace zafolvi::ui
