#pragma once
// The ZADenoise group, in one of two forms decided once per process: with
// the restoration network, a switch that applies only to the HD methods and
// says why otherwise; without it, the sensor-data denoiser with its three
// strengths.
#include <vector>

#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class Spiegazione;

class GruppoDenoise : public ContenutoGruppo {
 public:
  GruppoDenoise(QueueModel& modello, bool conA1, QWidget* parent = nullptr);
  void aggiorna(const ConversionSettings& s) override;
  void aggiornaTesti() override;

 private:
  bool conA1_;
  QWidget* interruttore_;
  Spiegazione* nonValido_ = nullptr;  // network form
  std::vector<QWidget*> cursori_;     // sensor form
  Spiegazione* spiegazione_;
};

}  // namespace zafolvi::ui
