// ZADemosaicHD over a 24 MP synthetic mosaic (6000 x 4000, RGGB, 14 bits)
// with the default parameters. Reports megapixels per second and the peak
// resident memory added over the mosaic by the runs (getrusage's maxrss only
// grows; every run has the same size, so this is one run's peak).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/Smoke.h"
#include "processing/ZAClear.h"

namespace {

const int kW = zafolvi::bench::misura(6000, 600), kH = zafolvi::bench::misura(4000, 400);

long maxRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Gradients, edges and some grain, so every stage has work to do.
std::vector<std::uint16_t> mosaico() {
  std::vector<std::uint16_t> cfa(static_cast<std::size_t>(kW) * kH);
  std::mt19937 gen(1);
  std::normal_distribution<float> n(0, 1);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float base = 0.2f + 0.15f * std::sin(x / 37.0f) * std::cos(y / 53.0f) +
                         (((x / 97) + (y / 89)) % 2 ? 0.2f : 0.0f);
      const float v = 512 + base * 15000 + n(gen) * std::sqrt(base * 15000 * 2.0f);
      cfa[static_cast<std::size_t>(y) * kW + x] =
          static_cast<std::uint16_t>(std::fmin(std::fmax(v, 0.0f), 16383.0f));
    }
  return cfa;
}

void BM_ZAClear24MP(benchmark::State& state) {
  static const std::vector<std::uint16_t> cfa = mosaico();
  const std::uint8_t pattern[4] = {0, 1, 1, 2};
  const double nero[4] = {512, 512, 512, 512};
  const double neutro[3] = {0.48, 1, 0.66};
  // Taken once, before the very first run, so the delta is that run's peak.
  static const long prima = maxRssKiB();
  for (auto _ : state) {
    auto rgb = zafolvi::ZAClear::demosaicizza(cfa, kW, kH, pattern, nero, 16383, neutro);
    benchmark::DoNotOptimize(rgb);
  }
  const double mp = static_cast<double>(kW) * kH / 1e6;
  state.counters["MP/s"] =
      benchmark::Counter(mp * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_extra_MiB"] = static_cast<double>(maxRssKiB() - prima) / 1024.0;
}
BENCHMARK(BM_ZAClear24MP)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(zafolvi::bench::tempoMinimo<3>);

}  // namespace

BENCHMARK_MAIN();
