/*
 * Stacks items by their visible surfaces, letting the shadow margins overlap. One routine,
 * disponi, serves measuring, placing and the frames of a slide, so heights and positions come from
 * the same sums. A reorder records how far each shown widget is from its new place, and the timer
 * then shrinks those offsets to nothing by placing the items again.
 */
#include "ui/windows/ColonnaRilievo.h"

#include <QWidget>
#include <cmath>

#include "ui/kit/Animazione.h"

namespace zafolvi::ui {

ColonnaRilievo::ColonnaRilievo(qreal spaziatura, QMargins margini, QWidget* parent)
    : QLayout(parent), spaziatura_(spaziatura), margini_(margini) {
  // The outer margins are applied in disponi from margini_; Qt's own are zeroed so that they do
  // not add a second inset.
  setContentsMargins(0, 0, 0, 0);
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, [this] { passoRiordino(); });
}

namespace {
// The platform's default animation curve: ease in and out.
double easeInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
}  // namespace

// Deletes the layout items; the widgets belong to their parent widget.
ColonnaRilievo::~ColonnaRilievo() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ColonnaRilievo::aggiungi(QWidget* w, Ombra ombra) {
  addChildWidget(w);
  voci_.append({new QWidgetItem(w), std::move(ombra)});
  invalidate();
}

void ColonnaRilievo::aggiungi(QWidget* w, QMargins ombra) {
  aggiungi(w, Ombra([ombra] { return ombra; }));
}

void ColonnaRilievo::aggiungi(QWidget* w, qreal ombra) {
  // Rounded up so that a fractional shadow is not cut: 7.2 becomes 8.
  const int m = static_cast<int>(std::ceil(ombra));
  aggiungi(w, QMargins(m, m, m, m));
}

// Each widget may appear once in `ordine`: a repeated one would be appended twice, and the
// comparison below would index voci_ past its end.
void ColonnaRilievo::riordina(const QList<QWidget*>& ordine, bool animato) {
  QList<Voce> nuove;
  for (QWidget* w : ordine)
    for (const Voce& v : voci_)
      if (v.item->widget() == w) nuove.append(v);
  for (const Voce& v : voci_)
    if (!ordine.contains(v.item->widget())) nuove.append(v);
  bool uguale = true;
  for (int i = 0; i < nuove.size(); ++i) uguale = uguale && nuove[i].item == voci_[i].item;
  if (uguale) return;
  // Where each widget is now, counting a slide still going on.
  std::map<QWidget*, int> prima;
  for (const Voce& v : voci_)
    if (QWidget* w = v.item->widget()) prima[w] = w->y();
  voci_ = nuove;
  scarti_.clear();
  timer_.stop();
  if (animato && !Animazione::spente() && geometry().isValid()) {
    std::map<QWidget*, QRect> dopo;
    // Measures the new order without moving anything; hidden items get no place here and so no
    // slide.
    disponi(geometry(), false, &dopo);
    // The offset is old minus new: a widget going from y 40 to y 100 starts at -60, and halfway
    // through the curve it is drawn at 70.
    for (const auto& [w, r] : dopo)
      if (prima.count(w) && prima[w] != r.y()) scarti_[w] = prima[w] - r.y();
    if (!scarti_.empty()) {
      inizio_ = Animazione::adesso();
      timer_.start();
    }
  }
  invalidate();
}

void ColonnaRilievo::passoRiordino() {
  if (Animazione::progresso(inizio_, durataRiordino) >= 1) {
    timer_.stop();
    scarti_.clear();
  }
  // On the last tick the offsets are already cleared, so this pass puts the widgets exactly in
  // place.
  if (geometry().isValid()) disponi(geometry(), true);
}

QList<QRect> ColonnaRilievo::superfici() const {
  QList<QRect> r;
  for (const Voce& v : voci_)
    if (!v.item->isEmpty()) r.append(v.item->geometry().marginsRemoved(v.margini()));
  return r;
}

void ColonnaRilievo::addItem(QLayoutItem* item) {
  voci_.append(Voce{item, Ombra()});
  invalidate();
}

QLayoutItem* ColonnaRilievo::itemAt(int i) const {
  return i >= 0 && i < voci_.size() ? voci_[i].item : nullptr;
}

// The caller takes ownership of the item; null past the end is what stops the destructor's loop.
QLayoutItem* ColonnaRilievo::takeAt(int i) {
  if (i < 0 || i >= voci_.size()) return nullptr;
  return voci_.takeAt(i).item;
}

int ColonnaRilievo::disponi(const QRect& r, bool applica, std::map<QWidget*, QRect>* dove) const {
  // The share of the offset still left, from 1 at the start of a slide down to 0.
  const double resto =
      scarti_.empty() ? 0 : 1 - easeInOut(Animazione::progresso(inizio_, durataRiordino));
  const int spazio = static_cast<int>(std::lround(spaziatura_));
  // y follows the surfaces, not the widget rectangles, which start o.top() higher.
  int y = r.top() + margini_.top();
  bool primo = true;
  for (const Voce& v : voci_) {
    if (v.item->isEmpty()) continue;
    if (!primo) y += spazio;
    primo = false;
    const QMargins o = v.margini();
    // Widened by the shadow margins so that the surface fills the column: in a width of 300 with
    // margins of 20 and shadows of 8, the widget is 276 wide at x 12, and its surface runs from 20
    // to 280.
    const int w = r.width() - margini_.left() - margini_.right() + o.left() + o.right();
    const int h =
        v.item->hasHeightForWidth() ? v.item->heightForWidth(w) : v.item->sizeHint().height();
    const QRect g(r.left() + margini_.left() - o.left(), y - o.top(), w, h);
    QWidget* widget = v.item->widget();
    if (dove && widget) (*dove)[widget] = g;
    if (applica) {
      // Straight to the widget: QWidgetItem would keep it inside the
      // layout's rectangle, where its shadow margin is meant to stick out.
      if (widget) {
        const auto scarto = scarti_.find(widget);
        widget->setGeometry(
            scarto == scarti_.end()
                ? g
                : g.translated(0, static_cast<int>(std::lround(scarto->second * resto))));
      } else {
        v.item->setGeometry(g);
      }
    }
    // Only the surface height counts: a 40-high widget with shadows of 8 above and below advances
    // y by 24.
    y += h - o.top() - o.bottom();
  }
  return y + margini_.bottom() - r.top();
}

int ColonnaRilievo::heightForWidth(int w) const { return disponi(QRect(0, 0, w, 0), false); }

QSize ColonnaRilievo::sizeHint() const {
  int larghezza = 0;
  for (const Voce& v : voci_)
    if (!v.item->isEmpty())
      larghezza = std::max(larghezza,
                           v.item->sizeHint().width() - v.margini().left() - v.margini().right());
  larghezza += margini_.left() + margini_.right();
  return {larghezza, heightForWidth(larghezza)};
}

QSize ColonnaRilievo::minimumSize() const {
  int larghezza = 0;
  for (const Voce& v : voci_)
    if (!v.item->isEmpty())
      larghezza = std::max(
          larghezza, v.item->minimumSize().width() - v.margini().left() - v.margini().right());
  // No minimum height is given, as the height depends on the width and heightForWidth answers for
  // it.
  return {larghezza + margini_.left() + margini_.right(), 0};
}

void ColonnaRilievo::setGeometry(const QRect& r) {
  QLayout::setGeometry(r);
  disponi(r, true);
}

}  // namespace zafolvi::ui
