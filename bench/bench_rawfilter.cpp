// The platform road's developer on a real 4 MP file: LibRaw's demosaic once,
// then our own steps and the transform into the output space per render;
// each also with one thread, to show what the strips and LibRaw's team give.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Heif.h"
#include "platform/ImageMetadata.h"
#include "platform/ImageProperties.h"
#include "platform/ImageWriters.h"
#include "platform/Parallel.h"
#include "platform/RawFilter.h"
#include "tests/tools/TestData.h"

namespace {

using zafolvi::platform::ColorSpace;
using zafolvi::platform::RawFilter;

// range 0 = every thread, else that many.
int threadsOf(const benchmark::State& state) {
  // With an argument of 0 the current parallelism() is the limit; an argument of 1 gives a single
  // thread.
  return state.range(0) > 0 ? static_cast<int>(state.range(0)) : zafolvi::platform::parallelism();
}

void BM_Develop(benchmark::State& state) {
  const auto path = zafolvi::test::sample("canon-powershot-g2.crw");
  for (auto _ : state) {
    zafolvi::platform::withThreadLimit(threadsOf(state), [&] {
      // Opened anew in each iteration, so the development is done again each time instead of being
      // found ready in the filter. Opening the file is part of the measured time.
      auto f = RawFilter::open(path);
      if (!f) {
        state.SkipWithError("sample missing");
        return;
      }
      benchmark::DoNotOptimize(f->outputExtent());  // LibRaw's development and our copy
    });
  }
}
BENCHMARK(BM_Develop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderAllSteps(benchmark::State& state) {
  auto f = RawFilter::open(zafolvi::test::sample("canon-powershot-g2.crw"));
  if (!f) {
    state.SkipWithError("sample missing");
    return;
  }
  // The amounts are set before the first render and none is zero, so each of these adjustments has
  // work to do.
  f->detailAmount = 2;
  f->sharpnessAmount = 1;
  f->moireReductionAmount = 1;
  f->luminanceNoiseReductionAmount = 0.8f;
  f->colorNoiseReductionAmount = 1;
  // Called for its effect, the result being unused: LibRaw's development happens here, before the
  // loop and outside the thread limit, which leaves the renders alone to be timed.
  f->outputExtent();
  const auto space = ColorSpace::named(ColorSpace::Named::sRGB);
  for (auto _ : state)
    zafolvi::platform::withThreadLimit(threadsOf(state),
                                       [&] { benchmark::DoNotOptimize(f->render(*space, 16)); });
}
BENCHMARK(BM_RenderAllSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One thread converting 1 MP of working-space colours into sRGB: range 0 the
// developer's path, 1 LittleCMS's own evaluation.
void BM_OutputTransform(benchmark::State& state) {
  const auto space = ColorSpace::named(ColorSpace::Named::sRGB);
  // 3 << 20 floats are 1,048,576 pixels of three channels, which is why the calls below pass the
  // size divided by 3.
  std::vector<float> rgb(3u << 20);
  // A repeatable scatter of values: the remainder is 0 to 10006, so samples run from 0 to about
  // 1.11. For i = 1 it is 8962, giving 0.996. Roughly a tenth of the samples exceed 1, so the
  // transforms also meet values out of range.
  for (std::size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = static_cast<float>((i * 2654435761u) % 10007) / 9000.0f;
  // Allocated once and overwritten in each pass, so memory allocation stays out of the comparison
  // between the two paths.
  std::vector<std::uint16_t> out(rgb.size());
  for (auto _ : state) {
    if (state.range(0) == 0)
      space->fromWorkingSpace(rgb.data(), out.data(), rgb.size() / 3);
    else
      space->fromWorkingSpaceByLittleCMS(rgb.data(), out.data(), rgb.size() / 3);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_OutputTransform)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderDefaults(benchmark::State& state) {
  auto f = RawFilter::open(zafolvi::test::sample("canon-powershot-g2.crw"));
  if (!f) {
    state.SkipWithError("sample missing");
    return;
  }
  // The argument is a percentage, as benchmark arguments are integers: 50 becomes a scale of 0.5.
  // It is set before the development and the renders.
  f->scaleFactor = static_cast<float>(state.range(0)) / 100.0f;
  f->luminanceNoiseReductionAmount = 0.5f;
  f->colorNoiseReductionAmount = 0.5f;
  f->outputExtent();  // LibRaw's development, outside the timing
  const auto space = ColorSpace::named(ColorSpace::Named::sRGB);
  // No thread limit is applied here, unlike in BM_RenderAllSteps.
  for (auto _ : state) benchmark::DoNotOptimize(f->render(*space, 16));
}
BENCHMARK(BM_RenderDefaults)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// 0 LZW TIFF, 1 HEIF, 2 uncompressed TIFF and 3 JPEG with the shot's
// metadata, as conversions write them.
void BM_Writers(benchmark::State& state) {
  const auto sample = zafolvi::test::sample("canon-powershot-g2.crw");
  auto f = RawFilter::open(sample);
  const auto meta = zafolvi::platform::ImageMetadata::read(sample);
  // Both results are dereferenced below, so either one missing ends the benchmark before the loop.
  if (!f || !meta) {
    state.SkipWithError("sample missing");
    return;
  }
  const auto space = ColorSpace::named(ColorSpace::Named::sRGB);
  // Both renders are made before the loop, so the timing covers the writers and not the
  // development. The 16-bit image feeds the TIFF and HEIF cases, the 8-bit one the JPEG case.
  const auto image = f->render(*space, 16);
  const auto image8 = f->render(*space, 8);
  const auto properties = zafolvi::platform::ImageProperties::of(*meta);
  // The options hold a pointer to properties, which must therefore stay alive as long as they are
  // used; both are declared outside the loop for the whole run.
  const zafolvi::platform::WriteOptions withMetadata{space->iccData(), &properties};
  zafolvi::test::ScratchFolder dir;
  int n = 0;
  for (auto _ : state) {
    // A new name per iteration, so each write creates a file instead of replacing one. The name
    // has no extension: the format follows from the function called.
    const std::string path = dir.file(std::to_string(n++));
    // The cases must match the arguments registered below. Cases 0 and 1 pass the colour profile
    // alone, cases 2 and 3 the shot's metadata as well, so their times also differ by that work.
    switch (state.range(0)) {
      case 0:
        zafolvi::platform::writeTiff(path, *image, zafolvi::platform::TiffCodec::lzw,
                                     {space->iccData()});
        break;
      case 1:
        zafolvi::platform::writeHeif10(path, *image, 0.9, space->iccData());
        break;
      case 2:
        zafolvi::platform::writeTiff(path, *image, zafolvi::platform::TiffCodec::none,
                                     withMetadata);
        break;
      case 3:
        zafolvi::platform::writeJpeg(path, *image8, 0.9, withMetadata);
        break;
    }
  }
}
BENCHMARK(BM_Writers)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
