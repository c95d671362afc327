#pragma once
// What the toolbar and the status row read of the queue model, in one value.
#include "queue/QueueModel.h"
#include "ui/windows/RegoleFinestre.h"

namespace zafolvi::ui {

inline StatoCoda statoDi(const QueueModel& m) {
  StatoCoda s;
  s.file = m.items().size();
  s.daConvertire = m.pendingCount();
  s.inCorso = m.isRunning();
  s.inPausa = m.isPaused();
  s.elaborati = m.processed();
  s.totale = m.total();
  s.insieme = m.parallelo();
  s.messaggio = m.messaggio().toStdString();
  return s;
}

}  // namespace zafolvi::ui
