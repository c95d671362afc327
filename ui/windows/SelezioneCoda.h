#pragma once
// The selection rules of the queue list as a reducer: the selection (the
// model's) and the anchor of Shift-click ranges (the list's own) go in with
// one user action, and the new pair comes out with what else the action asks
// for (reveal outputs, close the open menu, open the context menu). The rows
// are given as their ids in queue order.
#include <QSet>
#include <QUuid>
#include <optional>
#include <variant>
#include <vector>

namespace zafolvi::ui {

struct StatoSelezione {
  QSet<QUuid> selezione;
  std::optional<QUuid> ancora;
  bool operator==(const StatoSelezione&) const = default;
};

namespace azione {
// A left click on a row; Ctrl is tested before Shift.
struct Clic {
  QUuid id;
  bool ctrl = false;
  bool shift = false;
  int conteggio = 1;  // 2 for the second click of a double click
};
struct TastoDestro {
  QUuid id;
};
struct SelezionaTutto {};
struct Esc {
  bool menuAperto = false;
};
// A click on the empty strip under the rows or on the drop zone.
struct ClicVuoto {};
}  // namespace azione

using AzioneSelezione = std::variant<azione::Clic, azione::TastoDestro, azione::SelezionaTutto,
                                     azione::Esc, azione::ClicVuoto>;

struct EsitoSelezione {
  enum class Effetto { nessuno, rivela, chiudiMenu, apriMenu };
  StatoSelezione stato;
  Effetto effetto = Effetto::nessuno;
  QSet<QUuid> ids;  // what rivela and apriMenu act on
};

EsitoSelezione riduci(const StatoSelezione& stato, const std::vector<QUuid>& righe,
                      const AzioneSelezione& azione);

}  // namespace zafolvi::ui
