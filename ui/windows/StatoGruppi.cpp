/*
 * Reads and writes the panel's group state straight through the settings store, with no copy held
 * here; key names, initial states and order rules come from Gruppi.
 */
#include "ui/windows/StatoGruppi.h"

#include <nlohmann/json.hpp>

#include "platform/Defaults.h"

namespace zafolvi::ui {

bool StatoGruppi::aperto(GruppoPannello g) const {
  // A group without a key counts as open whatever is stored.
  const auto chiave = Gruppi::chiaveAperto(g);
  return !chiave || store_.boolean(*chiave, Gruppi::apertoIniziale(g));
}

void StatoGruppi::impostaAperto(GruppoPannello g, bool aperto) {
  if (const auto chiave = Gruppi::chiaveAperto(g)) store_.set(*chiave, aperto);
}

std::string StatoGruppi::ordineSalvato() const {
  return store_.text(Gruppi::chiaveOrdine).value_or(std::string());
}

void StatoGruppi::sposta(GruppoPannello g, int t) {
  store_.set(Gruppi::chiaveOrdine, Gruppi::sposta(ordineSalvato(), g, t));
}

void StatoGruppi::ripristinaOrdine() { store_.set(Gruppi::chiaveOrdine, std::string()); }

bool StatoGruppi::rilascia(const std::vector<std::string>& voci, GruppoPannello bersaglio) {
  // No value means the drop was not taken, so the stored order stays untouched.
  const auto nuovo = Gruppi::rilascio(ordineSalvato(), voci, bersaglio);
  if (nuovo) store_.set(Gruppi::chiaveOrdine, *nuovo);
  return nuovo.has_value();
}

}  // namespace zafolvi::ui
