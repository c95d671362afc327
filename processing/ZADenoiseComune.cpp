#include "processing/ZADenoiseComune.h"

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
  assert(static_cast<std::uint64_t>(quanti) <= std::numeric_limits<std::size_t>::max() / sizeof(float));
  if (quanti == 0) return;
  // calloc: large planes come as fresh zero pages, touched only when written.
  p = static_cast<float*>(std::calloc(static_cast<std::size_t>(quanti), sizeof(float)));
  if (!p) throw std::bad_alloc();
}

Piano::~Piano() { std::free(p); }

Piano::Piano(Piano&& altro) noexcept : p(std::exchange(altro.p, nullptr)), n(std::exchange(altro.n, 0)) {}

Piano& Piano::operator=(Piano&& altro) noexcept {
  if (this != &altro) {
    std::free(p);
    p = std::exchange(altro.p, nullptr);
    n = std::exchange(altro.n, 0);
  }
  return *this;
}

void strisce(std::ptrdiff_t n, std::ptrdiff_t passo,
             const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& corpo) {
  assert(passo > 0);
  platform::parallelStrips(n, passo, corpo);
}

}  // namespace zafolvi::ZADenoise
