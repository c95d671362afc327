#pragma once
// The pixel size of an image file, read from its header without decoding.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zafolvi {

// (width, height) of a RAW file, or nothing when it cannot be told. Only
// regular files are opened.
std::optional<std::pair<std::int64_t, std::int64_t>> dimensioniPixel(const std::string& file);

}  // namespace zafolvi
