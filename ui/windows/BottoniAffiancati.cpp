/*
 * Picks a row or a stack for two buttons from the width at hand. One test, affiancatiA, decides
 * both the height reported to the parent's layout and the placing in disponi, so the two agree.
 * Placing runs on a resize and on a layout request, and a hidden second button drops out of the
 * sums.
 */
#include "ui/windows/BottoniAffiancati.h"

#include <QEvent>

namespace zafolvi::ui {

namespace {
constexpr int kSotto = 10;
}

BottoniAffiancati::BottoniAffiancati(QWidget* primo, QWidget* secondo, int ombra, int accanto,
                                     QWidget* parent)
    : QWidget(parent), primo_(primo), secondo_(secondo), ombra_(ombra), accanto_(accanto) {
  primo_->setParent(this);
  secondo_->setParent(this);
  QSizePolicy p(QSizePolicy::Expanding,
                QSizePolicy::Preferred);  // height for width, never squeezed
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

bool BottoniAffiancati::affiancatiA(int w) const {
  if (!conSecondo()) return true;
  // Both hints include shadow room on either side, so the two rooms that meet are taken out and
  // accanto_ put in: hints of 120 and 100 with ombra 8 and accanto 12 need 216, and at 215 the
  // buttons stack.
  const int insieme =
      primo_->sizeHint().width() + secondo_->sizeHint().width() - 2 * ombra_ + accanto_;
  return insieme <= w;
}

int BottoniAffiancati::heightForWidth(int w) const {
  const int h1 = primo_->sizeHint().height();
  if (!conSecondo()) return h1;
  const int h2 = secondo_->sizeHint().height();
  return affiancatiA(w) ? std::max(h1, h2) : h1 + h2 - 2 * ombra_ + kSotto;
}

QSize BottoniAffiancati::sizeHint() const {
  int w = primo_->sizeHint().width();
  if (conSecondo()) w += secondo_->sizeHint().width() - 2 * ombra_ + accanto_;
  return {w, heightForWidth(w)};
}

QSize BottoniAffiancati::minimumSizeHint() const {
  // The wider button alone sets the minimum, since stacking is the narrowest form.
  int w = primo_->sizeHint().width();
  if (conSecondo()) w = std::max(w, secondo_->sizeHint().width());
  return {w, heightForWidth(w)};
}

void BottoniAffiancati::disponi() {
  const QSize a = primo_->sizeHint();
  primo_->setGeometry(0, 0, a.width(), a.height());
  if (!conSecondo()) return;
  const QSize b = secondo_->sizeHint();
  if (affiancatiA(width()))
    secondo_->setGeometry(a.width() - 2 * ombra_ + accanto_,
                          (std::max(a.height(), b.height()) - b.height()) / 2, b.width(),
                          b.height());
  else
    secondo_->setGeometry(0, a.height() - 2 * ombra_ + kSotto, b.width(), b.height());
}

void BottoniAffiancati::resizeEvent(QResizeEvent*) { disponi(); }

bool BottoniAffiancati::event(QEvent* e) {
  // The second button shown or hidden, or a label changed.
  if (e->type() == QEvent::LayoutRequest) {
    updateGeometry();
    // The size may stay as it was, and then no resize event would place the buttons again.
    disponi();
  }
  return QWidget::event(e);
}

}  // namespace zafolvi::ui
