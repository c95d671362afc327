#pragma once
// The large mappings behind the image planes, kept when a plane dies while a
// conversion runs and handed to the next plane that asks. A fresh mapping
// costs a page fault and the kernel's zeroing for every page, on whichever
// thread touches it first, for every plane of every file of a batch; a kept
// one is backed already, and the parallel loops only set its samples back to
// zero. Kept pieces that are smaller than an ask are moved (mremap, no copy)
// side by side into its range, so the planes of one stage serve the larger
// planes of the next.
//
// What is kept is bounded so that keeping never raises the peak: the kept
// bytes, the live mappings and the whole-image buffers that conversions
// allocated elsewhere (annotaBufferEsterno) stay within the most the last two
// held at once since the first running conversion began. Outside a conversion
// nothing is kept, and what was kept goes back to the kernel when the last
// one ends.
#include <cstddef>

namespace zafolvi::platform {

// Alignment and granule of the mappings: the large page.
inline constexpr std::size_t kGranaMappa = std::size_t{2} << 20;

// A mapping of `byte` rounded up to kGranaMappa, aligned to it, whose first
// `byte` bytes are zero. Thread-safe; throws std::bad_alloc.
void* prendiMappa(std::size_t byte);
// Hands back a mapping from prendiMappa with the same `byte`.
void rendiMappa(void* mappa, std::size_t byte) noexcept;

// Moves kept pieces, whole granules, onto the start of [inizio, inizio +
// byte): a page-aligned range of a buffer allocated elsewhere whose pages
// have not been touched yet, so that it gets pages that are already backed
// instead of fresh ones. Their old bytes stay (the caller fills the buffer).
// Returns how many bytes from `inizio` were covered. Thread-safe.
std::size_t cediPezzi(void* inizio, std::size_t byte) noexcept;

// A buffer of `byte` that a conversion is about to allocate outside these
// mappings: counted against the bound until the conversion on this thread
// ends, and kept pieces beyond the bound go back to the kernel first.
void annotaBufferEsterno(std::size_t byte) noexcept;

// One conversion, or a batch of them, for the life of the object, on the
// thread that creates it.
class UsoRiserva {
 public:
  UsoRiserva();
  ~UsoRiserva();
  UsoRiserva(const UsoRiserva&) = delete;
  UsoRiserva& operator=(const UsoRiserva&) = delete;

 private:
  friend void annotaBufferEsterno(std::size_t) noexcept;
  UsoRiserva* precedente_;
  std::size_t esterni_ = 0;
};

// Bytes kept now, ready for the next plane.
std::size_t byteRiservati();

}  // namespace zafolvi::platform
