#pragma once
// The demosaic group: the method, its explanation and the ZADemosaicHD
// settings that apply to the method shown.
#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class Etichetta;
class Spiegazione;

class GruppoDemosaic : public ContenutoGruppo {
 public:
  GruppoDemosaic(QueueModel& modello, bool conA1, QWidget* parent = nullptr);
  void aggiorna(const ConversionSettings& s) override;
  void aggiornaTesti() override;

 private:
  bool conA1_;
  Etichetta* titolo_;
  QWidget* metodo_;
  Spiegazione* testoSensore_;
  Spiegazione* notaRete_;
  QWidget* incisivita_;
  Spiegazione* spiegazioneIncisivita_;
  QWidget* lisciatura_;
  Spiegazione* spiegazioneLisciatura_;
};

}  // namespace zafolvi::ui
