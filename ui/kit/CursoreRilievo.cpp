/*
 * Paints a slider and turns presses, drags and keys into writes through the bound value. The
 * widget stores no copy of that value: painting and key steps read the binding. Pointer and
 * keyboard input both end in scrivi, which writes, schedules a repaint and then signals. Painting
 * and pointer mapping both start from area(), so a change to the track's geometry belongs there,
 * or the knob and the pointer drift apart.
 */
#include "ui/kit/CursoreRilievo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/Fuoco.h"
#include "ui/kit/OmbraCerchio.h"
#include "ui/kit/RegoleCursore.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

CursoreRilievo::CursoreRilievo(Legame<double> valore, double lo, double hi, double passo,
                               QWidget* parent)
    : QWidget(parent), valore_(std::move(valore)), lo_(lo), hi_(hi), passo_(passo) {
  prendeFuoco(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CursoreRilievo::impostaIntervallo(double lo, double hi, double passo) {
  lo_ = lo;
  hi_ = hi;
  passo_ = passo;
  update();
}

void CursoreRilievo::impostaLegame(Legame<double> valore) {
  valore_ = std::move(valore);
  update();
}

void CursoreRilievo::impostaMargine(int margine) {
  margine_ = std::max(0, margine);
  updateGeometry();
  update();
}

QRectF CursoreRilievo::area() const {
  // Margins wider than the widget give an empty track, not a negative one: width 8 with margin 5
  // yields 0 instead of -2.
  return QRectF(margine_, margine_, std::max(0, width() - 2 * margine_), cursore::altezza);
}

qreal CursoreRilievo::xManopola(double v) const {
  return area().left() + cursore::centroManopola(area().width(), v, lo_, hi_);
}

QSize CursoreRilievo::sizeHint() const {
  return {160 + 2 * margine_, int(cursore::altezza) + 2 * margine_};
}

QSize CursoreRilievo::minimumSizeHint() const {
  return {int(cursore::diametroManopola) + 1 + 2 * margine_, int(cursore::altezza) + 2 * margine_};
}

void CursoreRilievo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const QRectF a = area();
  // One read serves both fill and knob, so they agree within a paint.
  const double v = valore_.valore();
  const qreal yBinario = a.center().y() - cursore::altezzaBinario / 2;

  incavato(p, QRectF(a.left(), yBinario, a.width(), cursore::altezzaBinario), Forma::capsula(), s);

  // Only the fill fades when disabled; the restore brings full opacity back before the knob.
  p.save();
  p.setOpacity(isEnabled() ? 1.0 : 0.4);
  p.setPen(Qt::NoPen);
  p.setBrush(Rilievo::arancio.in(s));
  const qreal riempimento = cursore::larghezzaRiempimento(a.width(), v, lo_, hi_);
  p.drawPath(
      Forma::capsula().percorso(QRectF(a.left(), yBinario, riempimento, cursore::altezzaBinario)));
  p.restore();

  const qreal cx = xManopola(v);
  const qreal d = cursore::diametroManopola;
  const QRectF manopola(cx - d / 2, a.center().y() - d / 2, d, d);
  // Two soft shadows: dark to the bottom right, light to the top left.
  ombraCerchio(p, manopola, 3, {2, 2}, Rilievo::ombra.in(s));
  ombraCerchio(p, manopola, 3, {-2, -2}, Rilievo::luce.in(s));
  p.setPen(Qt::NoPen);
  p.setBrush(Rilievo::sfondo.in(s));
  p.drawEllipse(manopola);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Rilievo::bordo.in(s), 1));
  p.drawEllipse(manopola.adjusted(0.5, 0.5, -0.5, -0.5));
  // A 22-wide knob is inset to 20 and the ring grows that to 26; the radius 11 + 3 is then clamped
  // to 13, which keeps the ring a circle.
  if (fuocoDaTastiera(this)) disegnaAnelloFuoco(p, manopola.adjusted(1, 1, -1, -1), d / 2, s);
}

void CursoreRilievo::scrivi(double v) {
  valore_.imposta(v);
  update();
  // Emitted after the write, so a slot that reads the binding meets the new state. It carries the
  // requested v, even if the setter stored something else.
  emit cambiato(v);
}

void CursoreRilievo::daPuntatore(qreal x) {
  const QRectF a = area();
  scrivi(cursore::valoreDaPuntatore(x - a.left(), a.width(), lo_, hi_, passo_));
}

void CursoreRilievo::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  trascina_ = true;
  daPuntatore(e->position().x());
  e->accept();
}

void CursoreRilievo::mouseMoveEvent(QMouseEvent* e) {
  if (!trascina_ || !(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
  daPuntatore(e->position().x());
  e->accept();
}

void CursoreRilievo::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) trascina_ = false;
  e->accept();
}

void CursoreRilievo::keyPressEvent(QKeyEvent* e) {
  using cursore::Tasto;
  std::optional<Tasto> t;
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      t = Tasto::indietro;
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      t = Tasto::avanti;
      break;
    case Qt::Key_PageDown:
      t = Tasto::paginaIndietro;
      break;
    case Qt::Key_PageUp:
      t = Tasto::paginaAvanti;
      break;
    case Qt::Key_Home:
      t = Tasto::inizio;
      break;
    case Qt::Key_End:
      t = Tasto::fine;
      break;
    default:
      break;
  }
  // Arrows on the numeric keypad carry KeypadModifier, so it is masked out. Other modifiers, as in
  // Ctrl+Home, leave the key to the base class.
  if (!t || e->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(e);
  scrivi(cursore::valoreDaTasto(*t, valore_.valore(), lo_, hi_, passo_));
}

void CursoreRilievo::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    // Ends a running drag; otherwise re-enabling with the button still held would let moves write
    // again without a new press.
    trascina_ = false;
    update();
  }
  QWidget::changeEvent(e);
}

}  // namespace zafolvi::ui
