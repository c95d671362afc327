/*
 * Draws a wrapping title and a value text above a child slider. riga computes the text rectangles
 * for a given width, and the height hint, the slider's placement and the painting all build on it,
 * so they agree. The value text comes from a callback and may change size without notice, so
 * paintEvent checks the slider's position and lays out again when it is off.
 */
#include "ui/kit/CursoreConTitolo.h"

#include <QEvent>
#include <QPainter>

#include "ui/kit/Caratteri.h"

namespace zafolvi::ui {

namespace {
constexpr qreal spaziatura = 4;
constexpr qreal spazioMinimo = 8;

QFont fontValore() {
  QFont f = fontMono(13);
  f.setWeight(QFont::DemiBold);
  return f;
}
}  // namespace

CursoreConTitolo::CursoreConTitolo(const QString& titolo, std::function<QString()> testoValore,
                                   Legame<double> valore, double lo, double hi, double passo,
                                   QWidget* parent)
    : QWidget(parent),
      titolo_(titolo),
      testoValore_(std::move(testoValore)),
      cursore_(new CursoreRilievo(std::move(valore), lo, hi, passo, this)) {
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Minimum);
  // Without this flag layouts do not ask heightForWidth, and a title that wraps would not get its
  // extra lines.
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  setFocusProxy(cursore_);
  connect(cursore_, &CursoreRilievo::cambiato, this, [this](double v) {
    update();
    emit cambiato(v);
  });
}

void CursoreConTitolo::impostaTitolo(const QString& titolo) {
  titolo_ = titolo;
  updateGeometry();
  update();
}

void CursoreConTitolo::aggiorna() {
  cursore_->aggiorna();
  update();
}

CursoreConTitolo::Riga CursoreConTitolo::riga(int larghezza) const {
  const qreal m = cursore_->margine();
  const QFontMetricsF fv(fontValore());
  const qreal wValore = fv.horizontalAdvance(testoValore());
  const qreal utile = std::max(qreal(larghezza) - 2 * m, 1.0);
  // For a width of 200, a margin of 10 and a value 40 wide, utile is 180 and the title gets 180 -
  // 40 - 8 = 132. The floor of 1 keeps the rectangle valid when the value takes all the room.
  const qreal wTitolo = std::max(utile - wValore - spazioMinimo, 1.0);
  const QRectF t =
      QFontMetricsF(font()).boundingRect(QRectF(0, 0, wTitolo, 1e6), Qt::TextWordWrap, titolo_);
  // Both texts sit on the first baseline of the title.
  const qreal base = QFontMetricsF(font()).ascent();
  // The value ends at the right edge, m + utile. With a title ascent of 12 and a value ascent of
  // 10 its top lies at 2, which lines up the baselines.
  const QRectF v(m + utile - wValore, base - fv.ascent(), wValore, fv.height());
  const qreal h = std::max(t.height(), v.bottom());
  return {QRectF(m, 0, wTitolo, t.height()), v, h};
}

int CursoreConTitolo::heightForWidth(int w) const {
  // One slider margin is taken off because resizeEvent moves the slider up by that much. With a
  // text height of 17.2, a margin of 10 and a slider 40 high this gives 22 + 40 - 10 = 52.
  return int(std::ceil(riga(w).altezza + spaziatura)) + cursore_->sizeHint().height() -
         cursore_->margine();
}

QSize CursoreConTitolo::sizeHint() const {
  const int w = cursore_->sizeHint().width() + 40;
  return {w, heightForWidth(w)};
}

QSize CursoreConTitolo::minimumSizeHint() const {
  return {cursore_->minimumSizeHint().width(), heightForWidth(120)};
}

void CursoreConTitolo::resizeEvent(QResizeEvent*) {
  // The slider's own top margin overlaps the gap under the title.
  const int y = int(std::ceil(riga(width()).altezza + spaziatura)) - cursore_->margine();
  cursore_->setGeometry(0, y, width(), cursore_->sizeHint().height());
}

void CursoreConTitolo::paintEvent(QPaintEvent*) {
  const Riga r = riga(width());
  if (cursore_->y() != int(std::ceil(r.altezza + spaziatura)) - cursore_->margine()) {
    // The value text grew or shrank since the last layout.
    updateGeometry();
    // resizeEvent ignores its argument, so null will do. Calling it moves the slider at once
    // instead of waiting for the layout.
    resizeEvent(nullptr);
  }
  QPainter p(this);
  const QColor colore = Rilievo::testo2.per(this);
  p.setPen(colore);
  p.setFont(font());
  p.drawText(r.titolo, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, titolo_);
  p.setFont(fontValore());
  p.drawText(r.valore, Qt::AlignLeft | Qt::AlignTop, testoValore());
}

void CursoreConTitolo::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) {
    updateGeometry();
    resizeEvent(nullptr);
  }
  QWidget::changeEvent(e);
}

}  // namespace zafolvi::ui
