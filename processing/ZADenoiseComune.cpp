#include "processing/ZADenoiseComune.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "platform/Parallel.h"

namespace zafolvi::ZADenoise {

Piano::Piano(std::ptrdiff_t quanti) : n(quanti) {
  assert(quanti >= 0);
  assert(static_cast<std::uint64_t>(quanti) <=
         std::numeric_limits<std::size_t>::max() / sizeof(float));
  if (quanti == 0) return;
  const std::size_t byte = static_cast<std::size_t>(quanti) * sizeof(float);
  if (byte >= kGrande) {
    // Fresh zero pages from the kernel, in huge pages where it can: a photo
    // allocates a dozen planes of tens of megabytes, and faulting them in
    // 4 KB at a time from many threads costs more than some passes.
    void* m = ::mmap(nullptr, byte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    ::madvise(m, byte, MADV_HUGEPAGE);
    p = static_cast<float*>(m);
    return;
  }
  p = static_cast<float*>(std::calloc(static_cast<std::size_t>(quanti), sizeof(float)));
  if (!p) throw std::bad_alloc();
}

void Piano::libera() {
  if (!p) return;
  const std::size_t byte = static_cast<std::size_t>(n) * sizeof(float);
  if (byte >= kGrande)
    ::munmap(p, byte);
  else
    std::free(p);
  p = nullptr;
}

Piano::~Piano() { libera(); }

Piano::Piano(Piano&& altro) noexcept
    : p(std::exchange(altro.p, nullptr)), n(std::exchange(altro.n, 0)) {}

Piano& Piano::operator=(Piano&& altro) noexcept {
  if (this != &altro) {
    libera();
    p = std::exchange(altro.p, nullptr);
    n = std::exchange(altro.n, 0);
  }
  return *this;
}

}  // namespace zafolvi::ZADenoise
