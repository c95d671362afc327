/*
 * Works out what the banner and the updates tab show, as plain values without widgets. Both start
 * from the known update, the progress text of a running installation, the running version and
 * whether the install can be replaced; the tab also takes the manual check's state, moved on by
 * inizia() and then concludi().
 */
#include "updater/StatoViste.h"

#include "core/Lingua.h"

namespace zafolvi {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QString testoNonModificabile() {
  return q(T(
      "Questa copia di ZAFolvi è in una cartella che non puoi modificare: aggiornala come l'hai "
      "installata.",
      "This copy of ZAFolvi is in a folder you can't change: update it the way you installed it."));
}

StatoBanner StatoBanner::da(const std::optional<Aggiornamenti::Versione>& aggiornamento,
                            const std::optional<QString>& stato, const QString& versioneApp,
                            bool modificabile) {
  StatoBanner b;
  // No known update: the banner stays hidden with its default values, whatever stato holds.
  if (!aggiornamento) return b;
  b.visibile = true;
  // With 2.1 found and 2.0 running, the English text is "ZAFolvi 2.1 is available (this is 2.0)."
  b.testo = q(T("È disponibile ZAFolvi ", "ZAFolvi ")) + aggiornamento->numero +
            q(T(" (questa è la ", " is available (this is ")) + versioneApp + QStringLiteral(").");
  // One of three: a running installation comes first and hides both button and note; otherwise the
  // button shows if the install can be replaced, and the note if not.
  if (stato) {
    b.progresso = true;
    b.testoStato = *stato;
  } else if (modificabile) {
    b.pulsante = true;
    b.titoloPulsante = q(L("Aggiorna"));
    b.aiutoPulsante = q(L("Scarica la nuova versione, chiude ZAFolvi, la installa e la riapre"));
  } else {
    b.nota = true;
    b.testoNota = testoNonModificabile();
  }
  return b;
}

// Clears the error of an earlier check too, as concludi() sets the flag on failure but does not
// reset it.
void ControlloManuale::inizia() {
  controllo = true;
  esito = q(L("Controllo in corso…"));
  errore = false;
}

void ControlloManuale::concludi(const Aggiornamenti::Esito& e) {
  controllo = false;
  // The error is looked at first; a missing nuova means "up to date" just when there was none.
  if (e.errore) {
    errore = true;
    esito = q(L("Controllo non riuscito (internet?): ")) + *e.errore;
  } else if (!e.nuova) {
    esito = q(L("Hai già l'ultima versione."));
  } else {
    esito = q(T("È disponibile ZAFolvi ", "ZAFolvi ")) + e.nuova->numero +
            q(T(". «Aggiorna ora» la scarica, chiude ZAFolvi, la installa e la riapre.",
                " is available. “Update now” downloads it, closes ZAFolvi, installs it and reopens "
                "it."));
  }
}

StatoScheda StatoScheda::da(const ControlloManuale& m,
                            const std::optional<Aggiornamenti::Versione>& aggiornamento,
                            const std::optional<QString>& stato, const QString& versioneApp,
                            bool modificabile) {
  StatoScheda s;
  s.titolo = q(T("ZAFolvi versione ", "ZAFolvi version ")) + versioneApp;
  s.titoloControllo = q(L("Controlla aggiornamenti"));
  s.controlloAbilitato = !m.controllo && !stato;
  s.progresso = m.controllo;
  // Installation progress takes the line over from the check's result, which stays in m and can
  // return once stato is empty.
  if (stato) {
    s.riga = *stato;
    s.coloreRiga = ColoreRiga::testo;
  } else if (m.esito) {
    s.riga = *m.esito;
    s.rigaACapo = true;
    // Failure is orange even if an update is already known; without failure, green means no known
    // update.
    s.coloreRiga = m.errore         ? ColoreRiga::arancioTesto
                   : !aggiornamento ? ColoreRiga::verde
                                    : ColoreRiga::testo;
  }
  // A known update is not enough: a manual check must have ended in this tab, with any outcome.
  // Until then neither button nor note appears.
  const bool installabile = aggiornamento && !stato && m.esito && !m.controllo;
  s.pulsanteInstalla = installabile && modificabile;
  s.titoloInstalla = q(L("Aggiorna ora"));
  s.nota = installabile && !modificabile;
  if (s.nota) s.testoNota = testoNonModificabile();
  s.etichettaAutomatici =
      q(L("Controlla da solo gli aggiornamenti (ogni 6 ore) e avvisa nella finestra principale"));
  return s;
}

}  // namespace zafolvi
