/*
 * Divides one process-wide thread count among running developments, adding each share to a locked
 * total on construction and subtracting it on destruction.
 */
#include "platform/RawFilterThreads.h"

#include <sched.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/Parallel.h"

namespace zafolvi::platform {

namespace {

std::mutex guard;
int lent = 0;  // threads taken by developments now running

// The CPUs this process may run on.
int machineThreads() {
  static const int n = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  }();
  return n;
}

int takeShare() {
  std::lock_guard<std::mutex> lock(guard);
  const int left = machineThreads() - lent;
  // With 8 CPUs and 6 lent, a caller allowed 8 gets 2; with 8 lent it still gets 1, so lent may
  // exceed the CPU count.
  const int taken = std::max(1, std::min(parallelism(), left));
  lent += taken;
  return taken;
}

}  // namespace

LibRawThreads::LibRawThreads() : taken_(takeShare()), team_(taken_) {}

LibRawThreads::~LibRawThreads() {
  std::lock_guard<std::mutex> lock(guard);
  lent -= taken_;
}

}  // namespace zafolvi::platform
