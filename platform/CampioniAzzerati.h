#pragma once
// Whole-image sample buffers. A vector value-initialises its samples on the
// calling thread; for a buffer of tens of megabytes that is one page fault
// every 4 KiB, serially. Asking for 2 MiB pages first makes the same zero
// fill take a few hundred faults, and the parallel loops take those faults
// before the fill.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zafolvi::platform {

// n zero samples (throws std::bad_alloc like the vector).
std::vector<std::uint16_t> campioniAzzerati(std::size_t n);
std::vector<std::uint8_t> byteAzzerati(std::size_t n);

// Asks for large pages over the whole pages inside [dati, dati + byte) of a
// buffer not touched yet (a hint: a refusal changes nothing). Fewer faults
// to fill it, and far less time to give it back.
void chiediPagineGrandi(void* dati, std::size_t byte) noexcept;

}  // namespace zafolvi::platform
