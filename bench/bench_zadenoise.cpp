// The classic mosaic denoiser on a 24-megapixel mosaic at the default
// strengths, on 8 threads: time per run and the peak memory it adds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/Smoke.h"
#include "platform/Parallel.h"
#include "processing/ZADenoise.h"

namespace {

using namespace zafolvi;

long piccoMemoriaKB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

// A smooth scene with a textured patch and Poisson-Gaussian noise.
std::vector<std::uint16_t> mosaico(int w, int h) {
  std::vector<std::uint16_t> cfa(static_cast<std::size_t>(w) * h);
  std::mt19937 gen(1);
  std::normal_distribution<float> normale;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
      float v = 0.05f + 0.5f * fx * fy + 0.1f * std::sin(20 * fx) * std::cos(15 * fy);
      v += normale(gen) * std::sqrt(1e-5f + 0.002f * v);
      cfa[static_cast<std::size_t>(y) * w + x] =
          static_cast<std::uint16_t>(std::fmin(std::fmax(512 + v * (16383 - 512), 0.0f), 16383.0f));
    }
  return cfa;
}

void BM_ZADenoiseClassico24MP(benchmark::State& state) {
  const int w = bench::misura(6000, 600), h = bench::misura(4000, 400);
  const std::vector<std::uint16_t> cfa = mosaico(w, h);
  const std::vector<std::uint8_t> pattern{0, 1, 1, 2};
  const std::vector<double> nero{512, 512, 512, 512}, neutro{0.5, 1, 0.7};
  const std::vector<double> verso{1.6, -0.5, -0.1, -0.2, 1.5, -0.3, 0.0, -0.5, 1.5};
  ZADenoise::Parametri parametri;
  parametri.metodo = ZADenoise::Metodo::classico;
  // The high-water mark before the first run: later calls of this function
  // would otherwise start from the peak of the earlier ones.
  static const long prima = piccoMemoriaKB();
  ZADenoise::Metodo metodo = ZADenoise::Metodo::nessuno;
  const int fili = static_cast<int>(state.range(0));
  for (auto _ : state) {
    platform::withThreadLimit(fili, [&] {
      auto esito = ZADenoise::riduci(cfa, w, h, pattern, nero, 16383, neutro, verso, 1, parametri);
      metodo = esito.metodo;
      benchmark::DoNotOptimize(esito.cfa.data());
    });
  }
  state.counters["extra_MB"] = static_cast<double>(piccoMemoriaKB() - prima) / 1024.0;
  state.counters["classico"] = metodo == ZADenoise::Metodo::classico ? 1 : 0;
}
BENCHMARK(BM_ZADenoiseClassico24MP)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
