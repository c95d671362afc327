#include "platform/CampioniAzzerati.h"

#include <sys/mman.h>
#include <unistd.h>

#include "platform/RiservaMappe.h"

namespace zafolvi::platform {

namespace {

// Below this the heap serves the buffer and the page size makes no odds.
constexpr std::size_t kGrande = std::size_t{4} << 20;

}  // namespace

std::vector<std::uint16_t> campioniAzzerati(std::size_t n) {
  std::vector<std::uint16_t> v;
  const std::size_t byte = n * sizeof(std::uint16_t);
  if (byte >= kGrande) {
    annotaBufferEsterno(byte);
    v.reserve(n);
    // Only the whole pages inside the buffer; a hint, so a refusal changes nothing.
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto inizio = reinterpret_cast<std::uintptr_t>(v.data());
    const std::uintptr_t da = (inizio + pagina - 1) / pagina * pagina;
    const std::uintptr_t a = (inizio + byte) / pagina * pagina;
    if (a > da) ::madvise(reinterpret_cast<void*>(da), a - da, MADV_HUGEPAGE);
  }
  v.resize(n);
  return v;
}

}  // namespace zafolvi::platform
