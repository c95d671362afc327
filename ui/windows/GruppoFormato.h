#pragma once
// The output-format group: the format, and below it what that format asks
// for (TIFF compression, a quality, or the DNG compression, encoding and
// quality with their explanation).
#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class Etichetta;
class Spiegazione;

class GruppoFormato : public ContenutoGruppo {
 public:
  explicit GruppoFormato(QueueModel& modello, QWidget* parent = nullptr);
  void aggiorna(const ConversionSettings& s) override;
  void aggiornaTesti() override;

 private:
  QWidget* formati_;
  Etichetta* titoloTiff_;
  QWidget* compressioneTiff_;
  QWidget* qualitaJpeg_;
  QWidget* qualitaModerna_;
  Spiegazione* notaFormato_;
  Etichetta* titoloDNG_;
  QWidget* compressioneDNG_;
  Etichetta* titoloCodifica_;
  QWidget* codifica_;
  QWidget* qualitaDNG_;
  Spiegazione* testoDNG_;
};

}  // namespace zafolvi::ui
