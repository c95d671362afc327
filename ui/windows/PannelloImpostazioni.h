#pragma once
// The settings side panel: a scrolling column with the note on whom the
// settings apply to, then the six group boxes in the stored order. It is
// built in the interface language of the time; a language change builds a
// new panel. Every
// control edits the settings on display through QueueModel::pannello(); the
// panel keeps no copy of them. Which groups are open and their order are the
// panel's own stored settings. While a run goes on the whole column is
// disabled.
#include <QScrollArea>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/kit/VoceMenu.h"
#include "ui/windows/GruppoPannello.h"
#include "ui/windows/StatoGruppi.h"

namespace zafolvi {
class QueueModel;
namespace platform {
class Defaults;
}
}  // namespace zafolvi

namespace zafolvi::ui {

class ColonnaRilievo;
class ContenutoGruppo;
class NotaPannello;
class RiquadroGruppo;

class PannelloImpostazioni : public QScrollArea {
 public:
  // Asks for an output folder; nothing when the person cancels.
  using SceltaCartella = std::function<std::optional<std::string>(QWidget* genitore)>;
  // Asks for ICC profile files; empty when the person cancels.
  using SceltaProfili = std::function<std::vector<std::string>(QWidget* genitore)>;

  struct Dipendenze {
    platform::Defaults* store = nullptr;  // open groups and their order; null: the standard store
    std::optional<bool> conA1;            // the restoration network is loaded; none: asked once
    SceltaCartella sceltaCartella;        // empty: the desktop's folder dialog
    SceltaProfili sceltaProfili;          // empty: the desktop's file dialog
  };

  PannelloImpostazioni(QueueModel& modello, QWidget* parent = nullptr);
  PannelloImpostazioni(QueueModel& modello, Dipendenze dipendenze, QWidget* parent = nullptr);
  ~PannelloImpostazioni() override;

  // What is on screen, for the main window's tests and pictures.
  NotaPannello* nota() const { return nota_; }
  QWidget* colonna() const { return colonna_; }
  RiquadroGruppo* riquadro(GruppoPannello g) const { return riquadri_.at(g); }
  std::vector<GruppoPannello> ordineMostrato() const;
  std::optional<GruppoPannello> sopraGruppo() const { return sopra_; }
  StatoGruppi& stato() { return stato_; }

  // The rows of a header's in-window menu, enabled as the order allows.
  std::vector<VoceMenu> vociMenu(GruppoPannello g);

 private:
  void costruisci();
  // The model changed: note, enabling and every row.
  void aggiorna();
  // The stored open flags or order changed.
  void aggiornaGruppi(bool animato);
  void impostaSopra(GruppoPannello g, bool sopra);
  void apriMenu(GruppoPannello g, QPointF inFinestra);

  QueueModel& modello_;
  Dipendenze dip_;
  StatoGruppi stato_;
  bool conA1_;
  QWidget* colonna_ = nullptr;
  ColonnaRilievo* layout_ = nullptr;
  NotaPannello* nota_ = nullptr;
  std::map<GruppoPannello, RiquadroGruppo*> riquadri_;
  std::map<GruppoPannello, ContenutoGruppo*> contenuti_;
  std::optional<GruppoPannello> sopra_;
  std::vector<int> osservatori_;
};

}  // namespace zafolvi::ui
