/*
 * Keeps pointers to the rows that the constructor creates, so that mostraRighe() can update them
 * in place and callers can reach the individual controls.
 */
#pragma once
// The demosaic group: the method, its explanation and the ZADemosaicHD
// settings that apply to the method shown.
#include "core/ModoSensore.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class CursoreConTitolo;
class InterruttoreRilievo;
class Spiegazione;

class GruppoDemosaic : public ContenutoGruppo {
 public:
  GruppoDemosaic(QueueModel& modello, bool conA1, QWidget* parent = nullptr);

  MenuRilievo<ModoSensore>* metodo() const { return metodo_; }
  Spiegazione* testoSensore() const { return testoSensore_; }
  Spiegazione* notaRete() const { return notaRete_; }
  CursoreConTitolo* incisivita() const { return incisivita_; }
  InterruttoreRilievo* lisciatura() const { return lisciatura_; }

 protected:
  void mostraRighe(const ConversionSettings& s) override;

 private:
  // Used both for the menu's first contents and for refilling it from mostraRighe().
  std::vector<VoceScelta<ModoSensore>> voci(const ConversionSettings& s) const;

  // Set in the initializer list, before the constructor body calls voci(), which reads it for the
  // labels. Nothing here changes it later.
  bool conA1_;
  MenuRilievo<ModoSensore>* metodo_;
  Spiegazione* testoSensore_;
  Spiegazione* notaRete_;
  CursoreConTitolo* incisivita_;
  Spiegazione* spiegazioneIncisivita_;
  InterruttoreRilievo* lisciatura_;
  Spiegazione* spiegazioneLisciatura_;
};

}  // namespace zafolvi::ui
