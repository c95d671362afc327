/*
 * Keeps a window's background colour equal to the relief colour of its scheme, checking it at
 * construction and again on each show, paint or dynamic property change.
 */
#include "ui/kit/BarraTitoloRilievo.h"

#include <QEvent>
#include <QWidget>

#include "ui/kit/Rilievo.h"

namespace zafolvi::ui {

BarraTitoloRilievo::BarraTitoloRilievo(QWidget* finestra) : QObject(finestra), finestra_(finestra) {
  finestra->setAutoFillBackground(true);
  finestra->installEventFilter(this);
  applica();
}

void BarraTitoloRilievo::applica() {
  const QColor c = Rilievo::sfondo.per(finestra_);
  QPalette p = finestra_->palette();
  // Setting a palette makes the window repaint, which leads back here; stopping on an equal colour
  // ends the cycle.
  if (p.color(QPalette::Window) == c) return;
  p.setColor(QPalette::Window, c);
  finestra_->setPalette(p);
}

bool BarraTitoloRilievo::eventFilter(QObject* o, QEvent* e) {
  // The scheme is resolved at paint time, like every palette colour.
  if (o == finestra_ && (e->type() == QEvent::Paint || e->type() == QEvent::Show ||
                         e->type() == QEvent::DynamicPropertyChange))
    applica();
  return QObject::eventFilter(o, e);
}

}  // namespace zafolvi::ui
