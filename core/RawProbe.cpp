/*
 * Reads a RAW file's width and height through LibRaw; a failed open or a side of zero gives
 * nothing.
 */
#include "core/RawProbe.h"

#include "platform/LibRawFile.h"

namespace zafolvi {

std::optional<std::pair<std::int64_t, std::int64_t>> dimensioniPixel(const std::string& file) {
  auto raw = platform::LibRawFile::open(file);
  if (!raw) return std::nullopt;
  const std::int64_t w = raw->data().sizes.width, h = raw->data().sizes.height;
  if (w <= 0 || h <= 0) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace zafolvi
