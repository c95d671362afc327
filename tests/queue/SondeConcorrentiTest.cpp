// Adding files with an engine whose probes may run side by side: the items
// come out in the same order with the same values as with one probe at a
// time, and each file's three probes run in their order on one thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Defaults.h"
#include "queue/QueueModel.h"
#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"

namespace zafolvi::test {
namespace {

// Probes that answer from the file name; RAW files end in ".nef".
class MotoreSonde final : public MotoreConversione {
 public:
  explicit MotoreSonde(bool concorrenti) : concorrenti_(concorrenti) {}
  bool sondeConcorrenti() const override { return concorrenti_; }
  bool isRAW(const std::string& f) override { return f.ends_with(".nef"); }
  std::string iso(const std::string& f) override {
    return segna(f, "iso", nomeFile(f).substr(0, 3));
  }
  std::string spazioRaw(const std::string& f) override {
    return segna(f, "spazio", "sp-" + nomeFile(f));
  }
  std::string shootingDate(const std::string& f) override {
    return segna(f, "data", "d-" + nomeFile(f));
  }
  std::string destination(const std::string& s, const ConversionSettings&,
                          const std::set<std::string>&) override {
    return s + ".tif";
  }
  void convert(const std::string&, const std::string&, const ConversionSettings&) override {}
  void liberaMemoria() override {}

  // Per file: the probes in call order, and whether they all ran on one thread.
  std::map<std::string, std::vector<std::string>> ordine;
  std::map<std::string, std::set<std::thread::id>> fili;

 private:
  std::string segna(const std::string& f, const char* sonda, std::string valore) {
    std::lock_guard l(m_);
    ordine[f].push_back(sonda);
    fili[f].insert(std::this_thread::get_id());
    return valore;
  }
  const bool concorrenti_;
  std::mutex m_;
};

struct Risultato {
  std::vector<std::string> url, iso, spazio, data;
};

Risultato aggiungi(bool concorrenti, const std::vector<std::string>& argomenti,
                   std::shared_ptr<MotoreSonde>* motore = nullptr) {
  ScratchFolder dir;
  platform::Defaults store(dir.file("p.json"));
  auto m = std::make_shared<MotoreSonde>(concorrenti);
  QueueModel::Dipendenze d;
  d.motore = m;
  d.store = &store;
  d.rivelatore = std::make_shared<FintoRivelatore>();
  QueueModel model(std::move(d));
  model.add(argomenti);
  Risultato r;
  for (const auto& i : model.items()) {
    r.url.push_back(i.url);
    r.iso.push_back(i.iso);
    r.spazio.push_back(i.spazioRaw);
    r.data.push_back(i.shootingDate);
  }
  if (motore) *motore = m;
  return r;
}

TEST(SondeConcorrenti, SameItemsInTheSameOrderAsOneProbeAtATime) {
  ScratchFolder dir;
  namespace fs = std::filesystem;
  std::vector<std::string> argomenti{dir.file("cartella")};
  for (int i = 0; i < 300; ++i) {
    const std::string sotto = dir.file("cartella/" + std::to_string(i % 7));
    fs::create_directories(sotto);
    std::ofstream(sotto + "/" + std::to_string(997 * i % 1000) + (i % 5 ? ".nef" : ".jpg")) << "x";
  }
  std::ofstream(dir.file("a-solo.txt")) << "x";  // a file by itself: kept without a RAW test
  argomenti.push_back(dir.file("a-solo.txt"));

  std::shared_ptr<MotoreSonde> motore;
  const Risultato uno = aggiungi(false, argomenti);
  const Risultato molti = aggiungi(true, argomenti, &motore);
  ASSERT_EQ(uno.url.size(), 241u);  // 240 RAW files and the text file
  EXPECT_EQ(molti.url, uno.url);
  EXPECT_EQ(molti.iso, uno.iso);
  EXPECT_EQ(molti.spazio, uno.spazio);
  EXPECT_EQ(molti.data, uno.data);
  for (const auto& [file, sonde] : motore->ordine) {
    EXPECT_EQ(sonde, (std::vector<std::string>{"iso", "spazio", "data"})) << file;
    EXPECT_EQ(motore->fili[file].size(), 1u) << file;
  }
}

}  // namespace
}  // namespace zafolvi::test
