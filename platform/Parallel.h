#pragma once
// Data-parallel loops with chunks fixed by the caller, so results never depend
// on how many threads run them. The first exception thrown by any chunk is
// rethrown once, after every chunk has finished.
#include <cstddef>
#include <functional>

namespace zafolvi::platform {

// Runs body(i) for every i in [0, count), in parallel; each index is one chunk.
void parallelFor(std::ptrdiff_t count, const std::function<void(std::ptrdiff_t)>& body);

// Runs body(begin, end) over [first, last) cut into strips of `step` items
// from `first` on (the last one shorter). step must be positive.
void parallelStrips(std::ptrdiff_t first, std::ptrdiff_t last, std::ptrdiff_t step,
                    const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& body);
// The same over [0, count).
inline void parallelStrips(std::ptrdiff_t count, std::ptrdiff_t step,
                           const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& body) {
  parallelStrips(0, count, step, body);
}

// Runs fn with at most `threads` worker threads for the parallel loops it
// starts (tests compare 1 thread with all of them).
void withThreadLimit(int threads, const std::function<void()>& fn);

// Threads the parallel loops may use at most.
int parallelism();

}  // namespace zafolvi::platform
