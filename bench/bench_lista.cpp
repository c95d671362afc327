// The queue list with 10,000 queued files: painting one full page, painting
// while scrolling page by page, the thumbnail cache while the whole list is
// scrolled through, and how long adding a folder of 2,000 RAW files (links to
// the complete samples) holds the main thread.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Defaults.h"
#include "queue/MotoreConversione.h"
#include "queue/QueueModel.h"
#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"
#include "ui/kit/Animazione.h"
#include "ui/kit/Caratteri.h"
#include "ui/windows/ListaCoda.h"
#include "ui/windows/ServizioAnteprime.h"

namespace {

using namespace zafolvi;
namespace fs = std::filesystem;

// A queue of `n` files over the stand-in engine, shown in a 1100 x 800 list.
struct Banco {
  test::ScratchFolder dir;
  platform::Defaults store{dir.file("preferenze.json")};
  std::unique_ptr<QueueModel> model;
  std::unique_ptr<ui::ServizioAnteprime> anteprime;
  std::unique_ptr<QWidget> finestra;
  ui::ListaCoda* lista = nullptr;

  Banco(int n, ui::ServizioAnteprime::Decodifica decodifica, ui::LimitiAnteprime limiti = {}) {
    auto motore = std::make_shared<test::FintoMotore>();
    QueueModel::Dipendenze d;
    d.motore = motore;
    d.store = &store;
    d.rivelatore = std::make_shared<test::FintoRivelatore>();
    model = std::make_unique<QueueModel>(std::move(d));
    std::vector<std::string> file;
    const std::string cartella = dir.file("raw");
    fs::create_directories(cartella);
    for (int i = 0; i < n; ++i) {
      const std::string p = cartella + "/IMG_" + std::to_string(10000 + i) + ".CR2";
      std::ofstream(p) << "x";
      motore->isoPer[fs::path(p).filename().string()] = std::to_string(100 << (i % 6));
      motore->dataPer[fs::path(p).filename().string()] = "2024:05:17 09:41:03";
      motore->spazioPer[fs::path(p).filename().string()] = "Adobe RGB";
      file.push_back(p);
    }
    model->add(file);
    anteprime = std::make_unique<ui::ServizioAnteprime>(limiti, std::move(decodifica));
    finestra = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(finestra.get());
    layout->setContentsMargins(0, 0, 0, 0);
    lista = new ui::ListaCoda(*model, finestra.get(), anteprime.get());
    layout->addWidget(lista);
    finestra->resize(1100, 800);
    finestra->show();
    QApplication::processEvents();
  }
  QWidget* vista() const { return lista->superficieRighe(); }
};

// Pictures of a camera's preview size, made at once.
std::optional<QImage> finta(const std::string& path) {
  QImage img(400, 267, QImage::Format_RGB32);
  img.fill(QColor::fromHsv(int(std::hash<std::string>{}(path) % 360), 160, 180));
  return img;
}

void riempiCache(Banco& b) {
  // Let every visible row's picture arrive.
  for (int k = 0; k < 200; ++k) {
    b.vista()->repaint();
    QApplication::processEvents();
  }
}

void BM_PaginaPiena(benchmark::State& state) {
  Banco b(10000, finta);
  riempiCache(b);
  for (auto _ : state) b.vista()->repaint();
  const auto [da, a] = b.lista->righeDipinte();
  state.counters["righe"] = a - da;
}
BENCHMARK(BM_PaginaPiena)->Unit(benchmark::kMillisecond);

void BM_PaginaPienaSelezionata(benchmark::State& state) {
  Banco b(10000, finta);
  QSet<QUuid> tutte;
  for (const auto& i : b.model->items()) tutte.insert(i.id);
  b.model->setSelezione(tutte);
  riempiCache(b);
  for (auto _ : state) b.vista()->repaint();
}
BENCHMARK(BM_PaginaPienaSelezionata)->Unit(benchmark::kMillisecond);

// One page further on every paint, round the whole list; the pictures of
// rows newly on screen are still loading, so most rows show the placeholder.
void BM_Scorrimento(benchmark::State& state) {
  Banco b(10000, finta);
  QScrollBar* barra = b.lista->barraVerticale();
  for (auto _ : state) {
    int v = barra->value() + barra->pageStep();
    if (v > barra->maximum()) v = 0;
    barra->setValue(v);
    b.vista()->repaint();
  }
  QApplication::processEvents();
}
BENCHMARK(BM_Scorrimento)->Unit(benchmark::kMillisecond);

// The whole list scrolled through a page at a time, letting the pictures
// arrive on the way: the cache stays within its bounds.
void BM_CacheScorrendoTutto(benchmark::State& state) {
  ui::LimitiAnteprime limiti;
  for (auto _ : state) {
    Banco b(10000, finta, limiti);
    QScrollBar* barra = b.lista->barraVerticale();
    for (int v = 0;; v += barra->pageStep()) {
      barra->setValue(std::min(v, barra->maximum()));
      b.vista()->repaint();
      for (int k = 0; k < 3; ++k) QApplication::processEvents();
      if (v >= barra->maximum()) break;
    }
    const auto c = b.anteprime->conti();
    state.counters["piccoVoci"] = double(c.piccoVoci);
    state.counters["limiteVoci"] = double(limiti.voci);
    state.counters["piccoMB"] = double(c.piccoByte) / (1 << 20);
    state.counters["limiteMB"] = double(limiti.byte) / (1 << 20);
    state.counters["caricamenti"] = double(c.caricamenti);
  }
}
BENCHMARK(BM_CacheScorrendoTutto)->Unit(benchmark::kMillisecond)->Iterations(1);

double secondi(const rusage& r) {
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// A folder of 2,000 RAW files, hard links to the four complete samples (the
// same bytes under 2,000 names), added to an empty queue with the real engine.
void BM_AggiungiCartella(benchmark::State& state) {
  test::ScratchFolder dir;
  const std::string cartella = dir.file("cartella");
  fs::create_directories(cartella);
  const char* campioni[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                            "canon-eos-kiss-x4.dng"};
  for (int i = 0; i < 2000; ++i) {
    const fs::path c = test::sample(campioni[i % 4]);
    // Built in steps: GCC 12 warns falsely on a literal + temporary string here.
    std::string nome = std::to_string(10000 + i);
    nome.insert(0, 1, 'F');
    nome += c.extension().string();
    fs::create_hard_link(c, fs::path(cartella) / nome);
  }
  platform::Defaults store{dir.file("preferenze.json")};
  for (auto _ : state) {
    QueueModel::Dipendenze d;
    d.motore = motoreDiSistema();
    d.store = &store;
    d.rivelatore = std::make_shared<test::FintoRivelatore>();
    QueueModel model(std::move(d));
    QElapsedTimer t;
    rusage prima{}, dopo{};
    getrusage(RUSAGE_SELF, &prima);
    t.start();
    model.add({cartella});
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    getrusage(RUSAGE_SELF, &dopo);
    // The work of every thread: what the wall time shrinks towards on idle cores.
    state.counters["cpuTuttiIFiliMs"] = secondi(dopo) * 1000 - secondi(prima) * 1000;
    if (model.items().size() != 2000) state.SkipWithError("not every file was queued");
  }
}
BENCHMARK(BM_AggiungiCartella)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  QApplication::setFont(ui::fontKit(13));
  ui::Animazione::spegni(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
