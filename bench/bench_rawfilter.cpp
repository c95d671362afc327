// The platform road's developer on a real 4 MP file: LibRaw's demosaic once,
// then our own steps and the transform into the output space per render.
#include <benchmark/benchmark.h>

#include "platform/Heif.h"
#include "platform/ImageWriters.h"
#include "platform/RawFilter.h"
#include "tests/tools/TestData.h"

namespace {

using zafolvi::platform::ColorSpace;
using zafolvi::platform::RawFilter;

void BM_RenderDefaults(benchmark::State& state) {
  auto f = RawFilter::open(zafolvi::test::sample("canon-powershot-g2.crw"));
  if (!f) {
    state.SkipWithError("sample missing");
    return;
  }
  f->scaleFactor = static_cast<float>(state.range(0)) / 100.0f;
  f->luminanceNoiseReductionAmount = 0.5f;
  f->colorNoiseReductionAmount = 0.5f;
  f->outputExtent();  // LibRaw's development, outside the timing
  const auto space = ColorSpace::named(ColorSpace::Named::sRGB);
  for (auto _ : state) benchmark::DoNotOptimize(f->render(*space, 16));
}
BENCHMARK(BM_RenderDefaults)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_Writers(benchmark::State& state) {
  auto f = RawFilter::open(zafolvi::test::sample("canon-powershot-g2.crw"));
  if (!f) {
    state.SkipWithError("sample missing");
    return;
  }
  const auto space = ColorSpace::named(ColorSpace::Named::sRGB);
  const auto image = f->render(*space, 16);
  zafolvi::test::ScratchFolder dir;
  int n = 0;
  for (auto _ : state) {
    const std::string path = dir.file(std::to_string(n++));
    switch (state.range(0)) {
      case 0:
        zafolvi::platform::writeTiff(path, *image, zafolvi::platform::TiffCodec::lzw,
                                     {space->iccData()});
        break;
      case 1:
        zafolvi::platform::writeHeif10(path, *image, 0.9, space->iccData());
        break;
    }
  }
}
BENCHMARK(BM_Writers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
