#pragma once
// A side panel in a host window over a real queue model: the queue suite's
// stand-in engine, one scratch settings store for the model and the panel,
// an imported-profile store of the test's own, and dialogs that answer what
// the test says.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Defaults.h"
#include "queue/QueueModel.h"
#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"
#include "tests/windows/FinestraOspite.h"
#include "tests/windows/ProfiliDiProva.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace zafolvi::test {

class BancoPannello : public ::testing::Test {
 protected:
  ScratchFolder dir;
  ProfiliDiProva profili;
  std::shared_ptr<FintoMotore> motore = std::make_shared<FintoMotore>();
  std::unique_ptr<platform::Defaults> store;
  std::unique_ptr<QueueModel> model;
  std::unique_ptr<FinestraOspite> finestra;
  ui::PannelloImpostazioni* pannello = nullptr;

  // What the dialogs answer, and how often they were asked.
  std::optional<std::string> cartellaScelta;
  std::vector<std::string> profiliScelti;
  int domandeCartella = 0, domandeProfili = 0;

  void SetUp() override {
    store = std::make_unique<platform::Defaults>(dir.file("preferenze.json"));
    QueueModel::Dipendenze d;
    d.motore = motore;
    d.store = store.get();
    d.rivelatore = std::make_shared<FintoRivelatore>();
    d.dimensioni.massimo = [] { return 2; };
    d.dimensioni.memoriaDisponibile = [] { return std::uint64_t{1000}; };
    d.dimensioni.memoriaStimata = [](const std::string&, double) { return std::uint64_t{1}; };
    model = std::make_unique<QueueModel>(std::move(d));
    apri(false);
  }

  void TearDown() override {
    motore->apriTutti();
    if (model) {
      EXPECT_TRUE(aspetta([&] { return !model->isRunning(); }));
    }
    finestra.reset();
  }

  // A new window and panel over the same model and store (a restart of the
  // view), with or without the restoration network.
  void apri(bool conA1, ui::Schema schema = ui::Schema::scuro, int larghezza = 360) {
    finestra.reset();
    finestra = std::make_unique<FinestraOspite>(schema);
    ui::PannelloImpostazioni::Dipendenze d;
    d.store = store.get();
    d.conA1 = conA1;
    d.sceltaCartella = [this](QWidget*) {
      ++domandeCartella;
      return cartellaScelta;
    };
    d.sceltaProfili = [this](QWidget*) {
      ++domandeProfili;
      return profiliScelti;
    };
    pannello = new ui::PannelloImpostazioni(*model, std::move(d));
    finestra->ospita(pannello);
    finestra->resize(larghezza, 900);
    finestra->show();
    QApplication::processEvents();
  }

  // Queued files, each an (empty) file the stand-in engine never reads.
  std::vector<std::string> aggiungi(int n, const std::string& prefisso = "f") {
    std::vector<std::string> v;
    std::filesystem::create_directories(dir.file("raw"));
    for (int i = 0; i < n; ++i) {
      char nome[64];
      std::snprintf(nome, sizeof nome, "raw/%s%04d.nef", prefisso.c_str(), i);
      std::ofstream(dir.file(nome)) << "x";
      v.push_back(dir.file(nome));
    }
    model->add(v);
    return v;
  }

  const QueueItem& item(std::size_t i) const { return model->items().at(i); }

  void seleziona(std::initializer_list<std::size_t> indici) {
    QSet<QUuid> s;
    for (auto i : indici) s.insert(item(i).id);
    model->setSelezione(s);
  }

  // The first widget of that class (and name), by its C++ type: the panel's
  // classes carry no meta-object of their own.
  template <class W>
  W* trova(const char* nome = nullptr) const {
    for (QWidget* w : pannello->findChildren<QWidget*>())
      if (auto* t = dynamic_cast<W*>(w); t && (!nome || w->objectName() == nome)) return t;
    ADD_FAILURE() << "not found: " << (nome ? nome : typeid(W).name());
    return nullptr;
  }
};

}  // namespace zafolvi::test
