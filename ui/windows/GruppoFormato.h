/*
 * Holds a pointer for each row of every format, including those currently hidden, so an accessor
 * returns a valid control whatever format is selected. The rows are created in the constructor and
 * mostraRighe() then works on the same widgets for the group's whole life.
 */
#pragma once
// The output-format group: the format, and below it what that format asks
// for (TIFF compression, a quality, or the DNG compression, encoding and
// quality with their explanation).
#include "core/OutputFormat.h"
#include "encoders/DNGOpzioni.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

class CursoreConTitolo;
class Etichetta;
class Spiegazione;

class GruppoFormato : public ContenutoGruppo {
 public:
  explicit GruppoFormato(QueueModel& modello, QWidget* parent = nullptr);

  SegmentiRilievo<OutputFormat>* formati() const { return formati_; }
  MenuRilievo<TiffCompression>* compressioneTiff() const { return compressioneTiff_; }
  CursoreConTitolo* qualitaJpeg() const { return qualitaJpeg_; }
  CursoreConTitolo* qualitaModerna() const { return qualitaModerna_; }
  MenuRilievo<DNGCompression>* compressioneDNG() const { return compressioneDNG_; }
  SegmentiRilievo<DNGCodifica>* codifica() const { return codifica_; }
  CursoreConTitolo* qualitaDNG() const { return qualitaDNG_; }
  Spiegazione* testoDNG() const { return testoDNG_; }

 protected:
  void mostraRighe(const ConversionSettings& s) override;

 private:
  // Builds a quality slider bound to the given field, names it and adds it as a row before
  // returning it, so the caller must not add it again.
  CursoreConTitolo* qualita(double ConversionSettings::*campo, double passo, const char* nome);

  SegmentiRilievo<OutputFormat>* formati_;
  Etichetta* titoloTiff_;
  MenuRilievo<TiffCompression>* compressioneTiff_;
  CursoreConTitolo* qualitaJpeg_;
  CursoreConTitolo* qualitaModerna_;
  // Has no fixed text: it takes the current format's note, and shows only together with the modern
  // quality slider.
  Spiegazione* notaFormato_;
  Etichetta* titoloDNG_;
  MenuRilievo<DNGCompression>* compressioneDNG_;
  // Shown and hidden with codifica_, which it heads.
  Etichetta* titoloCodifica_;
  SegmentiRilievo<DNGCodifica>* codifica_;
  CursoreConTitolo* qualitaDNG_;
  Spiegazione* testoDNG_;
};

}  // namespace zafolvi::ui
