#include "platform/RawFilterMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace zafolvi::platform::rawmemory {

namespace {
constexpr std::size_t kHugePage = 2u << 20;
constexpr std::size_t kPage = 4096;
}  // namespace

void preferHugePages(void* data, std::size_t bytes) {
  if (!data || bytes < kHugePage) return;
  // madvise wants whole pages: the part of the range that is.
  const auto start = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace zafolvi::platform::rawmemory
