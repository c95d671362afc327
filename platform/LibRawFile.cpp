#include "platform/LibRawFile.h"

#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/BloccoLocaltime.h"
#include "platform/OpenMPTeam.h"
#include "platform/RegularFile.h"

namespace zafolvi::platform {
namespace {

void ignoreMemoryError(void*, const char*, const char*) {}

// Past this size a file is not doubled in memory: LibRaw streams it.
constexpr std::uint64_t kMassimoInMemoria = std::uint64_t{1} << 30;

// Every byte of the file, or nothing when any read fails or comes short.
std::unique_ptr<std::uint8_t[]> leggiTutto(const RegularFile& file) {
  if (file.size() == 0 || file.size() > kMassimoInMemoria) return nullptr;
  std::unique_ptr<std::uint8_t[]> byte(new (std::nothrow) std::uint8_t[file.size()]);
  if (!byte) return nullptr;
  std::uint64_t letti = 0;
  while (letti < file.size()) {
    const ssize_t n =
        ::pread(file.fd(), byte.get() + letti, file.size() - letti, static_cast<off_t>(letti));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;
    letti += static_cast<std::uint64_t>(n);
  }
  return byte;
}

}  // namespace

void LibRawFile::onDataError(void* self, const char*, int) {
  static_cast<LibRawFile*>(self)->dataError_ = true;
}

std::unique_ptr<LibRawFile> LibRawFile::open(const std::string& path) {
  auto file = RegularFile::open(path);
  if (!file) return nullptr;
  libraw_data_t* handle = libraw_init(0);
  if (!handle) return nullptr;
  std::unique_ptr<LibRawFile> raw(new LibRawFile(handle));
  libraw_set_memerror_handler(handle, ignoreMemoryError, nullptr);
  libraw_set_dataerror_handler(handle, onDataError, raw.get());
  // A file that cannot be read whole (empty, huge, failing, shrinking
  // meanwhile) goes to LibRaw's own stream, and so to its usual errors.
  raw->byte_ = leggiTutto(*file);
  std::lock_guard date(bloccoLocaltime());
  const int esito = raw->byte_ ? libraw_open_buffer(handle, raw->byte_.get(), file->size())
                               : libraw_open_file(handle, file->readerPath().c_str());
  if (esito != LIBRAW_SUCCESS) return nullptr;
  return raw;
}

LibRawFile::~LibRawFile() { libraw_close(handle_); }

bool LibRawFile::unpack() {
  dataError_ = false;
  ScopedOpenMPTeamSize cap(1);
  return libraw_unpack(handle_) == LIBRAW_SUCCESS && !dataError_;
}

int orientamentoDaFlip(int flip) {
  switch (flip) {
    case 3:
      return 3;
    case 5:
      return 8;
    case 6:
      return 6;
    default:
      return 1;
  }
}

}  // namespace zafolvi::platform
