/*
 * Draws the button in one of two looks, chosen by the flag that impostaDaConvertire() sets
 * together with the enabled state and the timer. A timer tick only asks for a repaint; the colour
 * comes from the clock inside paintEvent(), so late or lost ticks do not shift the pulse. Size,
 * painting and hit testing all use the same rounded shadow margin and have to change together.
 */
#include "ui/windows/PulsanteConverti.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "core/Lingua.h"
#include "ui/kit/Animazione.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/Simboli.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {

constexpr qreal altezza = 32, padding = 20, spazio = 6, lato = 15;
// Seconds from 1970 to the pulse's reference date, 1 January 2001 UTC.
constexpr double riferimento = 978307200.0;

QFont fontEtichetta() { return fontKit(13, QFont::DemiBold); }
QString testo() { return QString::fromStdString(L("Converti")); }

}  // namespace

// The sine is shifted and halved to fit 0…1: it gives 0.5 at 0 s, 1 at 0.4 s, 0 at 1.2 s, and
// repeats after 1.6 s.
double impulso(double secondi) { return (std::sin(2 * std::numbers::pi * secondi / 1.6) + 1) / 2; }

QColor coloreConverti(double f, Schema schema) {
  struct Canale {
    double base, picco;
  };
  const bool scuro = schema == Schema::scuro;
  const Canale r = scuro ? Canale{0.78, 0.914} : Canale{0.80, 0.925};
  const Canale g = scuro ? Canale{0.42, 0.561} : Canale{0.43, 0.576};
  const Canale b = scuro ? Canale{0.12, 0.235} : Canale{0.10, 0.251};
  // Linear between the two ends: the light red at f = 0.5 is 0.80 + 0.5 × 0.125 = 0.8625. For f
  // within 0…1 each channel stays between its base and its peak.
  auto mix = [f](Canale c) { return float(c.base + f * (c.picco - c.base)); };
  return QColor::fromRgbF(mix(r), mix(g), mix(b), 1.0f);
}

PulsanteConverti::PulsanteConverti(QWidget* padre) : QAbstractButton(padre) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Matches daConvertire_, which starts false, so the first painting shows the grey look.
  setEnabled(false);
  setText(testo());
  timer_.setInterval(16);  // about one display frame
  connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void PulsanteConverti::impostaDaConvertire(bool v) {
  daConvertire_ = v;
  setEnabled(v);
  // Without animations the colour is constant and no timer is needed. The update() at the end is
  // then what brings the new look to the screen.
  if (v && !Animazione::spente())
    timer_.start();
  else
    timer_.stop();
  update();
}

QSize PulsanteConverti::sizeHint() const {
  // With a label 60 wide the content is 15 + 6 + 60 = 81; padding makes it 121, and a margin of 6
  // gives 133 × 44.
  const qreal w = lato + spazio + QFontMetricsF(fontEtichetta()).horizontalAdvance(text());
  const qreal m = std::ceil(margineOmbra());
  return QSize(int(std::ceil(w + 2 * padding + 2 * m)), int(altezza + 2 * m));
}

QRectF PulsanteConverti::capsula() const {
  const qreal m = std::ceil(margineOmbra());
  return QRectF(rect()).adjusted(m, m, -m, -m);
}

bool PulsanteConverti::hitButton(const QPoint& pos) const {
  // Clicks on the shadow margin or outside the rounded ends do not count, though they fall within
  // the widget.
  return Forma::capsula().percorso(capsula()).contains(QPointF(pos));
}

void PulsanteConverti::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const QRectF capsula = this->capsula();

  if (!daConvertire_) {
    p.setPen(QPen(Rilievo::bordo.in(s), 1));
    p.setBrush(Rilievo::nota.in(s));
    // Half a pixel inwards, so the outline one pixel wide lies wholly inside the capsule.
    p.drawPath(Forma::capsula().percorso(capsula.adjusted(0.5, 0.5, -0.5, -0.5)));
  } else {
    // With animations off (tests, screenshots) the fill rests at its peak.
    const double f = Animazione::spente()
                         ? 1.0
                         : impulso(QDateTime::currentMSecsSinceEpoch() / 1000.0 - riferimento);
    const QColor fondo = coloreConverti(f, s);
    // While pressed, the sunken surface keeps the pulsing fill and takes orange shades for its
    // shadow and light in place of the standard ones.
    if (isDown()) {
      ColoriIncavo c = ColoriIncavo::standard(s);
      c.fondo = fondo;
      c.ombra = Rilievo::ombraArancio.in(s);
      c.luce = Rilievo::luceArancio.in(s);
      incavato(p, capsula, Forma::capsula(), c);
    } else {
      inRilievo(p, capsula, Forma::capsula(), s, false, fondo);
    }
  }

  const QColor colore = daConvertire_ ? QColor(Qt::white) : Rilievo::tenue.in(s);
  const QFont font = fontEtichetta();
  const qreal wTesto = QFontMetricsF(font).horizontalAdvance(text());
  // Symbol, gap and label are centred as one block: in a capsule centred at 100 with a label 60
  // wide, it starts at 100 − 40.5 = 59.5.
  const qreal x0 = capsula.center().x() - (lato + spazio + wTesto) / 2;
  disegnaSimbolo(p, Simbolo::fotocameraCiclo,
                 QRectF(x0, capsula.center().y() - lato / 2, lato, lato), colore);
  p.setFont(font);
  p.setPen(colore);
  // The two extra pixels keep rounding from clipping the last letter.
  p.drawText(QRectF(x0 + lato + spazio, capsula.top(), wTesto + 2, capsula.height()),
             Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace zafolvi::ui
