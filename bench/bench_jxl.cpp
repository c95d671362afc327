// JPEG XL encoding of a 24-megapixel image: the whole photo on libjxl's own
// worker pool, and the DNG tiles of 512 x 512 over the data-parallel loop
// with one single-threaded encoder per tile. "ratio" compares the parallel
// tile time with single-tile time x tiles / threads: 1.0 is perfect scaling.
// Then a whole 24 MP linear DNG in each raw encoding.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/Smoke.h"
#include "encoders/DNGWriter.h"
#include "encoders/JXL.h"
#include "platform/Parallel.h"
#include "tests/tools/TestData.h"

namespace {

using namespace zafolvi;

// Set at run time, since misura reads the environment; kLato can be constexpr because tiles keep
// their size in the smoke run. Both arguments of misura must have one type, hence the u suffixes.
const std::uint32_t kW = bench::misura(6000u, 600u), kH = bench::misura(4000u, 400u);
constexpr std::uint32_t kLato = 512;

// A linear image with gradients, grain and edges, like a developed photo.
const std::vector<std::uint16_t>& immagine() {
  // Built on the first call and then shared by the benchmarks here. C++ makes this initialisation
  // thread-safe, so tile() may call it from parallel workers. The fixed seed repeats the same
  // grain.
  static const std::vector<std::uint16_t> rgb = [] {
    std::vector<std::uint16_t> v(std::size_t{kW} * kH * 3);
    std::mt19937 rng(1);
    std::normal_distribution<double> grana(0, 180);
    for (std::uint32_t y = 0; y < kH; ++y)
      for (std::uint32_t x = 0; x < kW; ++x)
        for (int c = 0; c < 3; ++c) {
          // The fraction stays below 1, because x + 3y is less than kW + 3kH, so the ramp runs
          // from 4000 to under 34000. At full size, x = 3000, y = 2000, c = 0 gives 4000 + 30000 *
          // 5000 / 18000, about 12333.
          double s = 4000 + 30000.0 * (x + (c + 1) * y) / (kW + 3.0 * kH);
          // Integer division cuts the image into cells of 300 x 200, and each third diagonal of
          // cells is darkened to 0.25, 0.35 and 0.45 by channel. Cell (2, 1) sums to 3 and is
          // dark, cell (1, 1) is not; the borders are the hard edges.
          if ((x / 300 + y / 200) % 3 == 0) s *= 0.25 + 0.1 * c;
          v[(std::size_t{y} * kW + x) * 3 + c] =
              static_cast<std::uint16_t>(std::clamp(s + grana(rng), 0.0, 65535.0));
        }
    return v;
  }();
  return rgb;
}

std::vector<std::uint16_t> tile(std::uint32_t x0, std::uint32_t y0) {
  const auto& rgb = immagine();
  std::vector<std::uint16_t> t(std::size_t{kLato} * kLato * 3);
  for (std::uint32_t i = 0; i < kLato; ++i) {
    // Coordinates past the image repeat its last row or column, so an edge tile is still a full
    // square. At 6000 wide the last tile starts at 5632: 368 real columns, then 144 copies of
    // column 5999.
    const std::uint32_t y = std::min(kH - 1, y0 + i);
    for (std::uint32_t j = 0; j < kLato; ++j) {
      const std::uint32_t x = std::min(kW - 1, x0 + j);
      for (int c = 0; c < 3; ++c)
        t[(std::size_t{i} * kLato + j) * 3 + c] = rgb[(std::size_t{y} * kW + x) * 3 + c];
    }
  }
  return t;
}

void BM_Foto24MP(benchmark::State& state) {
  // Benchmark arguments are integers, so quality travels in thousandths: 900 becomes 0.9.
  const double qualita = state.range(0) / 1000.0;
  const auto& rgb = immagine();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = JXL::codificaFoto(rgb, kW, kH, {}, {}, qualita);
    if (!bytes) state.SkipWithError("encode failed");
    size = bytes ? bytes->size() : 0;
  }
  state.counters["MB"] = size / 1e6;
}
BENCHMARK(BM_Foto24MP)
    ->Arg(1000)
    ->Arg(900)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_Tiles24MP(benchmark::State& state) {
  const float distanza = state.range(0) == 0 ? 0.0f : JXL::distanza(0.9);
  // Division rounded up, so partial tiles at the right and bottom count. Full size gives 12 x 8 =
  // 96 tiles, the smoke run 2 x 1 = 2.
  const std::uint32_t A = (kW + kLato - 1) / kLato, D = (kH + kLato - 1) / kLato, n = A * D;
  // Tiles are numbered row by row: with 12 across, i = 13 is column 1, row 1, starting at (512,
  // 512).
  auto encode = [&](std::uint32_t i) {
    const auto t = tile(kLato * (i % A), kLato * (i / A));
    return JXL::codifica(t, kLato, distanza, 7);
  };
  // Single-tile time: a sample of tiles spread over the image, one at a time.
  using Clock = std::chrono::steady_clock;
  const auto s0 = Clock::now();
  int campione = 0;
  // One tile in eight: 12 of 96 at full size, 1 of 2 in the smoke run. Tile 0 is always taken, so
  // the division by campione below is never by zero.
  for (std::uint32_t i = 0; i < n; i += 8, ++campione) benchmark::DoNotOptimize(encode(i));
  const double singolo = std::chrono::duration<double>(Clock::now() - s0).count() / campione;

  double parallelo = 0;
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::size_t> sizes(n);
    const auto p0 = Clock::now();
    // Each task writes just its own slot of sizes, so no lock is needed; the sum is taken after
    // the loop has joined and its time has been read.
    platform::parallelFor(n, [&](std::ptrdiff_t i) {
      auto b = encode(static_cast<std::uint32_t>(i));
      sizes[i] = b ? b->size() : 0;
    });
    parallelo = std::chrono::duration<double>(Clock::now() - p0).count();
    size = 0;
    for (auto s : sizes) size += s;
  }
  const int threads = platform::parallelism();
  state.counters["tiles"] = n;
  state.counters["threads"] = threads;
  state.counters["single_tile_ms"] = singolo * 1e3;
  // The divisor is the ideal time. With 96 tiles of 100 ms on 8 threads it is 1.2 s, so a measured
  // 1.5 s gives 1.25.
  state.counters["ratio"] = parallelo / (singolo * n / threads);
  state.counters["MB"] = size / 1e6;
}
// Real time is reported because the work is spread over threads, which the main thread's CPU time
// would not show.
BENCHMARK(BM_Tiles24MP)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Whole linear DNG of 24 MP in each raw encoding, written to a scratch folder.
void BM_DNG24MP(benchmark::State& state) {
  struct Modo {
    DNGCompression compressione;
    DNGCodifica codifica;
  };
  // The benchmark argument indexes this table, so its length must match DenseRange(0, 4) below,
  // whose upper end is included.
  static const Modo modi[] = {{DNGCompression::none, DNGCodifica::jpeg},
                              {DNGCompression::lossless, DNGCodifica::jpeg},
                              {DNGCompression::lossy, DNGCodifica::jpeg},
                              {DNGCompression::lossless, DNGCodifica::jxl},
                              {DNGCompression::lossy, DNGCodifica::jxl}};
  const Modo& m = modi[state.range(0)];
  std::string etichetta(rawValue(m.compressione));
  etichetta.append(" ").append(rawValue(m.codifica));
  state.SetLabel(etichetta);
  DNGWriter::Parametri p;
  p.compression = m.compressione;
  p.codifica = m.codifica;
  p.quality = 0.9;
  const auto& rgb = immagine();
  test::ScratchFolder dir;
  std::uintmax_t size = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string path = dir.file(std::to_string(n++).append(".dng"));
    DNGWriter::write(rgb, kW, kH, p, path);
    size = std::filesystem::file_size(path);
    // Removed at once, as the uncompressed file alone holds 144 MB of samples at full size.
    std::filesystem::remove(path);
  }
  state.counters["MB"] = size / 1e6;
}
BENCHMARK(BM_DNG24MP)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
