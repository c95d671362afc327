/*
 * Draws the segmented control and turns mouse and key input into a choice, all by index; the
 * subclass supplies the entries and writes the value. Painting and hit testing share rettangoli(),
 * so the areas that react are the ones drawn. Mouse release and the arrow keys both end in
 * clicca(), which writes, repaints and then emits scelta.
 */
#include "ui/kit/SegmentiRilievo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/kit/Caratteri.h"
#include "ui/kit/Fuoco.h"
#include "ui/kit/RegoleSegmenti.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
QFont fontSegmento(bool scelto) { return fontKit(12.5, scelto ? QFont::DemiBold : QFont::Normal); }
}  // namespace

SegmentiBase::SegmentiBase(QWidget* parent)
    : QWidget(parent), margine_(int(std::ceil(margineOmbra(false)))) {
  prendeFuoco(this);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

std::vector<double> SegmentiBase::ideali() const {
  // Measured in the semibold weight whatever the choice, so the segments
  // keep their widths when the choice moves.
  const QFontMetricsF fm(fontSegmento(true));
  std::vector<double> w;
  for (int i = 0; i < conteggio(); ++i)
    w.push_back(std::ceil(fm.horizontalAdvance(testo(i))) + 2 * segmenti::margineTesto);
  return w;
}

QRectF SegmentiBase::forma() const {
  return QRectF(rect()).adjusted(margine_, margine_, -margine_, -margine_);
}

std::vector<QRectF> SegmentiBase::rettangoli() const {
  const QRectF f = forma();
  std::vector<QRectF> r = segmenti::disponi(ideali(), f.size());
  // disponi() places the segments from the capsule's own corner, so they are moved by the margin
  // here.
  for (QRectF& q : r) q.translate(f.topLeft());
  return r;
}

void SegmentiBase::impostaMargine(int margine) {
  margine_ = std::max(0, margine);
  updateGeometry();
  update();
}

void SegmentiBase::aggiorna() { update(); }

QSize SegmentiBase::sizeHint() const {
  const double w = segmenti::larghezzaIdeale(ideali());
  const double h = segmenti::altezzaMinima + 2 * segmenti::imbottitura;
  // The height is 26 + 2 × 3 = 32 plus the margin on both sides, so 52 with a margin of 10.
  return {int(std::ceil(w)) + 2 * margine_, int(h) + 2 * margine_};
}

void SegmentiBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  inRilievo(p, forma(), Forma::capsula(), s, false, Rilievo::sfondo);
  if (fuocoDaTastiera(this)) disegnaAnelloFuoco(p, forma(), forma().height() / 2, s);
  const std::vector<QRectF> r = rettangoli();
  const bool abilitato = isEnabled();
  for (int i = 0; i < int(r.size()); ++i) {
    const bool sc = scelto(i);
    if (sc) incavato(p, r[std::size_t(i)], Forma::capsula(), s);
    // Inactive or disabled wins over chosen: such an entry stays sunken but its text is faint.
    const ColoreRilievo& c = (!attiva(i) || !abilitato) ? Rilievo::tenue
                             : sc                       ? Rilievo::arancioTesto
                                                        : Rilievo::testo2;
    p.setPen(c.in(s));
    p.setFont(fontSegmento(sc));
    p.drawText(r[std::size_t(i)], Qt::AlignCenter, testo(i));
  }
}

void SegmentiBase::clicca(int i) {
  // An index of -1 is expected here: keyPressEvent() passes it on when no active entry lies that
  // way.
  if (i < 0 || i >= conteggio() || !attiva(i) || !isEnabled()) return;
  // Written before the signal, so a listener that reads the binding finds the new choice.
  scrivi(i);
  update();
  emit scelta(i);
}

void SegmentiBase::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  premuto_ = segmenti::segmentoIn(rettangoli(), e->position());
  e->accept();
}

void SegmentiBase::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  // A tap: released on the segment it was pressed on.
  const int i = segmenti::segmentoIn(rettangoli(), e->position());
  // The test for i >= 0 matters: a press and a release both in gaps give -1 twice and would
  // compare equal.
  if (i >= 0 && i == premuto_) clicca(i);
  premuto_ = -1;
  e->accept();
}

void SegmentiBase::keyPressEvent(QKeyEvent* e) {
  const int direzione = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
  // Qt sets the keypad modifier for arrow keys on macOS, so it is let through; other modifiers
  // leave the key to the base class.
  if (direzione == 0 || e->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(e);
  std::vector<bool> attive;
  int corrente = -1;
  for (int i = 0; i < conteggio(); ++i) {
    attive.push_back(attiva(i));
    // When several entries hold the current value, the move starts from the first.
    if (corrente < 0 && scelto(i)) corrente = i;
  }
  // There is no wrap-around: at the last active entry nothing is written, yet the key is still
  // consumed.
  clicca(segmenti::vicino(attive, corrente, direzione));
}

void SegmentiBase::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(e);
}

}  // namespace zafolvi::ui
