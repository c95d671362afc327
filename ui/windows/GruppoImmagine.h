#pragma once
// The image group: the output size and the output colour space.
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::ui {

class Etichetta;
class SceltaSpazioColore;

class GruppoImmagine : public ContenutoGruppo {
 public:
  GruppoImmagine(QueueModel& modello, PannelloImpostazioni::SceltaProfili sceltaProfili,
                 QWidget* parent = nullptr);
  void aggiorna(const ConversionSettings& s) override;
  void aggiornaTesti() override;
  SceltaSpazioColore* spazioColore() const { return spazio_; }

 private:
  Etichetta* titoloDimensione_;
  QWidget* dimensione_;
  SceltaSpazioColore* spazio_;
};

}  // namespace zafolvi::ui
