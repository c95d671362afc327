#pragma once
// The detail-and-noise group: the five optional adjustments of the RAW
// developer, all disabled for a DNG of the sensor data.
#include <vector>

#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class Spiegazione;

class GruppoDettaglio : public ContenutoGruppo {
 public:
  explicit GruppoDettaglio(QueueModel& modello, QWidget* parent = nullptr);
  void aggiorna(const ConversionSettings& s) override;
  void aggiornaTesti() override;

 private:
  std::vector<QWidget*> righe_;
  Spiegazione* spiegazione_;
};

}  // namespace zafolvi::ui
