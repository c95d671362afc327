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

void chiediPagineGrandi(void* dati, std::size_t byte) noexcept {
  const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto inizio = reinterpret_cast<std::uintptr_t>(dati);
  const std::uintptr_t da = (inizio + pagina - 1) / pagina * pagina;
  const std::uintptr_t a = (inizio + byte) / pagina * pagina;
  if (a > da) ::madvise(reinterpret_cast<void*>(da), a - da, MADV_HUGEPAGE);
}

namespace {

// Makes the pages of a reserved, untouched buffer of `byte` bytes present,
// so that the zero fill after it runs over memory that is already there.
void preparaPagine(void* buffer, std::size_t byte) {
  if (byte < kGrande) return;
  // Only whole pages inside the buffer: the allocator's own bytes around
  // them stay as they are.
  const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto inizio = reinterpret_cast<std::uintptr_t>(buffer);
  const std::uintptr_t a = (inizio + byte) / pagina * pagina;
  // Pages that planes of this conversion left behind, before the bound
  // below can send them back to the kernel; the zero fill covers them.
  // They go from the first large-page boundary on, so that their large
  // pages stay whole.
  const std::uintptr_t grande = (inizio + kGranaMappa - 1) / kGranaMappa * kGranaMappa;
  const std::size_t coperti =
      a > grande ? cediPezzi(reinterpret_cast<void*>(grande), a - grande) : 0;
  annotaBufferEsterno(byte);
  chiediPagineGrandi(buffer, byte);
  // The other pages are faulted in by all the threads, strip by strip,
  // one byte a page (the kernel zeroes the rest).
  auto* dati = static_cast<volatile unsigned char*>(buffer);
  const auto passo = static_cast<std::ptrdiff_t>(pagina);
  auto tocca = [&](std::ptrdiff_t primo, std::ptrdiff_t ultimo) {
    parallelStrips(primo, ultimo, kStriscia, [&](std::ptrdiff_t p, std::ptrdiff_t f) {
      for (std::ptrdiff_t i = p; i < f; i += passo) dati[i] = 0;
    });
  };
  const auto fine = static_cast<std::ptrdiff_t>(byte);
  if (coperti == 0) {
    tocca(0, fine);
  } else {
    tocca(0, static_cast<std::ptrdiff_t>(grande - inizio));
    tocca(static_cast<std::ptrdiff_t>(grande + coperti - inizio), fine);
  }
}

template <class T>
std::vector<T> azzerati(std::size_t n) {
  std::vector<T> v;
  v.reserve(n);
  preparaPagine(v.data(), n * sizeof(T));
  v.resize(n);
  return v;
}

}  // namespace

std::vector<std::uint16_t> campioniAzzerati(std::size_t n) { return azzerati<std::uint16_t>(n); }

std::vector<std::uint8_t> byteAzzerati(std::size_t n) { return azzerati<std::uint8_t>(n); }

}  // namespace zafolvi::platform
