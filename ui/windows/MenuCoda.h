#pragma once
// The rows of the queue's two in-window menus as plain data: the context menu
// of the selection and the per-file demosaic menu under a row's pill, with
// their check marks and enabled states, and the pill's own text. A row names
// its action; `esegui` carries it out on the model with the ids the menu was
// opened for.
#include <QSet>
#include <QUuid>
#include <string>
#include <vector>

#include "core/ModoSensore.h"
#include "queue/QueueItem.h"

namespace zafolvi {
class QueueModel;
}

namespace zafolvi::ui {

struct AzioneCoda {
  enum class Tipo { nessuna, mostra, rimetti, sensore, togli };
  Tipo tipo = Tipo::nessuna;
  ModoSensore modo = ModoSensore::auto_;  // for sensore
  bool operator==(const AzioneCoda&) const = default;
};

struct RigaMenuCoda {
  enum class Tipo { voce, titolo, separatore };
  Tipo tipo = Tipo::voce;
  std::string testo;
  bool spunta = false;
  bool attiva = true;
  bool pericolo = false;
  AzioneCoda azione;
  bool operator==(const RigaMenuCoda&) const = default;
};

// The context menu for `ids` (the items whose id is in it, in queue order,
// decide the check marks and "show"); `inCorso` is the model's isRunning.
std::vector<RigaMenuCoda> vociMenuContesto(const std::vector<QueueItem>& items,
                                           const QSet<QUuid>& ids, bool inCorso, bool conA1);

// The pill of a row: the short name of the method the file gets, with
// " (auto)" when its stored mode is automatic; the tooltip is the method's
// long name.
std::string testoPillola(const QueueItem& item, bool conA1);
std::string suggerimentoPillola(const QueueItem& item, bool conA1);
// The pill opens its menu unless a run is going on or the file is converting.
bool pillolaAttiva(const QueueItem& item, bool inCorso);
// The whole selection when the row is in it, else the row alone.
QSet<QUuid> destinatariPillola(const QueueItem& item, const QSet<QUuid>& selezione);
// The five modes; the check follows this file's stored mode, and the raw
// mosaic is offered only when this file's format is DNG.
std::vector<RigaMenuCoda> vociMenuDemosaic(const QueueItem& item, bool conA1);

void esegui(QueueModel& model, const AzioneCoda& azione, const QSet<QUuid>& ids);

}  // namespace zafolvi::ui
