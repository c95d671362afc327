// The parallel loops of a ThreadSanitizer build. TBB hands tasks and their
// ranges between threads inside its library, which the sanitizer cannot see
// into, so under TBB every loop would report races that are not there. Here
// each loop starts plain threads that take indices from one counter and
// joins them: the same contract (every index once, the first error rethrown
// after all of them, the thread limit honoured) with an order the sanitizer
// sees, so what it reports is a race in the code it checks.
#include "platform/Parallel.h"
#include "platform/Sanitizzatori.h"

#if ZAFOLVI_TSAN

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zafolvi::platform {

namespace {

thread_local int limite = 0;  // the withThreadLimit in force; 0: none

int fili() {
  if (limite > 0) return limite;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

void parallelFor(std::ptrdiff_t count, const std::function<void(std::ptrdiff_t)>& body) {
  if (count <= 0) return;
  if (count == 1) {
    body(0);
    return;
  }
  std::atomic<std::ptrdiff_t> prossimo{0};
  std::exception_ptr first;
  std::mutex guard;
  const int ereditato = limite;
  auto lavora = [&] {
    limite = ereditato;  // nested loops keep the caller's limit
    for (std::ptrdiff_t i = prossimo++; i < count; i = prossimo++) {
      try {
        body(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(guard);
        if (!first) first = std::current_exception();
      }
    }
  };
  const auto n = std::min<std::ptrdiff_t>(count, fili());
  std::vector<std::thread> altri;
  for (std::ptrdiff_t k = 1; k < n; ++k) altri.emplace_back(lavora);
  lavora();
  for (auto& t : altri) t.join();
  if (first) std::rethrow_exception(first);
}

void withThreadLimit(int threads, const std::function<void()>& fn) {
  const int prima = limite;
  limite = threads < 1 ? 1 : threads;
  try {
    fn();
  } catch (...) {
    limite = prima;
    throw;
  }
  limite = prima;
}

int parallelism() { return fili(); }

}  // namespace zafolvi::platform

#endif  // ZAFOLVI_TSAN
