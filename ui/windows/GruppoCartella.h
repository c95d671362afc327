#pragma once
// The output-folder group: where the outputs go, and the buttons that choose
// a folder or go back to writing beside each original.
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::ui {

class BottoneRilievo;
class BottoniAffiancati;
class RigaCartella;

class GruppoCartella : public ContenutoGruppo {
 public:
  GruppoCartella(QueueModel& modello, PannelloImpostazioni::SceltaCartella scelta,
                 QWidget* parent = nullptr);

  RigaCartella* percorso() const { return percorso_; }
  BottoneRilievo* scegli() const { return scegli_; }
  BottoneRilievo* accanto() const { return accanto_; }

 protected:
  void mostraRighe(const ConversionSettings& s) override;

 private:
  // "Scegli cartella…": asks for a folder; a cancelled dialog changes nothing.
  void scegliCartella();

  PannelloImpostazioni::SceltaCartella scelta_;
  RigaCartella* percorso_;
  BottoneRilievo* scegli_;
  BottoneRilievo* accanto_;
  BottoniAffiancati* bottoni_;
};

}  // namespace zafolvi::ui
