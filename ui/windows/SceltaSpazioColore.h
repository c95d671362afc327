#pragma once
// The output colour-space chooser: a caption, a menu of the five built-in
// spaces and the imported ICC profiles, a button that imports profiles from
// files (and, for a chosen imported profile, one that removes it), and an
// orange line under them for a failed import or a chosen profile that is no
// longer there. The choice lives in the settings on display; the chooser
// keeps only the list of imported profiles and the last import error.
// Kept active for DNG too: its caption says the setting does not apply there.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/OutputColorSpace.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::ui {

class ColonnaRilievo;
class Etichetta;
class TestoRilievo;

class SceltaSpazioColore : public QWidget {
 public:
  struct Scelta {
    std::function<OutputColorSpace()> leggi;
    std::function<void(const OutputColorSpace&)> scrivi;
  };

  SceltaSpazioColore(Scelta scelta, PannelloImpostazioni::SceltaProfili sceltaProfili,
                     QWidget* parent = nullptr);

  void impostaAttivo(bool attivo) { attivo_ = attivo; }
  bool attivo() const { return attivo_; }
  // Shows the choice `c`.
  void aggiorna(const OutputColorSpace& c);
  void aggiornaTesti();

  // The import button: asks for files and imports them one after the other.
  void importa();
  // The remove button: removes the chosen imported profile, back to sRGB.
  void rimuovi();

  const std::vector<OutputColorSpace>& importati() const { return importati_; }
  std::optional<QString> notizia() const;

 private:
  Scelta scelta_;
  PannelloImpostazioni::SceltaProfili sceltaProfili_;
  bool attivo_ = true;
  std::vector<OutputColorSpace> importati_;
  std::optional<std::string> errore_;

  ColonnaRilievo* colonna_;
  Etichetta* didascalia_;
  QWidget* menu_;
  QWidget* bottoni_;
  QWidget* importa_;
  QWidget* rimuovi_;
  TestoRilievo* avviso_;
};

}  // namespace zafolvi::ui
