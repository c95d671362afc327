/*
 * Computes the next selection from the current one, the row order and one action, without changing
 * its inputs or touching any widget. riduci dispatches on the action and copies the state where it
 * has to change; row clicks go through clic, the only place with ranges and modifiers. Effects are
 * returned as data for the caller to carry out.
 */
#include "ui/windows/SelezioneCoda.h"

#include <algorithm>

namespace zafolvi::ui {
namespace {

// Merges the lambdas into one overload set for std::visit; an action type without a matching
// lambda fails to compile.
template <class... F>
struct Casi : F... {
  using F::operator()...;
};

using Effetto = EsitoSelezione::Effetto;

EsitoSelezione esito(StatoSelezione s, Effetto e = Effetto::nessuno, QSet<QUuid> ids = {}) {
  return {std::move(s), e, std::move(ids)};
}

std::optional<std::size_t> indice(const std::vector<QUuid>& righe, const QUuid& id) {
  auto it = std::find(righe.begin(), righe.end(), id);
  if (it == righe.end()) return std::nullopt;
  return std::size_t(it - righe.begin());
}

// The double click is tested first, whatever modifiers are held; a count of 3 is handled like a
// single click.
EsitoSelezione clic(StatoSelezione s, const std::vector<QUuid>& righe, const azione::Clic& c) {
  // The first click of the pair has already selected the row.
  if (c.conteggio == 2) return esito(std::move(s), Effetto::rivela, {c.id});
  if (c.ctrl) {
    // remove reports whether the row was there, which makes this a toggle; the anchor moves to the
    // row even when it was just deselected.
    if (!s.selezione.remove(c.id)) s.selezione.insert(c.id);
    s.ancora = c.id;
    return esito(std::move(s));
  }
  if (c.shift && s.ancora) {
    // With rows A B C D, anchor D and a click on B, i = 3 and j = 1 select B, C and D. The anchor
    // stays on D, so another Shift-click pivots on the same row.
    const auto i = indice(righe, *s.ancora);
    const auto j = indice(righe, c.id);
    if (i && j) {
      s.selezione.clear();
      for (std::size_t k = std::min(*i, *j); k <= std::max(*i, *j); ++k)
        s.selezione.insert(righe[k]);
      return esito(std::move(s));
    }
  }
  // Also reached by a Shift-click without an anchor, or with one whose row has left the queue.
  s.selezione = {c.id};
  s.ancora = c.id;
  return esito(std::move(s));
}

}  // namespace

EsitoSelezione riduci(const StatoSelezione& stato, const std::vector<QUuid>& righe,
                      const AzioneSelezione& a) {
  return std::visit(Casi{
                        [&](const azione::Clic& c) { return clic(stato, righe, c); },
                        [&](const azione::TastoDestro& t) {
                          StatoSelezione s = stato;
                          // A right click inside the selection keeps it whole, so the menu acts on
                          // all its rows; outside, the clicked row replaces it.
                          if (!s.selezione.contains(t.id)) {
                            s.selezione = {t.id};
                            s.ancora = t.id;
                          }
                          // Copied before s is moved into the result.
                          QSet<QUuid> ids = s.selezione;
                          return esito(std::move(s), Effetto::apriMenu, std::move(ids));
                        },
                        [&](const azione::SelezionaTutto&) {
                          StatoSelezione s = stato;
                          s.selezione = QSet<QUuid>(righe.begin(), righe.end());
                          return esito(std::move(s));
                        },
                        [&](const azione::Esc& e) {
                          // An open menu takes the first Esc and the selection survives; the next
                          // one clears it.
                          if (e.menuAperto) return esito(stato, Effetto::chiudiMenu);
                          StatoSelezione s = stato;
                          s.selezione.clear();
                          return esito(std::move(s));
                        },
                        [&](const azione::ClicVuoto&) {
                          // The anchor is kept, so a later Shift-click can still extend from it.
                          StatoSelezione s = stato;
                          s.selezione.clear();
                          return esito(std::move(s));
                        },
                    },
                    a);
}

}  // namespace zafolvi::ui
