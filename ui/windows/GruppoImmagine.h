/*
 * Binds both choices to the conversion settings and keeps them visible at all times: mostraRighe()
 * only enables or disables them.
 */
#pragma once
// The image group: the output size and the output colour space.
#include "ui/kit/MenuRilievo.h"
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::ui {

class SceltaSpazioColore;

class GruppoImmagine : public ContenutoGruppo {
 public:
  GruppoImmagine(QueueModel& modello, PannelloImpostazioni::SceltaProfili sceltaProfili,
                 QWidget* parent = nullptr);
  MenuRilievo<double>* dimensione() const { return dimensione_; }
  SceltaSpazioColore* spazioColore() const { return spazio_; }

 protected:
  void mostraRighe(const ConversionSettings& s) override;

 private:
  MenuRilievo<double>* dimensione_;
  // Unlike the size menu, it is also handed the current colour space explicitly at each
  // mostraRighe().
  SceltaSpazioColore* spazio_;
};

}  // namespace zafolvi::ui
