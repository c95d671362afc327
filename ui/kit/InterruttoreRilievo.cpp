/*
 * Paints an on/off switch with its label and flips a bool that the caller owns. Click and Space
 * both end in inverti(), which writes through the binding; aggiorna() then notices the difference
 * from mostrato_ and stamps the start of a slide. paintEvent() derives knob position and colours
 * from that stamp and asks for further frames until the slide is over. The label wraps in the
 * width the track leaves, and the row's height follows from it.
 */
#include "ui/kit/InterruttoreRilievo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "ui/kit/Animazione.h"
#include "ui/kit/Fuoco.h"
#include "ui/kit/OmbraCerchio.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
constexpr qreal larghezzaBinario = 46;
constexpr qreal altezzaBinario = 26;
constexpr qreal diametroManopola = 20;
constexpr qreal bordoManopola = 3;
constexpr qreal spazio = 10;
constexpr qreal bordoFuoco = 4;  // room for the focus ring around the track
constexpr double durataMs = 150;

QColor mescola(const QColor& a, const QColor& b, double t) {
  auto m = [t](float x, float y) { return float(x + (y - x) * t); };
  return QColor::fromRgbF(m(a.redF(), b.redF()), m(a.greenF(), b.greenF()), m(a.blueF(), b.blueF()),
                          m(a.alphaF(), b.alphaF()));
}
}  // namespace

InterruttoreRilievo::InterruttoreRilievo(const QString& etichetta, Legame<bool> valore,
                                         QWidget* parent)
    : QWidget(parent), etichetta_(etichetta), valore_(std::move(valore)) {
  // Only the shown state is set, not the start time, so the initial value starts no slide.
  mostrato_ = valore_.valore();
  prendeFuoco(this);
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Minimum);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

void InterruttoreRilievo::impostaEtichetta(const QString& etichetta) {
  etichetta_ = etichetta;
  // The text decides both the hint and the wrapped height, so the layout has to ask again; a
  // repaint alone would keep the old size.
  updateGeometry();
  update();
}

// A new binding that reads differently slides the knob, but cambiato stays silent because nothing
// was flipped here.
void InterruttoreRilievo::impostaLegame(Legame<bool> valore) {
  valore_ = std::move(valore);
  aggiorna();
}

void InterruttoreRilievo::aggiorna() {
  const bool v = valore_.valore();
  // The start time moves only on a real change, so repeated calls with the same value don't
  // restart a running slide.
  if (v != mostrato_) {
    mostrato_ = v;
    inizioAnimazione_ = Animazione::adesso();
  }
  update();
}

QRectF InterruttoreRilievo::binario() const {
  // Centred on the row, like the label beside it.
  const qreal y = std::max(bordoFuoco, (height() - altezzaBinario) / 2);
  return QRectF(bordoFuoco, y, larghezzaBinario, altezzaBinario);
}

QRectF InterruttoreRilievo::rettangoloEtichetta(int larghezza) const {
  const qreal x = bordoFuoco + larghezzaBinario + spazio;
  // The label starts at 4 + 46 + 10 = 60, so a row of 200 leaves it 140. The floor of 1 keeps the
  // wrapping width positive in very narrow rows. The height of 0 is a filler: callers use only
  // left and width.
  return QRectF(x, 0, std::max(qreal(larghezza) - x, 1.0), 0);
}

int InterruttoreRilievo::heightForWidth(int w) const {
  const QRectF r = rettangoloEtichetta(w);
  // The height of 100000 stands for "no limit", so only the width shapes the wrapping. Width and
  // flags must match those in paintEvent(), or the row's height won't fit the drawn lines.
  const QRect testo = QFontMetrics(font()).boundingRect(QRect(0, 0, int(r.width()), 100000),
                                                        Qt::TextWordWrap, etichetta_);
  // Never lower than track plus focus ring: a text 16 high gives 26 + 8 = 34, one 48 high gives
  // 48.
  return int(std::max(altezzaBinario + 2 * bordoFuoco, qreal(testo.height())));
}

QSize InterruttoreRilievo::sizeHint() const {
  const int testo = QFontMetrics(font()).horizontalAdvance(etichetta_);
  // The 2 extra pixels are slack, so that the label doesn't wrap at its own preferred width.
  const int w = int(bordoFuoco + larghezzaBinario + spazio) + testo + 2;
  return {w, heightForWidth(w)};
}

QSize InterruttoreRilievo::minimumSizeHint() const {
  return {int(bordoFuoco + larghezzaBinario + spazio) + 40, int(altezzaBinario + 2 * bordoFuoco)};
}

void InterruttoreRilievo::paintEvent(QPaintEvent*) {
  // A value changed behind the control's back slides too.
  if (valore_.valore() != mostrato_) {
    // Two bools that differ are each other's negation, so this takes over the new value. It
    // happens before the progress is computed, so this very frame already belongs to the new
    // slide.
    mostrato_ = !mostrato_;
    inizioAnimazione_ = Animazione::adesso();
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const bool abilitato = isEnabled();
  const double k = Animazione::easeOut(Animazione::progresso(inizioAnimazione_, durataMs));
  const double acceso = mostrato_ ? k : 1 - k;  // 0 off … 1 on
  // Each frame books just the next one, and the chain ends once k reaches 1. With `this` as the
  // timer's context, a destroyed switch gets no late call.
  if (k < 1) QTimer::singleShot(16, this, qOverload<>(&QWidget::update));

  const QRectF t = binario();
  p.save();
  // The fading covers track and knob only: restore() ends it before the ring and the label, which
  // shows the disabled state by its colour.
  p.setOpacity(abilitato ? 1.0 : 0.55);
  const ColoriIncavo spento = ColoriIncavo::standard(s);
  const ColoriIncavo vivo{Rilievo::arancio.in(s), Rilievo::ombraArancio.in(s),
                          Rilievo::luceArancio.in(s), Rilievo::bordo.in(s)};
  incavato(p, t, Forma::capsula(),
           ColoriIncavo{mescola(spento.fondo, vivo.fondo, acceso),
                        mescola(spento.ombra, vivo.ombra, acceso),
                        mescola(spento.luce, vivo.luce, acceso), spento.bordo});
  // The knob travels 46 - 20 - 6 = 20, so halfway its left edge is 3 + 10 = 13 into the track.
  const qreal corsa = larghezzaBinario - diametroManopola - 2 * bordoManopola;
  const QRectF manopola(t.left() + bordoManopola + corsa * acceso,
                        t.center().y() - diametroManopola / 2, diametroManopola, diametroManopola);
  // The knob's shadow: warm when on, the palette's shadow when off, crossing
  // over while it slides.
  // (Faded through the painter's opacity, so the shadow images stay few.)
  const double opacita = p.opacity();
  // setOpacity() replaces the value instead of multiplying it, hence the saved factor. Disabled at
  // acceso 0.25, the two shadows get 0.55 × 0.75 and 0.55 × 0.25.
  p.setOpacity(opacita * (1 - acceso));
  ombraCerchio(p, manopola, 2.5, {1.5, 1.5}, Rilievo::ombra.in(s));
  p.setOpacity(opacita * acceso);
  ombraCerchio(p, manopola, 2.5, {1.5, 1.5}, QColor::fromRgbF(0.47f, 0.24f, 0.0f, 0.5f));
  p.setOpacity(opacita);
  p.setPen(Qt::NoPen);
  p.setBrush(Rilievo::sfondo.in(s));
  p.drawEllipse(manopola);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Rilievo::bordo.in(s), 1));
  // Half a pixel inwards keeps the 1 wide outline inside the disc.
  p.drawEllipse(manopola.adjusted(0.5, 0.5, -0.5, -0.5));
  p.restore();
  if (fuocoDaTastiera(this)) disegnaAnelloFuoco(p, t, altezzaBinario / 2, s);

  const QRectF e = rettangoloEtichetta(width());
  const int altezzaTesto =
      QFontMetrics(font())
          .boundingRect(QRect(0, 0, int(e.width()), 100000), Qt::TextWordWrap, etichetta_)
          .height();
  // A text 16 high in a row of 34 starts at 9; one taller than the row starts at the top.
  const qreal y = std::max(0.0, (height() - altezzaTesto) / 2.0);
  p.setPen((abilitato ? Rilievo::testo : Rilievo::tenue).in(s));
  p.setFont(font());
  p.drawText(QRectF(e.left(), y, e.width(), height() - y), Qt::TextWordWrap | Qt::AlignLeft,
             etichetta_);
}

// The order matters: the write comes first so that aggiorna() reads the new value, and the signal
// last so that its listeners find the value written and the slide started. The flip starts from
// the binding, not from mostrato_, which may lag behind it.
void InterruttoreRilievo::inverti() {
  const bool nuovo = !valore_.valore();
  valore_.imposta(nuovo);
  aggiorna();
  emit cambiato(nuovo);
}

void InterruttoreRilievo::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    premuto_ = true;
    e->accept();
    return;
  }
  QWidget::mousePressEvent(e);
}

void InterruttoreRilievo::mouseReleaseEvent(QMouseEvent* e) {
  // A tap: press and release on the row.
  if (e->button() == Qt::LeftButton && premuto_) {
    premuto_ = false;
    // Releasing outside the row cancels the tap; premuto_ is already cleared by then, so no stale
    // press survives.
    if (rect().contains(e->position().toPoint())) inverti();
    e->accept();
    return;
  }
  QWidget::mouseReleaseEvent(e);
}

void InterruttoreRilievo::keyPressEvent(QKeyEvent* e) {
  // Space with a modifier falls through to the base class, like the other keys.
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
    inverti();
    return;
  }
  QWidget::keyPressEvent(e);
}

void InterruttoreRilievo::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(e);
}

}  // namespace zafolvi::ui
