#pragma once
// The output colour-space chooser: a caption, a menu of the five built-in
// spaces and the imported ICC profiles, a button that imports profiles from
// files (and, for a chosen imported profile, one that removes it), and an
// orange line under them for a failed import or a chosen profile that is no
// longer there. The choice lives in the settings on display; the chooser
// keeps only the list of imported profiles (read when it is made, refreshed
// by its own import and removal) and the last import error.
// It stays usable for DNG too: its caption says the setting does not apply there.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/OutputColorSpace.h"
#include "ui/kit/Legame.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::ui {

class BottoneRilievo;
class BottoniAffiancati;
class ColonnaRilievo;
class TestoRilievo;

class SceltaSpazioColore : public QWidget {
 public:
  SceltaSpazioColore(Legame<OutputColorSpace> scelta,
                     PannelloImpostazioni::SceltaProfili sceltaProfili, QWidget* parent = nullptr);

  void impostaAttivo(bool attivo) { attivo_ = attivo; }
  bool attivo() const { return attivo_; }
  // Shows the choice `c`.
  void mostra(const OutputColorSpace& c);

  // The import button: asks for files and imports them one after the other.
  void importa();
  // The remove button: removes the chosen imported profile, back to sRGB.
  void rimuovi();

  const std::vector<OutputColorSpace>& importati() const { return importati_; }
  MenuRilievo<OutputColorSpace>* menu() const { return menu_; }
  BottoneRilievo* bottoneImporta() const { return importa_; }
  BottoneRilievo* bottoneRimuovi() const { return rimuovi_; }
  // The orange line, when it shows.
  std::optional<QString> avviso() const;

 private:
  void aggiornaMenu(const OutputColorSpace& c);

  Legame<OutputColorSpace> scelta_;
  PannelloImpostazioni::SceltaProfili sceltaProfili_;
  bool attivo_ = true;
  std::vector<OutputColorSpace> importati_;
  std::optional<std::string> errore_;

  ColonnaRilievo* colonna_;
  MenuRilievo<OutputColorSpace>* menu_;
  BottoneRilievo* importa_;
  BottoneRilievo* rimuovi_;
  BottoniAffiancati* bottoni_;
  TestoRilievo* avviso_;
  QString fuoriElenco_;
};

}  // namespace zafolvi::ui
