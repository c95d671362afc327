// Painting a window-sized sheet (1280 × 780 points) of 200 relief surfaces —
// buttons, capsules, knobs, text fields, switch tracks and boxes in both
// kinds — on one thread, at device pixel ratios 1 and 2. "Caldo" paints with
// the shadow cache already filled (every frame after the first), "Freddo"
// empties it before each frame (the first frame of a window). The counters
// give the cache's entries and bytes after a frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ui/kit/Superfici.h"

namespace {

using namespace zafolvi::ui;

constexpr int kW = 1280, kH = 780;

// 20 columns × 10 rows of cells 64 × 78, each holding one surface of the
// kinds the windows use, strong boxes among them.
void foglio(QPainter& p, Schema s) {
  for (int i = 0; i < 200; ++i) {
    const int col = i % 20, riga = i / 20;
    const qreal x = col * 64 + 10, y = riga * 78 + 12;
    switch (i % 10) {
      case 0:
        inRilievo(p, QRectF(x, y, 44 + 6 * (col % 4), 32), Forma::capsula(), s);
        break;
      case 1:
        inRilievo(p, QRectF(x + 8, y, 32, 32), Forma::cerchio(), s);
        break;
      case 2:
        incavato(p, QRectF(x, y + 4, 46, 26), Forma::capsula(), s);
        break;
      case 3:
        incavato(p, QRectF(x, y, 48, 34), Forma::arrotondata(11), s);
        break;
      case 4:
        inRilievo(p, QRectF(x, y, 48, 40), Forma::arrotondata(16), s, true);
        break;
      case 5:
        inRilievo(p, QRectF(x, y, 46, 32), Forma::capsula(), s, false, Rilievo::arancio);
        break;
      case 6:
        incavato(p, QRectF(x, y + 12, 48, 9), Forma::capsula(), s);
        break;
      case 7:
        inRilievo(p, QRectF(x + 12, y + 6, 22, 22), Forma::cerchio(), s);
        break;
      case 8:
        inRilievo(p, QRectF(x, y, 48, 44), Forma::arrotondata(11), s);
        break;
      default:
        incavato(p, QRectF(x, y, 48, 48), Forma::arrotondata(11), s);
        break;
    }
  }
}

void dipingi(benchmark::State& state, bool caldo) {
  const int rapporto = int(state.range(0));
  QImage img(kW * rapporto, kH * rapporto, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(rapporto);
  const auto frame = [&](Schema s) {
    img.fill(Rilievo::sfondo.in(s));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    foglio(p, s);
  };
  svuotaCacheOmbre();
  frame(Schema::chiaro);
  for (auto _ : state) {
    if (!caldo) svuotaCacheOmbre();
    frame(Schema::chiaro);
    benchmark::DoNotOptimize(img.constBits());
  }
  const auto stato = statoCacheOmbre();
  state.counters["voci"] = double(stato.voci);
  state.counters["byte"] = double(stato.byte);
}

void BM_Foglio200Caldo(benchmark::State& state) { dipingi(state, true); }
void BM_Foglio200Freddo(benchmark::State& state) { dipingi(state, false); }

BENCHMARK(BM_Foglio200Caldo)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Foglio200Freddo)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
