#pragma once
// Large runs of output bytes written past the page cache. A buffered write
// makes the kernel allocate and clear a cache page for every 4 KiB and copy
// the bytes into it, and the fsync before the output is named then writes
// them out again: for the 144 MB of a 24 MP linear DNG that is most of the
// time the file takes. Here the bytes go through two aligned buffers, one
// being filled while the other is on its way to the disk.
#include <cstddef>
#include <cstdint>

namespace zafolvi::platform {

// The alignment that direct writes need, of position, length and memory.
inline constexpr std::size_t kAllineamentoDiretto = 4096;

struct EsitoDiretto {
  std::size_t scritti = 0;  // bytes from the start of the run now in the file
  int errore = 0;           // errno of the write that stopped it, else 0
};

// Writes `byte` bytes of `dati` at `posizione` through `diretto`, a
// descriptor opened with O_DIRECT. `posizione` and `byte` are multiples of
// kAllineamentoDiretto. Stops at the first failed write: EINVAL says the
// file system takes no direct writes, ENOMEM that no buffers were to be had
// (the caller writes the rest its own way). Throws nothing: the writers call
// it from inside C libraries.
EsitoDiretto scriviDiretto(int diretto, std::uint64_t posizione, const std::uint8_t* dati,
                           std::size_t byte) noexcept;

}  // namespace zafolvi::platform
