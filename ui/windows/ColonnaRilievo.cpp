#include "ui/windows/ColonnaRilievo.h"

#include <QWidget>
#include <cmath>

namespace zafolvi::ui {

ColonnaRilievo::ColonnaRilievo(qreal spaziatura, QMargins margini, QWidget* parent)
    : QLayout(parent), spaziatura_(spaziatura), margini_(margini) {
  setContentsMargins(0, 0, 0, 0);
}

ColonnaRilievo::~ColonnaRilievo() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ColonnaRilievo::aggiungi(QWidget* w, qreal ombra) {
  addChildWidget(w);
  voci_.append({new QWidgetItem(w), static_cast<int>(std::ceil(ombra))});
  invalidate();
}

void ColonnaRilievo::riordina(const QList<QWidget*>& ordine) {
  QList<Voce> nuove;
  for (QWidget* w : ordine)
    for (const Voce& v : voci_)
      if (v.item->widget() == w) nuove.append(v);
  for (const Voce& v : voci_)
    if (!ordine.contains(v.item->widget())) nuove.append(v);
  voci_ = nuove;
  invalidate();
}

void ColonnaRilievo::addItem(QLayoutItem* item) {
  voci_.append({item, 0});
  invalidate();
}

QLayoutItem* ColonnaRilievo::itemAt(int i) const {
  return i >= 0 && i < voci_.size() ? voci_[i].item : nullptr;
}

QLayoutItem* ColonnaRilievo::takeAt(int i) {
  if (i < 0 || i >= voci_.size()) return nullptr;
  return voci_.takeAt(i).item;
}

int ColonnaRilievo::disponi(const QRect& r, bool applica) const {
  const int spazio = static_cast<int>(std::lround(spaziatura_));
  int y = r.top() + margini_.top();
  bool primo = true;
  for (const Voce& v : voci_) {
    if (v.item->isEmpty()) continue;
    if (!primo) y += spazio;
    primo = false;
    const int w = r.width() - margini_.left() - margini_.right() + 2 * v.ombra;
    const int h =
        v.item->hasHeightForWidth() ? v.item->heightForWidth(w) : v.item->sizeHint().height();
    if (applica)
      v.item->setGeometry(QRect(r.left() + margini_.left() - v.ombra, y - v.ombra, w, h));
    y += h - 2 * v.ombra;
  }
  return y + margini_.bottom() - r.top();
}

int ColonnaRilievo::heightForWidth(int w) const { return disponi(QRect(0, 0, w, 0), false); }

QSize ColonnaRilievo::sizeHint() const {
  int larghezza = 0;
  for (const Voce& v : voci_)
    if (!v.item->isEmpty())
      larghezza = std::max(larghezza, v.item->sizeHint().width() - 2 * v.ombra);
  larghezza += margini_.left() + margini_.right();
  return {larghezza, heightForWidth(larghezza)};
}

QSize ColonnaRilievo::minimumSize() const {
  int larghezza = 0;
  for (const Voce& v : voci_)
    if (!v.item->isEmpty())
      larghezza = std::max(larghezza, v.item->minimumSize().width() - 2 * v.ombra);
  return {larghezza + margini_.left() + margini_.right(), 0};
}

void ColonnaRilievo::setGeometry(const QRect& r) {
  QLayout::setGeometry(r);
  disponi(r, true);
}

}  // namespace zafolvi::ui
