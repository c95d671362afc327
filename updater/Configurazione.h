#pragma once
// Everything the updater works with, in one record: the stores, places, build
// values, limits and the ways it starts the helper and quits. The system's
// record comes from configurazioneDiSistema(); tests give their own places,
// key, servers and stand-ins.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "updater/Estrazione.h"

namespace zafolvi {

namespace platform {
class Defaults;
}
class Presentatore;

struct ConfigurazioneAggiornamenti {
  platform::Defaults* store = nullptr;  // null: the standard store
  QString cartellaPredefinita;          // the folder address of the build
  QString versioneApp;                  // the running version
  std::string chiavePubblica;           // signs the release archives

  std::string cartellaInstallazione;  // the install folder (the program's folder)
  std::string cartellaScaricamenti;   // where the archive is saved
  std::string registro;               // the update log
  std::string aiutante;               // the helper program
  qint64 pid = 0;                     // the process the helper waits for

  std::chrono::milliseconds tempoElenco{20000};
  std::chrono::milliseconds tempoScaricamento{60000};
  std::chrono::milliseconds intervalloControlli{std::chrono::hours(6)};
  qint64 byteElenco = qint64{8} << 20;
  qint64 byteArchivio = qint64{1} << 30;
  qint64 byteFirma = 4096;
  LimitiEstrazione estrazione;

  std::shared_ptr<Presentatore> presentatore;
  // Starts the helper, not waited for; false when it could not start.
  std::function<bool(const QString& programma, const QStringList& argomenti)> avviaAiutante;
  // Asks the application to quit.
  std::function<void()> termina;
  // Moves a file to the desktop's trash; may run on any thread.
  std::function<void(const QString& percorso)> cestina;

  platform::Defaults& preferenze() const;
};

// The running program's record: the standard store, the build's folder
// address and key, the program's folder, the XDG download folder (else the
// temporary folder), the log under the XDG state folder, this process, the
// system's alerts, QProcess::startDetached, QCoreApplication::quit and the
// trash through Qt.
ConfigurazioneAggiornamenti configurazioneDiSistema();

}  // namespace zafolvi
