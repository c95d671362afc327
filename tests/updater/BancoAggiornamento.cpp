/*
 * Sets up and takes down the surroundings in which the whole update can run for real. The
 * configuration it hands out points the updater at the local server, the scratch folders and the
 * test key, and replaces starting helpers, quitting and binning files with functions that record
 * what happened. Tests publish a listing and archives, run the controller while events are
 * processed, then wait for the helpers and inspect the folders.
 */
#include "BancoAggiornamento.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "Installazioni.h"
#include "updater/Aggiornamenti.h"

namespace zafolvi::test {

bool attendiEventi(const std::function<bool()>& condizione) {
  QElapsedTimer t;
  t.start();
  while (!condizione()) {
    if (t.elapsed() > 30000) return false;
    // Events must be processed while waiting, since a plain sleep would hold up the callbacks due
    // on this thread.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

Aggiornamenti::Esito controllaOra(ControlloAggiornamenti& c) {
  std::optional<Aggiornamenti::Esito> esito;
  c.controllaOra([&](const Aggiornamenti::Esito& e) { esito = e; });
  EXPECT_TRUE(attendiEventi([&] { return esito.has_value(); }));
  // After a timeout an empty result is returned, so the caller can go on; the failed expectation
  // has already marked the test.
  return esito.value_or(Aggiornamenti::Esito{});
}

BancoAggiornamento::BancoAggiornamento() : home("HOME", tmp.path().toLocal8Bit().constData()) {
  programmi = tmp.filePath("Programmi");
  installazione = programmi + "/ZAFolvi";
  scaricati = tmp.filePath("Scaricati");
  registro = tmp.filePath("stato/ZAFolvi/ZAFolvi-aggiornamento.log");
  avviiFile = tmp.filePath("avvii.txt").toStdString();
  QDir().mkpath(scaricati);
  creaInstallazione(installazione, "vecchia", avviiFile);
  store = std::make_unique<platform::Defaults>(tmp.filePath("preferenze.json").toStdString());
  app.start("/bin/sleep", {"600"});
  app.waitForStarted();
}

BancoAggiornamento::~BancoAggiornamento() {
  // The helpers are waited for first, while the temporary folder and the server still exist; the
  // members are destroyed only after this body.
  attendiAiutanti();
  app.kill();
  app.waitForFinished();
}

void BancoAggiornamento::pubblica(const QByteArray& elenco) {
  server.imposta("/cartella/", {200, elenco});
}

void BancoAggiornamento::pubblicaArchivio(const QString& nome, const QByteArray& archivio,
                                          const std::string& firma) {
  server.imposta("/cartella/" + nome, {200, archivio});
  server.imposta("/cartella/" + nome + ".minisig", {200, QByteArray::fromStdString(firma)});
}

QByteArray BancoAggiornamento::archivioNuovo() const {
  return archivioTarXz(vociInstallazione("nuova", avviiFile));
}

ConfigurazioneAggiornamenti BancoAggiornamento::configurazione() {
  // The store is passed as a bare pointer and the functions below capture this, so the bench must
  // outlive every controller made from it.
  ConfigurazioneAggiornamenti c;
  c.store = store.get();
  c.cartellaPredefinita = cartella();
  c.versioneApp = "1.0";
  c.chiavePubblica = chiavi.pubblica;
  c.cartellaInstallazione = installazione.toStdString();
  c.cartellaScaricamenti = scaricati.toStdString();
  c.registro = registro.toStdString();
  c.aiutante = ZAFOLVI_BINARY_DIR "/zafolvi-aggiorna";
  c.pid = app.processId();
  c.presentatore = presentatore;
  c.avviaAiutante = [this](const QString& programma, const QStringList& argomenti) {
    auto p = std::make_unique<QProcess>();
    p->start(programma, argomenti);
    const bool partito = p->waitForStarted();
    // The process object is kept because destroying a QProcess kills a program that is still
    // running.
    aiutanti.push_back(std::move(p));
    return partito;
  };
  c.termina = [this] {
    ++termine;
    app.kill();
    // Reaping the process makes its id vanish, which is what a helper waiting for the application
    // looks for.
    app.waitForFinished();
  };
  c.cestina = [this](const QString& percorso) {
    // The lock allows files to be reported from a thread other than the test's.
    std::lock_guard lock(mutex);
    cestinati.push_back(percorso);
  };
  return c;
}

std::vector<int> BancoAggiornamento::attendiAiutanti() {
  std::vector<int> codici;
  // The list is not emptied, so a second call, such as the one in the destructor, gives the same
  // codes again in starting order.
  for (auto& p : aiutanti) {
    p->waitForFinished(60000);
    codici.push_back(p->exitCode());
  }
  return codici;
}

QString BancoAggiornamento::avvii() const {
  return QString::fromUtf8(leggi(QString::fromStdString(avviiFile)));
}

QStringList BancoAggiornamento::contenutoProgrammi() const {
  // Hidden names are included so that a leftover .ZAFolvi-nuova folder beside the install shows
  // up.
  return QDir(programmi).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QStringList BancoAggiornamento::contenutoScaricati() const {
  return QDir(scaricati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace zafolvi::test
