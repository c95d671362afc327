#pragma once
// LibRaw with loaders of its own: the mosaic of an uncompressed 16-bit DNG
// (one sample a pixel), and one of plain 12-bit samples packed two in three
// bytes, are read by all the threads, rows in strips with pread, instead of
// one pixel (or byte) at a time on one thread. Every other file, and this one
// whenever its bytes cannot all be read at once, goes through LibRaw's own
// loader, so what reaches the mosaic is always what LibRaw would put there.
#include <libraw/libraw.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zafolvi::platform {

class LettoreLibRaw : public LibRaw {
 public:
  LettoreLibRaw() : LibRaw(0) {}

  // After the file is open: takes over the loading when LibRaw chose its
  // uncompressed DNG loader for a 16-bit one-sample mosaic, or its packed
  // loader for 12-bit samples with no flags and whole bytes a row. `fd` (the same
  // file, `byte` long) must stay open until unpack has run.
  void caricaInParallelo(int fd, std::uint64_t byte);

 private:
  // Reads rows [y0, y1) of the mosaic from byte `da` of the file into it;
  // false when a read fails.
  using Striscia = std::function<bool(std::ptrdiff_t y0, std::ptrdiff_t y1, std::uint64_t da)>;
  // Runs `leggi` over the mosaic's strips of rows, each `riga` bytes in the
  // file from the data offset on, on all the threads. LibRaw's own loader runs
  // instead when the mosaic is not there or the file does not hold every row,
  // and after a failed read.
  void perStrisce(std::uint64_t riga, const Striscia& leggi);
  void caricaDNGNonCompresso();
  void caricaImpacchettati12();
  void (LibRaw::*originale_)() = nullptr;
  int fd_ = -1;
  std::uint64_t byte_ = 0;
};

}  // namespace zafolvi::platform
