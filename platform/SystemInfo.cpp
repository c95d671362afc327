/*
 * Asks the kernel for the process's CPU affinity and the memory size, and reads sysfs to tell
 * cores from hardware threads. Nothing is cached.
 */
#include "platform/SystemInfo.h"

#include <sched.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace zafolvi::platform {

int physicalCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
  }
  // Core numbers may repeat between packages, hence the pair. Eight allowed CPUs on four
  // two-thread cores leave four entries.
  std::set<std::pair<int, int>> cores;  // (package, core) of each allowed CPU
  int allowed = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &set)) continue;
    ++allowed;
    const std::string base = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
    std::ifstream pkg(base + "physical_package_id"), core(base + "core_id");
    int p = -1, c = -1;
    // One unreadable topology file drops the core count altogether and answers with the number of
    // allowed CPUs.
    if (!(pkg >> p) || !(core >> c)) return allowed > 0 ? CPU_COUNT(&set) : 1;
    cores.insert({p, c});
  }
  return cores.empty() ? 1 : static_cast<int>(cores.size());
}

// Returns 0 when the system does not tell.
std::uint64_t physicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
}

}  // namespace zafolvi::platform
