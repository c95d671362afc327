#pragma once
// The bench of the updater's end-to-end tests: a temporary HOME with a scratch
// install folder, a download folder, a settings file and a log, a local
// server for the update folder, the tests' own signing key, a process that
// stands for the application (ended when the updater asks to quit), helpers
// run as real processes, and alerts recorded instead of shown.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "FirmaProva.h"
#include "ServerProva.h"
#include "platform/Defaults.h"
#include "tests/tools/Ambiente.h"
#include "updater/Aggiornamenti.h"
#include "updater/Configurazione.h"
#include "updater/ControlloAggiornamenti.h"
#include "updater/Presentatore.h"

namespace zafolvi::test {

class PresentatoreProva : public Presentatore {
 public:
  int mostra(const Avviso& avviso) override {
    avvisi.push_back(avviso);
    if (allAvviso) allAvviso();
    return risposta;
  }
  void mostraFile(const QString& percorso) override { fileMostrati.push_back(percorso); }

  std::vector<Avviso> avvisi;
  std::vector<QString> fileMostrati;
  int risposta = 0;
  std::function<void()> allAvviso;
};

bool attendiEventi(const std::function<bool()>& condizione);
// Runs one manual check of the controller to its end.
Aggiornamenti::Esito controllaOra(ControlloAggiornamenti& c);

class BancoAggiornamento {
 public:
  BancoAggiornamento();
  ~BancoAggiornamento();

  // The folder lists `nomi`; each archive of `archivi` is served with its
  // signature (made with `chiavi` unless told otherwise).
  void pubblica(const QByteArray& elenco);
  void pubblicaArchivio(const QString& nome, const QByteArray& archivio, const std::string& firma);
  void pubblicaArchivio(const QString& nome, const QByteArray& archivio) {
    pubblicaArchivio(nome, archivio, chiavi.firma(archivio));
  }
  // An archive of the new version "nuova" (or with the given entries).
  QByteArray archivioNuovo() const;

  ConfigurazioneAggiornamenti configurazione();
  QString cartella() const { return server.indirizzo("/cartella/"); }
  QString url(const QString& nome) const { return cartella() + nome; }

  // Waits for every helper started to end; their exit codes.
  std::vector<int> attendiAiutanti();
  QString avvii() const;
  QStringList contenutoProgrammi() const;  // the names beside the install
  QStringList contenutoScaricati() const;

  QTemporaryDir tmp;
  Ambiente home;
  ServerProva server;
  ChiaviProva chiavi;
  QString installazione, scaricati, registro, programmi;
  std::string avviiFile;
  std::unique_ptr<platform::Defaults> store;
  std::shared_ptr<PresentatoreProva> presentatore = std::make_shared<PresentatoreProva>();
  QProcess app;  // stands for the application
  std::vector<std::unique_ptr<QProcess>> aiutanti;
  int termine = 0;  // how many times the updater asked to quit
  std::mutex mutex;
  std::vector<QString> cestinati;
};

}  // namespace zafolvi::test
