#include "platform/RawFilterThreads.h"

#include <dlfcn.h>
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

void setTeamSize(int n) {
  using SetThreads = void (*)(int);
  static const auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
  if (set) set(n);
}

}  // namespace

LibRawThreads::LibRawThreads() {
  {
    std::lock_guard<std::mutex> lock(guard);
    const int left = machineThreads() - lent;
    taken_ = std::max(1, std::min(parallelism(), left));
    lent += taken_;
  }
  setTeamSize(taken_);
}

LibRawThreads::~LibRawThreads() {
  std::lock_guard<std::mutex> lock(guard);
  lent -= taken_;
}

}  // namespace zafolvi::platform
