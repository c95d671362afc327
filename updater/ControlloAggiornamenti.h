#pragma once
// The one update controller of the application: the automatic check every six
// hours (after the report of the previous installation), the manual check,
// the newer version known from the last successful check and the progress
// text of a running installation, which the views observe. Lives on the main
// thread.
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "updater/Aggiornamenti.h"
#include "updater/Configurazione.h"

namespace zafolvi {

class ControlloAggiornamenti : public QObject {
  Q_OBJECT

 public:
  explicit ControlloAggiornamenti(ConfigurazioneAggiornamenti configurazione,
                                  QObject* parent = nullptr);

  // The application's controller over configurazioneDiSistema(), made on
  // first use (after the QApplication), kept until the process ends.
  static ControlloAggiornamenti& shared();

  const std::optional<Aggiornamenti::Versione>& aggiornamento() const { return aggiornamento_; }
  const std::optional<QString>& stato() const { return stato_; }
  bool avviato() const { return avviato_; }
  const QString& versioneApp() const { return c_.versioneApp; }
  // Whether this install can be replaced by an update (see CartellaProgramma).
  bool installazioneModificabile() const;
  const ConfigurazioneAggiornamenti& configurazione() const { return c_; }

  // First call: the report of the previous installation (possibly a modal
  // alert), then the check loop, whose first pass runs at once. Later calls
  // do nothing.
  void avvia();
  // One pass of the loop: a check unless "aggiornamentiAutomatici" holds false;
  // its result is published only when it had no error.
  void passaggio();
  // One check now; without error its `nuova` (none included) is published.
  // `fatto` receives the outcome unchanged.
  void controllaOra(std::function<void(const Aggiornamenti::Esito&)> fatto = {});
  // Installs the known version; does nothing without one or while an
  // installation runs.
  void aggiorna();

  std::chrono::milliseconds intervalloControlli() const { return c_.intervalloControlli; }
  bool cicloAttivo() const { return ciclo_.isActive(); }

 signals:
  void aggiornamentoChanged();
  void statoChanged();

 private:
  void controlla(std::function<void(const Aggiornamenti::Esito&)> fatto);
  void pubblica(const Aggiornamenti::Esito& esito);
  void impostaStato(std::optional<QString> stato);

  ConfigurazioneAggiornamenti c_;
  QNetworkAccessManager rete_;
  QTimer ciclo_;
  std::optional<Aggiornamenti::Versione> aggiornamento_;
  std::optional<QString> stato_;
  bool avviato_ = false;
  bool installa_ = false;  // from the click until the installation ends
};

}  // namespace zafolvi
