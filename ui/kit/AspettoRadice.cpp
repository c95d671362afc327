#include "ui/kit/AspettoRadice.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>

namespace zafolvi::ui {

Velo::Velo(QWidget* parent, std::optional<Aspetto> fisso) : QWidget(parent), fisso_(fisso) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  if (parent) {
    parent->installEventFilter(this);
    setGeometry(parent->rect());
  }
  raise();
  show();
}

Aspetto Velo::aspettoSeguito() const { return fisso_ ? *fisso_ : Tema::aspetto(); }

bool Velo::eventFilter(QObject* o, QEvent* e) {
  if (o == parentWidget()) {
    if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // Children added later would cover the veil: it goes back on top.
    if (e->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child() != this) raise();
  }
  return QWidget::eventFilter(o, e);
}

void Velo::paintEvent(QPaintEvent*) {
  if (!steso()) return;
  QPainter p(this);
  p.fillRect(rect(), Aspetti::veloZandoro());
}

Velo* aspettoZA(QWidget* radice, bool velo) {
  // The scheme and Qt's palette come from Tema for every window; only the
  // veil belongs to the root.
  return velo ? new Velo(radice) : nullptr;
}

}  // namespace zafolvi::ui
