#pragma once
// The application over the stand-in engine, a settings store in a scratch
// file, answers to its questions that the test sets, and a few RAW-named
// files and a folder on disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "queue/QueueModel.h"
#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"
#include "ui/kit/Aspetto.h"
#include "ui/windows/Applicazione.h"
#include "ui/windows/BarraStrumenti.h"
#include "ui/windows/ContentView.h"
#include "ui/windows/FileDaAprire.h"
#include "ui/windows/Finestre.h"
#include "ui/windows/PulsanteConverti.h"
#include "ui/windows/RigaDiStato.h"
#include "ui/windows/VistaImpostazioni.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zafolvi::test {

// One store for the whole suite: the theme keeps following it between tests.
inline platform::Defaults& storeDiProva() {
  static ScratchFolder dir;
  static platform::Defaults store(dir.file("preferenze.json"));
  return store;
}

class BancoFinestre : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = storeDiProva();
    for (const char* k : {"lingua", "aspetto", "conversioniParallele", "impostazioni.scheda",
                          "impostazioniConversione"})
      s.remove(k);
    Lingua::imposta("it", s);
    ui::Tema::avvia(&s);
    ui::FileDaAprire::prendi();
    // Without an event loop of its own, the suite never quits the application.
    QApplication::setQuitOnLastWindowClosed(false);
    for (const char* f : {"a.nef", "b.nef", "cartella/c.nef", "cartella/d.cr2", "cartella/e.txt"})
      crea(f);
  }

  void TearDown() override {
    app.reset();
    QApplication::setQuitOnLastWindowClosed(true);
    Lingua::imposta("it", storeDiProva());
    lascia(0);
  }

  void crea(const std::string& nome) {
    std::filesystem::create_directories(std::filesystem::path(file(nome)).parent_path());
    std::ofstream(file(nome)) << "x";
  }
  std::string file(const std::string& nome) const { return dir.file(nome); }

  ui::Applicazione& avvia(std::shared_ptr<MotoreConversione> m = nullptr) {
    ui::Applicazione::Dipendenze d;
    d.coda.motore = m ? m : motore;
    d.coda.dimensioni.massimo = [] { return 2; };
    d.coda.dimensioni.memoriaDisponibile = [] { return std::uint64_t(1) << 40; };
    d.coda.dimensioni.memoriaStimata = [](const std::string&, double) { return std::uint64_t(1); };
    d.store = &storeDiProva();
    d.domande.conferma = [this](QWidget*, const ui::DomandaConferma& q) {
      domande.push_back(q);
      return risposta;
    };
    d.domande.sceltaFile = [this](QWidget*) {
      ++sceltePresentate;
      return scelta;
    };
    d.avviaAggiornamenti = [this] { fileAdAggiornamenti.push_back(app->model().items().size()); };
    app = std::make_unique<ui::Applicazione>(std::move(d));
    return *app;
  }

  ui::FinestraPrincipale* principale() { return app->principale(); }
  ui::ContentView* contenuto() { return principale()->contenuto(); }
  ui::BarraStrumenti* barra() { return contenuto()->barra(); }
  QueueModel& model() { return app->model(); }
  std::vector<std::string> nomi() {
    std::vector<std::string> v;
    for (const auto& i : model().items()) v.push_back(i.name());
    return v;
  }

  ScratchFolder dir;
  std::shared_ptr<FintoMotore> motore = std::make_shared<FintoMotore>();
  std::vector<ui::DomandaConferma> domande;
  bool risposta = false;
  std::optional<std::vector<std::string>> scelta;
  int sceltePresentate = 0;
  std::vector<std::size_t> fileAdAggiornamenti;  // queue size at each start of the checks
  std::unique_ptr<ui::Applicazione> app;
};

}  // namespace zafolvi::test
