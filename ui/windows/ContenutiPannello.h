#pragma once
// The contents of the six side-panel groups, made for one panel.
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/GruppoPannello.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::ui::ContenutiPannello {

struct Contesto {
  QueueModel& modello;
  bool conA1;  // decides the form of the denoise group for the life of the process
  PannelloImpostazioni::SceltaCartella sceltaCartella;
  PannelloImpostazioni::SceltaProfili sceltaProfili;
};

ContenutoGruppo* crea(GruppoPannello g, const Contesto& contesto);

}  // namespace zafolvi::ui::ContenutiPannello
