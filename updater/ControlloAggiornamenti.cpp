/*
 * Runs the checks and the installation over one configuration and one network manager. Timed and
 * manual checks both go through controlla, and pubblica turns an error-free outcome into the known
 * version and a signal. aggiorna hands a copy of that version to Aggiorna::esegui, whose callbacks
 * set the progress text and, on failure, clear it so that the user can try again.
 */
#include "updater/ControlloAggiornamenti.h"

#include <QCoreApplication>
#include <QPointer>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "updater/Aggiorna.h"
#include "updater/CartellaProgramma.h"
#include "updater/ControlloConEsito.h"
#include "updater/Presentatore.h"

namespace zafolvi {

ControlloAggiornamenti::ControlloAggiornamenti(ConfigurazioneAggiornamenti configurazione,
                                               QObject* parent)
    : QObject(parent), c_(std::move(configurazione)) {
  ciclo_.setInterval(c_.intervalloControlli);
  connect(&ciclo_, &QTimer::timeout, this, &ControlloAggiornamenti::passaggio);
}

ControlloAggiornamenti& ControlloAggiornamenti::shared() {
  static ControlloAggiornamenti* unico =
      new ControlloAggiornamenti(configurazioneDiSistema(), QCoreApplication::instance());
  return *unico;
}

bool ControlloAggiornamenti::installazioneModificabile() const {
  // A folder that can't be resolved sets ec and counts as not replaceable, without an exception.
  std::error_code ec;
  const auto reale = std::filesystem::canonical(c_.cartellaInstallazione, ec);
  return !ec && CartellaProgramma::modificabile(reale.string());
}

void ControlloAggiornamenti::avvia() {
  if (avviato_) return;
  // Set before the report, which may open a modal alert: a second call arriving meanwhile returns
  // at once.
  avviato_ = true;
  Aggiorna::dopoAvvio(c_);
  passaggio();
  ciclo_.start();
}

void ControlloAggiornamenti::passaggio() {
  const auto valore = c_.preferenze().value(Aggiornamenti::chiaveAutomatici);
  // Only a stored boolean false stops the check; a missing value or one of another type counts as
  // on.
  if (valore && valore->is_boolean() && !valore->get<bool>()) return;
  controlla({});
}

void ControlloAggiornamenti::controllaOra(std::function<void(const Aggiornamenti::Esito&)> fatto) {
  controlla(std::move(fatto));
}

void ControlloAggiornamenti::controlla(std::function<void(const Aggiornamenti::Esito&)> fatto) {
  ParametriControllo p;
  p.cartella = Aggiornamenti::cartella(c_.preferenze(), c_.cartellaPredefinita);
  p.versioneApp = c_.versioneApp;
  p.tempoMassimo = c_.tempoElenco;
  p.byteMassimi = c_.byteElenco;
  // `this` is also the context object, so the callback doesn't run on a destroyed controller.
  // Publishing comes first, so `fatto` already sees the new state.
  controllaConEsito(rete_, p, this, [this, fatto = std::move(fatto)](Aggiornamenti::Esito esito) {
    pubblica(esito);
    if (fatto) fatto(esito);
  });
}

void ControlloAggiornamenti::pubblica(const Aggiornamenti::Esito& esito) {
  // A failed check keeps the version known so far, while a successful one that finds nothing newer
  // clears it.
  if (esito.errore) return;
  if (aggiornamento_ == esito.nuova) return;
  aggiornamento_ = esito.nuova;
  emit aggiornamentoChanged();
}

void ControlloAggiornamenti::impostaStato(std::optional<QString> stato) {
  if (stato_ == stato) return;
  stato_ = std::move(stato);
  emit statoChanged();
}

void ControlloAggiornamenti::aggiorna() {
  // installa_ covers the time before the first progress text, when stato_ is still empty.
  if (!aggiornamento_ || stato_ || installa_) return;
  installa_ = true;
  // A copy, because a check that ends during the installation may replace or clear aggiornamento_.
  const Aggiornamenti::Versione versione = *aggiornamento_;
  QPointer<ControlloAggiornamenti> io(this);
  Aggiorna::esegui(
      versione, c_, rete_, this,
      [io](const QString& testo) {
        if (io) io->impostaStato(testo);
      },
      [io](const std::optional<ErroreAggiornamento>& errore) {
        // After a success installa_ stays true, so another click can't start a second installation
        // while the application quits.
        if (!io || !errore) return;  // no error: the application is quitting
        io->installa_ = false;
        io->impostaStato(std::nullopt);
        if (!io->c_.presentatore) return;
        io->c_.presentatore->mostra(
            {QString::fromStdString(L("Aggiornamento non riuscito")),
             errore->descrizione() + QStringLiteral("\n\n") +
                 QString::fromStdString(L("Puoi riprovare più tardi: ZAFolvi è rimasto com'era.")),
             {}});
      });
}

}  // namespace zafolvi
