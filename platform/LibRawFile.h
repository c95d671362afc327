#pragma once
// One LibRaw handle on one file, closed on every way out. Opening goes through
// RegularFile, so FIFOs, devices and folders are never handed to LibRaw.
// LibRaw's own messages (corrupt data, short files, memory) are kept off the
// terminal; a data error while unpacking makes the unpack fail, because LibRaw
// then returns success with a mosaic made of whatever it could decode.
#include <libraw/libraw.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/RegularFile.h"

namespace zafolvi::platform {

class LibRawFile {
 public:
  // `libraw_init(0)` then `libraw_open_file`, no unpacking. Nothing when the
  // path is not a readable regular file, no handle is given or LibRaw
  // cannot open the file.
  static std::unique_ptr<LibRawFile> open(const std::string& path);
  ~LibRawFile();
  LibRawFile(const LibRawFile&) = delete;
  LibRawFile& operator=(const LibRawFile&) = delete;

  // `libraw_unpack`, with LibRaw's OpenMP threads capped at one for the call
  // (conversions already run side by side, one per file). False when LibRaw
  // fails or reports corrupt data meanwhile.
  bool unpack();

  libraw_data_t* handle() const { return handle_; }
  const libraw_data_t& data() const { return *handle_; }

 private:
  LibRawFile(libraw_data_t* handle, RegularFile file) : handle_(handle), file_(std::move(file)) {}
  static void onDataError(void* self, const char* file, int offset);
  libraw_data_t* handle_;
  RegularFile file_;  // read by the parallel loader of uncompressed mosaics
  bool dataError_ = false;
};

// LibRaw's flip (0 none, 3 half turn, 5 quarter turn left, 6 quarter turn
// right) as an EXIF orientation.
int orientamentoDaFlip(int flip);

}  // namespace zafolvi::platform
