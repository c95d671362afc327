#pragma once
// LibRaw's input stream over a MemoryFile: what LibRaw reads of the file is
// copied straight from the ranges, with the semantics of its own buffer
// stream (short reads at the end, -1 past it).
#include <libraw/libraw_datastream.h>

#include <cstddef>
#include <cstdint>

#include "platform/MemoryFile.h"

namespace zafolvi::platform {

class LibRawMemoryStream : public LibRaw_abstract_datastream {
 public:
  explicit LibRawMemoryStream(const MemoryFile& file);  // `file` outlives the stream

  int valid() override { return 1; }
  int read(void* out, size_t size, size_t count) override;
  int seek(INT64 offset, int whence) override;
  INT64 tell() override { return static_cast<INT64>(pos_); }
  INT64 size() override { return static_cast<INT64>(size_); }
  int get_char() override;
  char* gets(char* out, int size) override;
  int scanf_one(const char* format, void* value) override;
  int eof() override { return pos_ >= size_; }
  void* make_jas_stream() override { return nullptr; }

 private:
  // Copies up to `n` bytes from the current position; the count copied.
  std::size_t copy(std::uint8_t* out, std::size_t n);

  const MemoryFile& file_;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace zafolvi::platform
