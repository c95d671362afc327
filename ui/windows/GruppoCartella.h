#pragma once
// The output-folder group: where the outputs go, and the buttons that choose
// a folder or go back to writing beside each original.
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::ui {

class BottoniAffiancati;
class RigaCartella;

class GruppoCartella : public ContenutoGruppo {
 public:
  GruppoCartella(QueueModel& modello, PannelloImpostazioni::SceltaCartella scelta,
                 QWidget* parent = nullptr);
  void aggiorna(const ConversionSettings& s) override;
  void aggiornaTesti() override;

  // "Scegli cartella…": asks for a folder; a cancelled dialog changes nothing.
  void scegliCartella();
  // "Accanto all'originale".
  void accantoAllOriginale();

 private:
  PannelloImpostazioni::SceltaCartella scelta_;
  RigaCartella* percorso_;
  QWidget* scegli_;
  QWidget* accanto_;
  BottoniAffiancati* bottoni_;
};

}  // namespace zafolvi::ui
