/*
 * Shows a fraction of a content widget by reporting a reduced height while the content itself
 * stays at full height and is clipped by this widget's edge. impostaFrazione changes the fraction
 * and asks the parent's layout for a new height; the resize that follows lays the content out
 * again.
 */
#include "ui/windows/ContenutoApribile.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace zafolvi::ui {

ContenutoApribile::ContenutoApribile(QWidget* contenuto, QWidget* parent)
    : QWidget(parent), contenuto_(contenuto) {
  contenuto_->setParent(this);
  QSizePolicy p(QSizePolicy::Expanding,
                QSizePolicy::Preferred);  // height for width, never squeezed
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

int ContenutoApribile::altezzaPiena(int w) const {
  const int h = contenuto_->hasHeightForWidth() ? contenuto_->heightForWidth(w)
                                                : contenuto_->sizeHint().height();
  return h;
}

int ContenutoApribile::heightForWidth(int w) const {
  // Rounded to whole pixels: half of 301 is 150.5, reported as 151.
  return static_cast<int>(std::lround(frazione_ * altezzaPiena(w)));
}

QSize ContenutoApribile::sizeHint() const {
  const int w = contenuto_->sizeHint().width();
  return {w, heightForWidth(w)};
}

QSize ContenutoApribile::minimumSizeHint() const {
  // A minimum height of 0 lets the box shrink this widget all the way while it closes.
  return {contenuto_->minimumSizeHint().width(), 0};
}

void ContenutoApribile::impostaFrazione(double f) {
  f = std::clamp(f, 0.0, 1.0);
  // Visibility is compared too, so an unchanged fraction still corrects a widget whose hidden
  // state disagrees with it.
  if (f == frazione_ && isHidden() == (f == 0)) return;
  frazione_ = f;
  setVisible(f > 0);
  updateGeometry();
}

bool ContenutoApribile::event(QEvent* e) {
  if (e->type() == QEvent::LayoutRequest) {
    updateGeometry();
    // Called directly because the content can change height while this widget's size stays the
    // same; the event argument is unused.
    resizeEvent(nullptr);
  }
  return QWidget::event(e);
}

void ContenutoApribile::resizeEvent(QResizeEvent*) {
  // The content keeps its full height; what lies below this widget is clipped.
  contenuto_->setGeometry(0, 0, width(), altezzaPiena(width()));
}

}  // namespace zafolvi::ui
