#include "ui/kit/TastoDestro.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zafolvi::ui {

TastoDestro::TastoDestro(QWidget* bersaglio, std::function<void()> azione)
    : QObject(bersaglio), azione_(std::move(azione)) {
  // The right button reaches the widget as a press; no context-menu event
  // is made from it, here or in any parent.
  bersaglio->setContextMenuPolicy(Qt::PreventContextMenu);
  bersaglio->installEventFilter(this);
}

void TastoDestro::impostaAzione(std::function<void()> azione) { azione_ = std::move(azione); }

bool TastoDestro::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() != Qt::RightButton) return false;
      if (azione_) azione_();
      return true;
    }
    case QEvent::MouseButtonRelease:
      return static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
    case QEvent::ContextMenu:
      return true;  // a keyboard menu key asks for a platform menu too: none
    default:
      return QObject::eventFilter(o, e);
  }
}

}  // namespace zafolvi::ui
