/*
 * Builds rows from a default value, which takes a fresh id on construction; copying a row keeps
 * its id.
 */
#include "ui/kit/VoceMenu.h"

#include <atomic>

namespace zafolvi::ui {

std::uint64_t VoceMenu::nuovoId() {
  // Atomic, so rows made on different threads get distinct ids; the first is 1.
  static std::atomic<std::uint64_t> prossimo{1};
  return prossimo.fetch_add(1);
}

VoceMenu VoceMenu::voce(const QString& testo, std::function<void()> azione, Stato stato) {
  VoceMenu v;
  v.tipo = Tipo::voce;
  v.testo = testo;
  v.spunta = stato.spunta;
  v.attiva = stato.attiva;
  v.pericolo = stato.pericolo;
  v.azione = std::move(azione);
  return v;
}

VoceMenu VoceMenu::titolo(const QString& testo) {
  VoceMenu v;
  v.tipo = Tipo::titolo;
  v.testo = testo;
  return v;
}

VoceMenu VoceMenu::separatore() {
  VoceMenu v;
  v.tipo = Tipo::separatore;
  return v;
}

}  // namespace zafolvi::ui
