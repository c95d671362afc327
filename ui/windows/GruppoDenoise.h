#pragma once
// The ZADenoise group, in one of two forms decided once per process: with
// the restoration network, a switch that applies only to the HD methods and
// says why otherwise; without it, the sensor-data denoiser with its three
// strengths.
#include <vector>

#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class CursoreDenoise;
class InterruttoreRilievo;
class Spiegazione;

class GruppoDenoise : public ContenutoGruppo {
 public:
  GruppoDenoise(QueueModel& modello, bool conA1, QWidget* parent = nullptr);

  InterruttoreRilievo* interruttore() const { return interruttore_; }
  Spiegazione* nonValido() const { return nonValido_; }
  const std::vector<CursoreDenoise*>& cursori() const { return cursori_; }

 protected:
  void mostraRighe(const ConversionSettings& s) override;

 private:
  bool conA1_;
  InterruttoreRilievo* interruttore_;
  Spiegazione* nonValido_ = nullptr;      // network form
  std::vector<CursoreDenoise*> cursori_;  // sensor form
};

}  // namespace zafolvi::ui
