/*
 * Walks a widget tree depth first, parents before children, calling aggiorna() on the kit controls
 * it meets.
 */
#include "ui/kit/Legame.h"

#include <QWidget>

namespace zafolvi::ui {

void aggiornaTutti(QWidget* radice) {
  if (!radice) return;
  if (auto* a = dynamic_cast<Aggiornabile*>(radice)) a->aggiorna();
  for (QWidget* figlio : radice->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    aggiornaTutti(figlio);
}

}  // namespace zafolvi::ui
