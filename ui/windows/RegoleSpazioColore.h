#pragma once
// The colour-space chooser's rules, apart from its widget: the rows of its
// menu, when the remove button and the orange notice show, and an import run
// over the files a person chose.
#include <optional>
#include <string>
#include <vector>

#include "core/OutputColorSpace.h"

namespace zafolvi::ui::SpazioColore {

struct Voce {
  OutputColorSpace id;
  std::string testo;
  bool attiva = true;
};

struct Menu {
  std::vector<Voce> voci;                     // built-ins, then the imported profiles
  std::vector<OutputColorSpace> separaPrima;  // the first imported profile, when there is one
  std::string testoFuoriElenco;               // for a choice that is not among the rows
};
Menu menu(const std::vector<OutputColorSpace>& importati, const OutputColorSpace& scelta);

bool mostraRimuovi(const OutputColorSpace& scelta, const std::vector<OutputColorSpace>& importati);

// The orange line: the import error when there is one, else the notice of a
// chosen profile that is no longer there, else nothing.
std::optional<std::string> notizia(const std::optional<std::string>& errore,
                                   const OutputColorSpace& scelta,
                                   const std::vector<OutputColorSpace>& importati);

// One confirmed import run: every file in order; the last success becomes the
// choice, the last failure the error line ("name: reason").
struct EsitoImportazione {
  std::optional<OutputColorSpace> scelta;  // none: the choice stays
  std::optional<std::string> errore;
};
EsitoImportazione importa(const std::vector<std::string>& files);

}  // namespace zafolvi::ui::SpazioColore
