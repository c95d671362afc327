/*
 * Builds the record for the running program from the platform's folders, the build's values and
 * Qt. The helper's path derives from cartellaInstallazione, which must therefore be filled first.
 */
#include "updater/Configurazione.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <filesystem>

#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/ValoriBuild.h"
#include "updater/Aggiornamenti.h"
#include "updater/CartellaProgramma.h"
#include "updater/Presentatore.h"

namespace zafolvi {

// The record only points to its store, so a const record still gives out a store that can be
// changed.
platform::Defaults& ConfigurazioneAggiornamenti::preferenze() const {
  return store ? *store : platform::Defaults::standard();
}

namespace {

std::string cartellaScaricamentiDiSistema() {
  std::error_code ec;
  const std::string scaricamenti = platform::downloadsFolder();
  // With the error_code overload a missing or unreachable folder gives false instead of an
  // exception, and the temporary folder is used.
  if (std::filesystem::is_directory(scaricamenti, ec)) return scaricamenti;
  return platform::temporaryFolder();
}

}  // namespace

ConfigurazioneAggiornamenti configurazioneDiSistema() {
  ConfigurazioneAggiornamenti c;
  c.cartellaPredefinita = QString::fromUtf8(platform::kCartellaAggiornamenti);
  c.versioneApp = Aggiornamenti::versioneApp();
  c.chiavePubblica = platform::kChiaveAggiornamenti;
  c.cartellaInstallazione = platform::executableFolder();
  c.cartellaScaricamenti = cartellaScaricamentiDiSistema();
  c.registro = platform::stateHome() + "/ZAFolvi/ZAFolvi-aggiornamento.log";
  c.aiutante = c.cartellaInstallazione + "/" + CartellaProgramma::aiutante;
  c.pid = QCoreApplication::applicationPid();
  c.presentatore = presentatoreDiSistema();
  c.avviaAiutante = [](const QString& programma, const QStringList& argomenti) {
    QProcess processo;
    processo.setProgram(programma);
    processo.setArguments(argomenti);
    // The helper outlives this process, so its three streams go to the null device rather than to
    // the application's terminal or pipes.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    // Starting in "/" keeps the helper from having the install folder as its working directory.
    processo.setWorkingDirectory(QStringLiteral("/"));
    return processo.startDetached();
  };
  c.termina = [] { QCoreApplication::quit(); };
  c.cestina = [](const QString& percorso) { QFile::moveToTrash(percorso); };
  return c;
}

}  // namespace zafolvi
