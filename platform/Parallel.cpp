#include "platform/Parallel.h"

#include <cassert>
#include <exception>
#include <mutex>

#include "platform/Sanitizzatori.h"

#if !ZAFOLVI_TSAN  // a ThreadSanitizer build has its own loops (ParallelSenzaTBB.cpp)
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#endif

namespace zafolvi::platform {

void parallelStrips(std::ptrdiff_t first, std::ptrdiff_t last, std::ptrdiff_t step,
                    const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& body) {
  assert(step > 0);
  const std::ptrdiff_t count = last - first;
  if (count <= 0) return;
  const std::ptrdiff_t strips = (count + step - 1) / step;
  parallelFor(strips, [&](std::ptrdiff_t i) {
    const std::ptrdiff_t begin = i * step;
    const std::ptrdiff_t end = begin + step < count ? begin + step : count;
    body(first + begin, first + end);
  });
}

#if !ZAFOLVI_TSAN

void parallelFor(std::ptrdiff_t count, const std::function<void(std::ptrdiff_t)>& body) {
  if (count <= 0) return;
  if (count == 1) {
    body(0);
    return;
  }
  std::exception_ptr first;
  std::mutex guard;
  // simple_partitioner with grain 1: every index is its own task, so the work
  // split is the caller's, and isolation keeps a waiting job from stealing
  // unrelated outer work (nested loops inside concurrent conversions).
  tbb::this_task_arena::isolate([&] {
    tbb::parallel_for(
        tbb::blocked_range<std::ptrdiff_t>(0, count, 1),
        [&](const tbb::blocked_range<std::ptrdiff_t>& r) {
          for (std::ptrdiff_t i = r.begin(); i != r.end(); ++i) {
            try {
              body(i);
            } catch (...) {
              std::lock_guard<std::mutex> lock(guard);
              if (!first) first = std::current_exception();
            }
          }
        },
        tbb::simple_partitioner());
  });
  if (first) std::rethrow_exception(first);
}

void withThreadLimit(int threads, const std::function<void()>& fn) {
  tbb::task_arena arena(threads < 1 ? 1 : threads);
  arena.execute(fn);
}

int parallelism() { return tbb::this_task_arena::max_concurrency(); }

#endif  // !ZAFOLVI_TSAN

}  // namespace zafolvi::platform
