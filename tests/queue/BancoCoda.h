#pragma once
// A queue model over the stand-in engine, a settings store in a scratch file
// and sizing numbers the test sets; it also watches every published change for
// the run's two bounds (count and memory) and for changes off the main thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "platform/Defaults.h"
#include "queue/QueueModel.h"
#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zafolvi::test {

class BancoCoda : public ::testing::Test {
 protected:
  ScratchFolder dir;
  platform::Defaults store{dir.file("preferenze.json")};
  std::shared_ptr<FintoMotore> motore = std::make_shared<FintoMotore>();
  std::shared_ptr<FintoRivelatore> rivelatore = std::make_shared<FintoRivelatore>();
  int attenzioni = 0;
  int limite = 8;
  std::uint64_t budget = 1000;
  std::map<std::string, std::uint64_t> stime;  // by file name; 1 otherwise
  std::chrono::milliseconds intervalloSalvataggio{250};
  std::unique_ptr<QueueModel> model;

  // What the watch saw.
  int piccoInVolo = 0;
  bool oltreIlLimite = false, oltreIlBudget = false, fuoriDalPrincipale = false;
  std::vector<std::string> ordineLanci;  // names, as each went into conversion
  std::set<QUuid> inConversione;

  void SetUp() override { crea(); }

  void TearDown() override {
    motore->apriTutti();
    if (model) {
      EXPECT_TRUE(aspetta([&] { return !model->isRunning(); }));
    }
  }

  void crea() {
    QueueModel::Dipendenze d;
    d.motore = motore;
    d.store = &store;
    d.rivelatore = rivelatore;
    d.attenzione = [this] { ++attenzioni; };
    d.dimensioni.massimo = [this] { return limite; };
    d.dimensioni.memoriaDisponibile = [this] { return budget; };
    d.dimensioni.memoriaStimata = [this](const std::string& file, double) { return stima(file); };
    d.intervalloSalvataggio = intervalloSalvataggio;
    model = std::make_unique<QueueModel>(std::move(d));
    QObject::connect(model.get(), &QueueModel::itemsChanged, [this] { sorveglia(); });
  }

  std::uint64_t stima(const std::string& file) const {
    auto it = stime.find(nomeFile(file));
    return it == stime.end() ? 1 : it->second;
  }

  // The files in conversion are the ones in flight: at most `limite` of them,
  // and within the budget unless one runs alone.
  void sorveglia() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
      fuoriDalPrincipale = true;
    int n = 0;
    std::uint64_t memoria = 0;
    for (const auto& i : model->items())
      if (i.status == ItemStatus::converting) {
        ++n;
        memoria += stima(i.url);
        if (inConversione.insert(i.id).second) ordineLanci.push_back(i.name());
      } else {
        inConversione.erase(i.id);
      }
    piccoInVolo = std::max(piccoInVolo, n);
    if (n > limite) oltreIlLimite = true;
    if (n > 1 && memoria > budget) oltreIlBudget = true;
  }

  // An (empty) file; the stand-in engine never reads it.
  std::string file(const std::string& relativo) {
    const std::string path = dir.file(relativo);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
    return path;
  }

  std::vector<std::string> files(std::initializer_list<const char*> nomi) {
    std::vector<std::string> v;
    for (const char* n : nomi) v.push_back(file(std::string("raw/") + n));
    return v;
  }

  const QueueItem& item(const std::string& nome) const {
    for (const auto& i : model->items())
      if (i.name() == nome) return i;
    ADD_FAILURE() << "no item " << nome;
    static const QueueItem nessuno;
    return nessuno;
  }
  ItemStatus status(const std::string& nome) const { return item(nome).status; }
  int quanti(ItemStatus s) const {
    int n = 0;
    for (const auto& i : model->items()) n += i.status == s;
    return n;
  }
  std::vector<std::string> nomi() const {
    std::vector<std::string> v;
    for (const auto& i : model->items()) v.push_back(i.name());
    return v;
  }

  // Runs the queue to its end with every gate open.
  void convertiTutto() {
    motore->apriTutti();
    model->start();
    ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  }
};

}  // namespace zafolvi::test
