#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

ContenutoGruppo::ContenutoGruppo(QueueModel& modello, QWidget* parent)
    : QWidget(parent), modello_(modello), colonna_(new ColonnaRilievo(10, {}, this)) {
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

void mostra(QWidget* w, bool visibile) {
  if (w->isHidden() == visibile) w->setVisible(visibile);
}

}  // namespace zafolvi::ui
