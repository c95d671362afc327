#pragma once
// What the machine offers: cores the process may use and physical memory.
#include <cstdint>

namespace zafolvi::platform {

// Physical cores (not hyper-threads) among the CPUs this process may run on.
int physicalCores();
// Physical memory in bytes.
std::uint64_t physicalMemory();

}  // namespace zafolvi::platform
