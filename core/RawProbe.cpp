#include "core/RawProbe.h"

#include <libraw/libraw.h>
#include <sys/stat.h>

#include <memory>

namespace zafolvi {

std::optional<std::pair<std::int64_t, std::int64_t>> dimensioniPixel(const std::string& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::unique_ptr<libraw_data_t, void (*)(libraw_data_t*)> raw(libraw_init(0), libraw_close);
  if (!raw || libraw_open_file(raw.get(), file.c_str()) != LIBRAW_SUCCESS) return std::nullopt;
  const std::int64_t w = raw->sizes.width, h = raw->sizes.height;
  if (w <= 0 || h <= 0) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace zafolvi
