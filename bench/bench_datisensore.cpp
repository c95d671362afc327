// Time to read one RAW file's sensor data (open, unpack, checks, mosaic copy)
// and its shot metadata.
#include <benchmark/benchmark.h>

#include "core/DatiSensore.h"
#include "platform/ImageMetadata.h"
#include "tests/tools/TestData.h"

namespace {

void BM_LeggiSensore(benchmark::State& state, const char* file) {
  // The sample is looked for before the timed loop, so a missing file is reported as an error
  // instead of being timed.
  if (!zafolvi::test::haveSample(file)) {
    state.SkipWithError("sample missing");
    return;
  }
  const std::string path = zafolvi::test::sample(file);
  // Handing the data pointer to DoNotOptimize keeps the read from being dropped as unused. A
  // temporary result lives until the end of the statement, so releasing it counts in the
  // iteration's time too.
  for (auto _ : state) benchmark::DoNotOptimize(zafolvi::DatiSensore::leggi(path).cfa.data());
}
BENCHMARK_CAPTURE(BM_LeggiSensore, nef_d1, "nikon-d1.nef")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeggiSensore, crw_d30, "canon-eos-d30.crw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeggiSensore, dng_kiss_x4, "canon-eos-kiss-x4.dng")
    ->Unit(benchmark::kMillisecond);

void BM_MetadatiScatto(benchmark::State& state) {
  const std::string path = zafolvi::test::sample("nikon-d1.nef");
  for (auto _ : state) benchmark::DoNotOptimize(zafolvi::platform::ImageMetadata::read(path));
}
BENCHMARK(BM_MetadatiScatto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
