#pragma once
// The questions the windows ask through a presenter that tests replace: the
// stop confirmation and the choice of files to add.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace zafolvi::ui {

struct DomandaConferma {
  std::string titolo, messaggio, conferma, annulla;
};

struct Domande {
  // True when the person confirmed (the destructive button).
  std::function<bool(QWidget* padre, const DomandaConferma&)> conferma;
  // The files and folders chosen, or nothing when the dialog was cancelled.
  std::function<std::optional<std::vector<std::string>>(QWidget* padre)> sceltaFile;

  // The real dialogs: a message box, and Qt's own file dialog that takes
  // several RAW files and folders together.
  static Domande diSistema();
};

}  // namespace zafolvi::ui
