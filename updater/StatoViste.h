#pragma once
// What the two update views show, chosen from a few values, apart from the
// widgets that draw it: the banner of the main window and the Updates tab of
// the settings window.
#include <QString>
#include <optional>

#include "updater/Aggiornamenti.h"

namespace zafolvi {

// Shown in place of the install buttons when the install cannot be replaced.
QString testoNonModificabile();

struct StatoBanner {
  bool visibile = false;   // a newer version is known
  QString testo;           // which one, and the running one
  bool progresso = false;  // an installation runs: indicator and its text
  QString testoStato;
  bool pulsante = false;  // "Aggiorna"
  QString titoloPulsante;
  QString aiutoPulsante;
  bool nota = false;  // the install cannot be replaced: this text instead
  QString testoNota;

  static StatoBanner da(const std::optional<Aggiornamenti::Versione>& aggiornamento,
                        const std::optional<QString>& stato, const QString& versioneApp,
                        bool modificabile);
};

// The tab's own state: the manual check and its result line. Starts again
// from these values whenever the tab is built anew.
struct ControlloManuale {
  bool controllo = false;        // a manual check runs
  std::optional<QString> esito;  // its result line (or progress text)
  bool errore = false;           // it failed

  void inizia();
  void concludi(const Aggiornamenti::Esito& esito);
};

enum class ColoreRiga { testo, arancioTesto, verde };

struct StatoScheda {
  QString titolo;  // "ZAFolvi versione …"
  QString titoloControllo;
  bool controlloAbilitato = true;
  bool progresso = false;  // beside the check button
  std::optional<QString> riga;
  ColoreRiga coloreRiga = ColoreRiga::testo;
  bool rigaACapo = false;  // the check's own line wraps
  bool pulsanteInstalla = false;
  QString titoloInstalla;
  bool nota = false;  // in place of the install button
  QString testoNota;
  QString etichettaAutomatici;

  static StatoScheda da(const ControlloManuale& manuale,
                        const std::optional<Aggiornamenti::Versione>& aggiornamento,
                        const std::optional<QString>& stato, const QString& versioneApp,
                        bool modificabile);
};

}  // namespace zafolvi
