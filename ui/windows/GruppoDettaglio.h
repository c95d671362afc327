#pragma once
// The detail-and-noise group: the five optional adjustments of the RAW
// developer, all disabled for a DNG of the sensor data.
#include <vector>

#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class RegolazioneFacoltativa;

class GruppoDettaglio : public ContenutoGruppo {
 public:
  explicit GruppoDettaglio(QueueModel& modello, QWidget* parent = nullptr);
  const std::vector<RegolazioneFacoltativa*>& regolazioni() const { return righe_; }

 protected:
  void mostraRighe(const ConversionSettings& s) override;

 private:
  std::vector<RegolazioneFacoltativa*> righe_;
};

}  // namespace zafolvi::ui
