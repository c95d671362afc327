#pragma once
// The benchmarks' smoke run (ZAFOLVI_BENCH_SMOKE=1, as scripts/test runs
// them): every benchmark runs once, on a small input, to show that it still
// builds and runs; its figures mean nothing. Outside it the benchmarks keep
// their full sizes and run lengths.
//
//   BENCHMARK(BM_X)->Apply(bench::iterazioni<2>);   // 2 iterations, 1 in the smoke run
//   const int lato = bench::misura(6000, 600);      // full and smoke sizes
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace zafolvi::bench {

inline bool smoke() {
  static const bool acceso = [] {
    const char* v = std::getenv("ZAFOLVI_BENCH_SMOKE");
    return v && std::strcmp(v, "1") == 0;
  }();
  return acceso;
}

// `piena` in a measuring run, `ridotta` in the smoke run.
template <class T>
T misura(T piena, T ridotta) {
  return smoke() ? ridotta : piena;
}

// A fixed number of iterations, or one in the smoke run.
template <int N>
void iterazioni(benchmark::internal::Benchmark* b) {
  b->Iterations(smoke() ? 1 : N);
}

// A minimum time in seconds, or the command line's (--benchmark_min_time) in
// the smoke run.
template <int Secondi>
void tempoMinimo(benchmark::internal::Benchmark* b) {
  if (!smoke()) b->MinTime(Secondi);
}

}  // namespace zafolvi::bench
