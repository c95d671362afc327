#pragma once
// LibRaw with loaders of its own: the mosaic of an uncompressed 16-bit DNG
// (one sample a pixel), and one of plain 12-bit samples packed two in three
// bytes, are read by all the threads, rows in strips with pread, instead of
// one pixel (or byte) at a time on one thread. Every other file, and this one
// whenever its bytes cannot all be read at once, goes through LibRaw's own
// loader, so what reaches the mosaic is always what LibRaw would put there.
#include <libraw/libraw.h>

#include <cstdint>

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
  // True when the file holds all the mosaic's rows of `riga` bytes from the
  // data offset on.
  bool righeNelFile(std::uint64_t riga) const;
  void caricaDNGNonCompresso();
  void caricaImpacchettati12();
  void (LibRaw::*originale_)() = nullptr;
  int fd_ = -1;
  std::uint64_t byte_ = 0;
};

}  // namespace zafolvi::platform
