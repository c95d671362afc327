#pragma once
// The side panel's own stored settings: which groups are open and their
// order, kept in the application's settings store and read afresh at every
// use, so every panel of the process shows the same state.
#include <string>
#include <vector>

#include "ui/windows/GruppoPannello.h"

namespace zafolvi::platform {
class Defaults;
}

namespace zafolvi::ui {

class StatoGruppi {
 public:
  explicit StatoGruppi(platform::Defaults& store) : store_(store) {}

  bool aperto(GruppoPannello g) const;
  // Writes nothing for cartella, which is always open.
  void impostaAperto(GruppoPannello g, bool aperto);

  std::string ordineSalvato() const;
  OrdineGruppi ordine() const { return Gruppi::ordine(ordineSalvato()); }
  Gruppi::Mosse mosse(GruppoPannello g) const { return Gruppi::mosse(ordineSalvato(), g); }
  void sposta(GruppoPannello g, int t);
  void ripristinaOrdine();
  // True when the drop was taken (and the new order stored).
  bool rilascia(const std::vector<std::string>& voci, GruppoPannello bersaglio);

  platform::Defaults& store() const { return store_; }

 private:
  platform::Defaults& store_;
};

}  // namespace zafolvi::ui
