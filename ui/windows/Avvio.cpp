/*
 * Runs the launch in a fixed order: Qt application, single-instance check, language and theme,
 * queued files, then the controller and its main window. A launch whose files were forwarded ends
 * before any settings are read here.
 */
#include "ui/windows/Avvio.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "core/Lingua.h"
#include "core/ModoSensore.h"
#include "platform/Defaults.h"
#include "platform/Environment.h"
#include "queue/MotoreConversione.h"
#include "ui/kit/Aspetto.h"
#include "ui/kit/Caratteri.h"
#include "ui/windows/Applicazione.h"
#include "ui/windows/FileDaAprire.h"
#include "ui/windows/Finestre.h"
#include "ui/windows/IstanzaUnica.h"
#include "ui/windows/Schermate.h"
#include "updater/ControlloAggiornamenti.h"

namespace zafolvi::ui {

namespace {

// The launch's file arguments (Qt has taken its own options out), absolute.
std::vector<std::string> fileDellAvvio() {
  std::vector<std::string> file;
  const QStringList argomenti = QCoreApplication::arguments();
  // Index 0 is the program. Paths are made absolute here because a running copy may have another
  // working directory: from /foto, a.dng becomes /foto/a.dng. Arguments starting with a dash are
  // dropped.
  for (qsizetype i = 1; i < argomenti.size(); ++i)
    if (!argomenti[i].startsWith('-'))
      file.push_back(QFileInfo(argomenti[i]).absoluteFilePath().toStdString());
  return file;
}

}  // namespace

int avviaApplicazione(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZAFolvi"));
  QApplication::setOrganizationName(QStringLiteral("ZandoroApps"));
  QApplication::setDesktopFileName(QStringLiteral("zafolvi"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/zafolvi/zafolvi.svg")));
  QApplication::setFont(fontKit(13));

  // Read after QApplication exists, which QCoreApplication::arguments() needs.
  const auto file = fileDellAvvio();
  IstanzaUnica istanza;
  if (istanza.avvia(file) == IstanzaUnica::Esito::inoltrato) return 0;

  platform::Defaults& store = platform::Defaults::standard();
  // Set before any window is built, because widgets take their texts when they are constructed.
  Lingua::imposta(store.text(Lingua::key).value_or("auto"), store);
  Tema::avvia(&store);
  // The restoration network's presence is settled before any window shows,
  // never during a paint.
  Modi::conA1();

  if (!file.empty()) FileDaAprire::aggiungi(file);
  QueueModel::Dipendenze coda;
  coda.motore = motoreDiSistema();
  // Declared after app and istanza, so it is destroyed before them, windows included.
  Applicazione applicazione({coda, &store, {}, [] { ControlloAggiornamenti::shared().avvia(); }});
  applicazione.ascolta(istanza);
  applicazione.mostraPrincipale();
  if (const auto cartella = platform::envText("ZAFOLVI_SCHERMATE"))
    avviaSchermate(applicazione, *cartella);
  return app.exec();
}

}  // namespace zafolvi::ui
