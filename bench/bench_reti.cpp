// Speed of the two networks with generated weights of typical sizes, against
// oneDNN's own throughput for a plain 3 × 3 convolution on this machine.
//
//   denoise: 4 levels, channels [32, 64, 128, 256], tiles of 768 plane samples
//     (a weights file of 8 967 196 bytes, 198 GFLOP per tile);
//   restoration: width 32, enc [2, 2, 4, 8], medio 12, dec [2, 2, 2, 2], tiles
//     of 1120 pixels (a weights file of 116.7 MB, 157 GFLOP per tile);
//   and the two networks the program would run: share/zafolvi's files, or the
//   denoise weights ZAFOLVI_PESI names (a candidate being measured).
//
// "Mpx" counts the photo's pixels (the mosaic's), so seconds per megapixel is
// the inverse of the Mpx/s rate.
#include <benchmark/benchmark.h>

#include <oneapi/dnnl/dnnl.hpp>
#include <random>
#include <utility>

#include "bench/Smoke.h"
#include "platform/Environment.h"
#include "platform/nn/Graph.h"
#include "processing/ReteDenoise.h"
#include "processing/ReteDopo.h"
#include "processing/ReteFile.h"
#include "tests/tools/WeightFiles.h"

namespace {

using namespace zafolvi;

void contatori(benchmark::State& s, double flops, double megapixel) {
  s.counters["GFLOP/s"] =
      benchmark::Counter(flops * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
  s.counters["Mpx/s"] =
      benchmark::Counter(megapixel, benchmark::Counter::kIsIterationInvariantRate);
}

// oneDNN alone: one 3 × 3 convolution, NHWC, 64 → 64 channels on 768 × 768.
void PlainConvolution(benchmark::State& s) {
  using namespace dnnl;
  using tag = memory::format_tag;
  const int c = static_cast<int>(s.range(0)), h = bench::misura(768, 96);
  platform::nn::applyThreadCap();
  engine eng(engine::kind::cpu, 0);
  stream st(eng);
  const memory::desc src({1, c, h, h}, memory::data_type::f32, tag::nhwc);
  const memory::desc w({c, c, 3, 3}, memory::data_type::f32, tag::any);
  convolution_forward::primitive_desc pd({prop_kind::forward_inference,
                                          algorithm::convolution_direct,
                                          src,
                                          w,
                                          src,
                                          {1, 1},
                                          {1, 1},
                                          {1, 1}},
                                         eng);
  memory a(pd.src_desc(), eng), b(pd.weights_desc(), eng), d(pd.dst_desc(), eng);
  // Real data in every buffer: untouched pages would all read the one zero
  // page from cache and flatter the figure.
  std::mt19937 g(1);
  std::uniform_real_distribution<float> u(-1, 1);
  for (memory* m : {&a, &b, &d}) {
    float* p = static_cast<float*>(m->get_data_handle());
    for (std::size_t i = 0; i < m->get_desc().get_size() / sizeof(float); ++i) p[i] = u(g);
  }
  convolution_forward conv(pd);
  // The same thread count as the networks' runs.
  platform::nn::applyThreadCap();
  for (auto _ : s) {
    conv.execute(st, {{DNNL_ARG_SRC, a}, {DNNL_ARG_WEIGHTS, b}, {DNNL_ARG_DST, d}});
    st.wait();
  }
  contatori(s, 2.0 * h * h * c * c * 9, 0);
  s.SetLabel(pd.impl_info_str());
}
BENCHMARK(PlainConvolution)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

void corriDenoise(benchmark::State& s, ReteDenoise* rete) {
  if (!rete) {
    s.SkipWithError("network not built");
    return;
  }
  // A 4000 × 3000 photo: four planes of 2000 × 1500.
  const int pw = bench::misura(2000, 200), ph = bench::misura(1500, 150);
  std::mt19937 g(1);
  std::uniform_real_distribution<float> d(0, 0.5f);
  std::array<platform::Plane, 4> in, out;
  for (auto& p : in) {
    p = platform::Plane(pw, ph);
    for (std::ptrdiff_t i = 0; i < p.size(); ++i) p[i] = d(g);
  }
  for (auto& p : out) p = platform::Plane(pw, ph);
  const int passo = rete->lato() - 2 * rete->bordo();
  const double tasselli = double((pw + passo - 1) / passo) * ((ph + passo - 1) / passo);
  for (auto _ : s)
    benchmark::DoNotOptimize(
        rete->ripulisci(ZADenoise::viste(std::as_const(in)), ZADenoise::viste(out), {1e-3, 1e-5}));
  contatori(s, tasselli * static_cast<double>(rete->operazioniPerTassello()), 4.0 * pw * ph / 1e6);
  s.SetLabel(std::to_string(int(tasselli)) + " tiles");
}

void DenoiseNetwork(benchmark::State& s) {
  auto rete =
      ReteDenoise::carica(test::fileDenoise(test::pesiDenoiseCasuali({32, 64, 128, 256}, 1)));
  corriDenoise(s, rete.get());
}
BENCHMARK(DenoiseNetwork)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::iterazioni<2>);

// Only where there is a file to measure: the denoise weights are not shipped
// yet, and a benchmark without its network reports an error.
std::string pesiDaMisurare() {
  return platform::envText("ZAFOLVI_PESI")
      .value_or(std::string(ZAFOLVI_RISORSE_DIR) + "/ZADenoise.pesi");
}

void ShippedDenoiseNetwork(benchmark::State& s) {
  const auto byte = ReteFile::leggi(pesiDaMisurare());
  auto rete = byte ? ReteDenoise::carica(*byte) : nullptr;
  corriDenoise(s, rete.get());
}
const bool denoiseSpedita = [] {
  if (ReteFile::esiste(pesiDaMisurare()))
    benchmark::RegisterBenchmark("ShippedDenoiseNetwork", ShippedDenoiseNetwork)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Apply(bench::iterazioni<2>);
  return true;
}();

void corriDopo(benchmark::State& s, const ReteDopo* rete) {
  if (!rete) {
    s.SkipWithError("network not built");
    return;
  }
  // A 2048 × 2048 photo: four tiles (one in the smoke run).
  const int w = bench::misura(2048, 256), h = bench::misura(2048, 256);
  const int tasselli = bench::misura(4, 1);
  std::mt19937 g(1);
  std::uniform_int_distribution<int> d(600, 9000);
  std::vector<std::uint16_t> cfa(std::size_t(w) * h);
  for (auto& v : cfa) v = static_cast<std::uint16_t>(d(g));
  const auto p =
      ReteDopo::prepara(cfa, w, h, {512, 512, 512, 512}, 16383, [](const ZADenoise::PianiLetti&) {
        return ZADenoise::ModelloRumore{5e-4, 1e-6};
      });
  for (auto _ : s) benchmark::DoNotOptimize(rete->sviluppa(*p));
  contatori(s, tasselli * static_cast<double>(rete->operazioniPerTassello()), double(w) * h / 1e6);
  s.SetLabel(std::to_string(tasselli) + " tiles");
}

void RestorationNetwork(benchmark::State& s) {
  const auto pesi = test::pesiDopoCasuali(32, {2, 2, 4, 8}, 12, {2, 2, 2, 2}, 1);
  auto bytes = test::fileDopo(pesi);
  auto letti = ReteDopoFile::leggi(bytes);
  auto rete = letti ? ReteDopo::daPesi(*letti) : nullptr;
  corriDopo(s, rete.get());
}
BENCHMARK(RestorationNetwork)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::iterazioni<2>);

// The restoration network the program ships (share/zafolvi).
void ShippedRestorationNetwork(benchmark::State& s) {
  auto rete = ReteDopo::carica(std::string(ZAFOLVI_RISORSE_DIR) + "/ZADenoise.zan");
  corriDopo(s, rete.get());
}
BENCHMARK(ShippedRestorationNetwork)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::iterazioni<2>);

}  // namespace

BENCHMARK_MAIN();
