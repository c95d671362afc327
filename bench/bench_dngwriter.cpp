// DNG writer speed: a 6000 x 4000 14-bit mosaic (lossless JPEG and
// uncompressed) and a 3000 x 2000 linear DNG, each with thumbnail and
// preview. Counters: MB/s of input samples, the ratio to writing the same
// sample bytes as a plain file, and the peak memory added by one write
// (VmHWM over VmRSS before the write, reset through clear_refs). Apart, the
// rendering of the two previews.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Smoke.h"
#include "encoders/DNGWriter.h"
#include "encoders/DNGWriterPreview.h"
#include "platform/Parallel.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SafeOutput.h"

namespace {

using namespace zafolvi;

// A smooth scene with sensor-like noise: compresses like a real photo.
std::vector<std::uint16_t> scena(int w, int h, int channels, int bits) {
  std::vector<std::uint16_t> v(static_cast<std::size_t>(w) * h * channels);
  const double top = (1 << bits) - 1;
  std::uint64_t s = 88172645463325252ull;
  std::size_t i = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        const double base = 0.3 + 0.25 * std::sin(x * 0.003 + c) * std::cos(y * 0.004);
        const double rumore = (static_cast<int>(s % 129) - 64) / top * 2;
        v[i++] = static_cast<std::uint16_t>(std::clamp(base + rumore, 0.0, 1.0) * top);
      }
  return v;
}

long kBDaStatus(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string k;
  long v = 0;
  while (in >> k) {
    if (k == key) {
      in >> v;
      return v;
    }
    std::getline(in, k);
  }
  return 0;
}

// Freed memory goes back to the system first, so the next write must take its own.
void azzeraPicco() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

std::string destinazione() {
  return platform::temporaryFolder() + "/zafolvi-bench-" + platform::uuidText() + ".dng";
}

// Seconds to write `bytes` as a plain file, the same way the writer does.
double copiaSemplice(std::span<const std::uint8_t> bytes) {
  const std::string path = destinazione();
  const auto t0 = std::chrono::steady_clock::now();
  platform::writeFileSafely(path, bytes);
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::filesystem::remove(path);
  return t;
}

struct Caso {
  bool cfa;
  int w, h;
  DNGCompression compression;
};

void BM_DNGWriter(benchmark::State& state, Caso c) {
  c.w = bench::misura(c.w, c.w / 10);
  c.h = bench::misura(c.h, c.h / 10);
  const auto campioni = scena(c.w, c.h, c.cfa ? 1 : 3, c.cfa ? 14 : 16);
  const auto superpixel = c.cfa ? scena(c.w / 2, c.h / 2, 3, 16) : std::vector<std::uint16_t>{};
  DNGWriter::Parametri p;
  p.make = "Fotocamere";
  p.model = "Prova";
  p.compression = c.compression;
  p.exif = ExifDNG{};
  if (c.cfa) {
    DescrizioneSensore d;
    d.colorMatrix = {0.6722, -0.0635, -0.0963, -0.4287, 1.2460, 0.2028, -0.0908, 0.2162, 0.5668};
    d.versoSRGB = {1.8, -0.6, -0.2, -0.2, 1.5, -0.3, 0.0, -0.5, 1.5};
    d.ritaglio = {8, 8, c.w - 16, c.h - 16};
    d.cfa = DescrizioneCFA{{0, 1, 1, 2}, {512, 512, 512, 512}, 16383};
    p.sensore = d;
    p.anteprima = DNGWriter::Anteprima{superpixel, c.w / 2, c.h / 2};
  }
  const std::size_t bytes = campioni.size() * 2;
  long picco = 0;
  std::uintmax_t dimensione = 0;
  double totale = 0;
  for (auto _ : state) {
    const std::string path = destinazione();
    azzeraPicco();
    const long prima = kBDaStatus("VmRSS:");
    const auto t0 = std::chrono::steady_clock::now();
    DNGWriter::write(campioni, c.w, c.h, p, path);
    totale += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    picco = std::max(picco, kBDaStatus("VmHWM:") - prima);
    state.PauseTiming();
    dimensione = std::filesystem::file_size(path);
    std::filesystem::remove(path);
    state.ResumeTiming();
  }
  const double t = totale / static_cast<double>(state.iterations());
  const auto* b = reinterpret_cast<const std::uint8_t*>(campioni.data());
  state.counters["MB/s"] = bytes / 1e6 / t;
  state.counters["vs_copy"] = t / copiaSemplice({b, bytes});
  state.counters["file_MB"] = static_cast<double>(dimensione) / 1e6;
  state.counters["peak_extra_MB"] = picco / 1024.0;
  state.counters["peak_vs_input"] = picco * 1024.0 / static_cast<double>(bytes);
}

// An output of `mb` MB written and named as a conversion does: the
// large-run road of the writers, disk and fsync included.
void BM_ScritturaUscita(benchmark::State& state, std::size_t mb) {
  const std::vector<std::uint8_t> byte(bench::misura(mb, std::size_t{1}) << 20, 0x5a);
  for (auto _ : state) {
    const std::string path = destinazione();
    platform::SafeOutput out;
    out.open(path);
    out.write(byte.data(), 4093);  // a header that leaves the run unaligned
    out.write(byte);
    if (!out.commit()) state.SkipWithError("the output was not written");
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
  }
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(byte.size()) / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(BM_ScritturaUscita, linear_24MP_144MB, 144)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScritturaUscita, linear_2_6MP_16MB, 16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_CAPTURE(BM_DNGWriter, mosaic_24MP_lossless,
                  Caso{true, 6000, 4000, DNGCompression::lossless})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DNGWriter, mosaic_24MP_uncompressed,
                  Caso{true, 6000, 4000, DNGCompression::none})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DNGWriter, linear_6MP_lossless,
                  Caso{false, 3000, 2000, DNGCompression::lossless})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DNGWriter, linear_6MP_uncompressed,
                  Caso{false, 3000, 2000, DNGCompression::none})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The two previews of every DNG from a developed image of `w` x `h`: the
// 256-pixel thumbnail and the 1024-pixel preview, on one thread.
void BM_Anteprime(benchmark::State& state, int w, int h) {
  const auto rgb = scena(w, h, 3, 16);
  const std::vector<double> neutro{0.47, 1.0, 0.83};
  platform::withThreadLimit(1, [&] {
    for (auto _ : state)
      for (int lato : {256, 1024})
        benchmark::DoNotOptimize(
            DNGWriter::miniatura(rgb, w, h, neutro, lato, std::nullopt, 1.2, std::nullopt)
                .dati.data());
  });
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(w) * h / 1e6,
                                               benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_Anteprime, from_2012x1324, 2012, 1324)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Anteprime, from_6000x4000, 6000, 4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
