// One edit of the settings side panel with 1,000 files selected: a drag step
// of the JPEG quality slider, written through the queue model to every
// selected file, then the panel brought up to date and painted (offscreen).
// Also the model's share alone, the same record written without the panel.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Defaults.h"
#include "queue/MotoreConversione.h"
#include "queue/QueueModel.h"
#include "tests/tools/TestData.h"
#include "tests/windows/FinestraOspite.h"
#include "ui/kit/Animazione.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/CursoreConTitolo.h"
#include "ui/windows/GruppoFormato.h"
#include "ui/windows/PannelloImpostazioni.h"

namespace {

using namespace zafolvi;

// Probes that find nothing and conversions that never run: only the queue matters here.
class MotoreFermo final : public MotoreConversione {
 public:
  // The bench's files hold a single character, so a check of their content could not accept them
  // as RAW.
  bool isRAW(const std::string&) override { return true; }
  std::string iso(const std::string&) override { return {}; }
  std::string spazioRaw(const std::string&) override { return {}; }
  std::string shootingDate(const std::string&) override { return {}; }
  std::string destination(const std::string& s, const ConversionSettings&,
                          const std::set<std::string>&) override {
    // Appending to the whole source name keeps destinations distinct without consulting the set of
    // names: f00042.nef becomes f00042.nef.tif.
    return s + ".tif";
  }
  void convert(const std::string&, const std::string&, const ConversionSettings&) override {}
  void liberaMemoria() override {}
};

// Member order matters: store needs dir's path, and model keeps the address of store. Destruction
// runs backwards, so the window goes before the model its panel refers to, and the scratch folder
// goes last.
struct Banco {
  test::ScratchFolder dir;
  platform::Defaults store{dir.file("preferenze.json")};
  std::unique_ptr<QueueModel> model;
  std::unique_ptr<test::FinestraOspite> finestra;
  ui::PannelloImpostazioni* pannello = nullptr;

  explicit Banco(int file) {
    QueueModel::Dipendenze d;
    d.motore = std::make_shared<MotoreFermo>();
    d.store = &store;
    model = std::make_unique<QueueModel>(std::move(d));
    std::vector<std::string> files;
    for (int i = 0; i < file; ++i) {
      char nome[32];
      // Zero padding gives names of equal length for the counts used here: i = 42 becomes
      // f00042.nef.
      std::snprintf(nome, sizeof nome, "f%05d.nef", i);
      files.push_back(dir.file(nome));
      std::ofstream(files.back()) << "x";
    }
    model->add(files);
    QSet<QUuid> tutti;
    for (const auto& item : model->items()) tutti.insert(item.id);
    // The selection comes before setPannello, so that the write below reaches the selected files.
    model->setSelezione(tutti);
    // Changing one field of the current record and writing it back leaves the other settings as
    // they were. JPEG is chosen here, before mostra() builds the panel, because the drag needs the
    // JPEG quality slider on screen.
    ConversionSettings s = model->pannello();
    s.format = OutputFormat::jpeg;
    model->setPannello(s);
  }

  // Kept apart from the constructor so that the model's own benchmark runs with no panel at all.
  void mostra() {
    finestra = std::make_unique<test::FinestraOspite>();
    ui::PannelloImpostazioni::Dipendenze d;
    d.store = &store;
    d.conA1 = false;
    pannello = new ui::PannelloImpostazioni(*model, std::move(d));
    finestra->ospita(pannello);
    finestra->resize(360, 900);
    finestra->show();
    // Lets pending show and layout events run, so the slider has its final geometry when the drag
    // positions are computed.
    QApplication::processEvents();
  }
};

void muovi(QWidget* w, QEvent::Type tipo, QPointF p) {
  QMouseEvent e(tipo, p, w->mapToGlobal(p), Qt::LeftButton,
                tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers before it returns and does not take ownership, so the event can live on the
  // stack and the handler's work falls inside the timed step.
  QApplication::sendEvent(w, &e);
}

void BM_TrascinaQualita1000Selezionati(benchmark::State& state) {
  Banco banco(static_cast<int>(state.range(0)));
  banco.mostra();
  ui::CursoreRilievo* cursore = nullptr;
  for (QWidget* w : banco.pannello->findChildren<QWidget*>())
    if (auto* g = dynamic_cast<ui::GruppoFormato*>(w)) cursore = g->qualitaJpeg()->cursore();
  // A hidden slider would give no meaningful positions to drag between, so the benchmark stops
  // here.
  if (!cursore || !cursore->isVisible()) {
    state.SkipWithError("the JPEG quality slider is not on screen");
    return;
  }
  const qreal y = cursore->area().center().y();
  const qreal x0 = cursore->xManopola(0.6), x1 = cursore->xManopola(0.95);
  // The press comes before the loop, so the timed moves belong to a drag already under way.
  muovi(cursore, QEvent::MouseButtonPress, {x0, y});
  // The remainder by 97 over 96.0 walks from 0 to 1 and then starts again: step 48 is half way,
  // step 96 the far end, step 97 back at x0. Successive moves therefore aim at different
  // positions.
  int passo = 0;
  for (auto _ : state) {
    // A new value at every step, as a drag gives.
    const qreal x = x0 + (x1 - x0) * ((passo++ % 97) / 96.0);
    muovi(cursore, QEvent::MouseMove, {x, y});
    // repaint() paints at once, whereas update() would leave the painting to a later event,
    // outside this step.
    banco.finestra->repaint();
  }
  muovi(cursore, QEvent::MouseButtonRelease, {x0, y});
  state.counters["file"] = static_cast<double>(banco.model->selezionati());
}

void BM_ScritturaNelModello1000Selezionati(benchmark::State& state) {
  Banco banco(static_cast<int>(state.range(0)));
  // The same 97-step cycle as the drag, here straight on the value: 0.6 at step 0, 0.775 at step
  // 48, 0.95 at step 96. Each write thus differs from the one before.
  int passo = 0;
  for (auto _ : state) {
    ConversionSettings s = banco.model->pannello();
    s.jpegQuality = 0.6 + 0.35 * ((passo++ % 97) / 96.0);
    banco.model->setPannello(s);
  }
}

}  // namespace

BENCHMARK(BM_TrascinaQualita1000Selezionati)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScritturaNelModello1000Selezionati)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Qt reads these variables while QApplication is constructed, so they must be set first.
  // Offscreen needs no display, and a scale of 1 keeps the painted pixel count independent of the
  // desktop's scaling.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  QApplication::setFont(zafolvi::ui::fontKit(13));
  zafolvi::ui::Animazione::spegni(true);
  // QApplication has already taken its own options out of argv; the benchmark library parses what
  // is left.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
