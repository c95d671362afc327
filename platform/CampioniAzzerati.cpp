#include "platform/CampioniAzzerati.h"

#include <sys/mman.h>
#include <unistd.h>

#include "platform/Parallel.h"
#include "platform/RiservaMappe.h"

namespace zafolvi::platform {

namespace {

// Below this the heap serves the buffer and the page size makes no odds.
constexpr std::size_t kGrande = std::size_t{4} << 20;
// Bytes of the buffer that one index of the parallel first touch writes.
constexpr std::ptrdiff_t kStriscia = std::ptrdiff_t{1} << 20;

}  // namespace

std::vector<std::uint16_t> campioniAzzerati(std::size_t n) {
  std::vector<std::uint16_t> v;
  const std::size_t byte = n * sizeof(std::uint16_t);
  if (byte >= kGrande) {
    v.reserve(n);
    // Only the whole pages inside the buffer: the allocator's own bytes
    // around them stay as they are.
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto inizio = reinterpret_cast<std::uintptr_t>(v.data());
    std::uintptr_t da = (inizio + pagina - 1) / pagina * pagina;
    const std::uintptr_t a = (inizio + byte) / pagina * pagina;
    // Pages that planes of this conversion left behind, before the bound
    // below can send them back to the kernel; the zero fill covers them.
    if (a > da) da += cediPezzi(reinterpret_cast<void*>(da), a - da);
    annotaBufferEsterno(byte);
    // A hint, so a refusal changes nothing.
    if (a > da) ::madvise(reinterpret_cast<void*>(da), a - da, MADV_HUGEPAGE);
    // The other pages are faulted in by all the threads, strip by strip,
    // one byte a page (the kernel zeroes the rest), so the fill below runs
    // over memory that is already there without a second full pass.
    auto* dati = reinterpret_cast<volatile unsigned char*>(v.data());
    const auto passo = static_cast<std::ptrdiff_t>(pagina);
    const auto gia = static_cast<std::ptrdiff_t>(da > inizio ? da - inizio : 0) / passo * passo;
    parallelStrips(gia, static_cast<std::ptrdiff_t>(byte), kStriscia,
                   [&](std::ptrdiff_t primo, std::ptrdiff_t fine) {
                     for (std::ptrdiff_t i = primo; i < fine; i += passo) dati[i] = 0;
                   });
  }
  v.resize(n);
  return v;
}

}  // namespace zafolvi::platform
