// The language switch of the application with a long queue: both windows'
// content rebuilt (main window with its queue list, settings window) and laid
// out and painted once, over a stand-in engine so only the windows are timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "queue/MotoreConversione.h"
#include "tests/tools/TestData.h"
#include "ui/kit/Aspetto.h"
#include "ui/windows/Applicazione.h"
#include "ui/windows/Finestre.h"

namespace {

using namespace zafolvi;

class MotoreMuto final : public MotoreConversione {
 public:
  bool isRAW(const std::string&) override { return true; }
  std::string iso(const std::string&) override { return "200"; }
  std::string spazioRaw(const std::string&) override { return ""; }
  std::string shootingDate(const std::string&) override { return "2024:05:01 10:00:00"; }
  std::string destination(const std::string& s, const ConversionSettings&,
                          const std::set<std::string>&) override {
    return s + ".dng";
  }
  void convert(const std::string&, const std::string&, const ConversionSettings&) override {}
  void liberaMemoria() override {}
};

void BM_CambioLingua(benchmark::State& state) {
  test::ScratchFolder dir;
  platform::Defaults store(dir.file("preferenze.json"));
  ui::Tema::avvia(&store);
  std::vector<std::string> file;
  for (int i = 0; i < state.range(0); ++i) {
    file.push_back(dir.file("foto-" + std::to_string(10000 + i) + ".nef"));
    std::ofstream(file.back()) << "x";
  }
  ui::Applicazione::Dipendenze d;
  d.coda.motore = std::make_shared<MotoreMuto>();
  d.store = &store;
  ui::Applicazione app(std::move(d));
  app.model().add(file);
  app.mostraPrincipale();
  app.apriImpostazioni();
  QCoreApplication::processEvents();
  bool inglese = false;
  for (auto _ : state) {
    inglese = !inglese;
    Lingua::imposta(inglese ? "en" : "it", store);
    app.ricostruisci();
    // Laid out and painted as the next frame would be.
    app.principale()->grab();
    app.impostazioni()->grab();
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  ui::Tema::avvia(nullptr);
}
BENCHMARK(BM_CambioLingua)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
