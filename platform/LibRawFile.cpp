#include "platform/LibRawFile.h"

#include <new>

#include "platform/BloccoLocaltime.h"
#include "platform/LettoreLibRaw.h"
#include "platform/OpenMPTeam.h"
#include "platform/RegularFile.h"

namespace zafolvi::platform {
namespace {

void ignoreMemoryError(void*, const char*, const char*) {}

}  // namespace

void LibRawFile::onDataError(void* self, const char*, int) {
  static_cast<LibRawFile*>(self)->dataError_ = true;
}

std::unique_ptr<LibRawFile> LibRawFile::open(const std::string& path) {
  auto file = RegularFile::open(path);
  if (!file) return nullptr;
  // What libraw_init(0) makes, with our loader for uncompressed mosaics;
  // libraw_close deletes it through LibRaw's virtual destructor.
  LettoreLibRaw* lettore = nullptr;
  try {
    lettore = new LettoreLibRaw();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  libraw_data_t* handle = &lettore->imgdata;
  std::unique_ptr<LibRawFile> raw(new LibRawFile(handle, std::move(*file)));
  libraw_set_memerror_handler(handle, ignoreMemoryError, nullptr);
  libraw_set_dataerror_handler(handle, onDataError, raw.get());
  // LibRaw keeps its own stream on the file; ours stays open for the loader.
  std::lock_guard date(bloccoLocaltime());
  if (libraw_open_file(handle, raw->file_.readerPath().c_str()) != LIBRAW_SUCCESS) return nullptr;
  lettore->caricaInParallelo(raw->file_.fd(), raw->file_.size());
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
