#pragma once
// 8-bit PNG pictures (grey or RGB) for diagnostic maps, written like every
// other output: streamed into a file that never replaces an existing one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/SafeOutput.h"

namespace zafolvi::platform {

enum class PngKind { gray8, rgb8 };

// Encodes width x height pixels (rows tightly packed: 1 or 3 bytes a pixel).
// Nothing when the size is not positive or the encoder fails.
std::optional<std::vector<std::uint8_t>> encodePng(const std::uint8_t* pixels, int width,
                                                   int height, PngKind kind);

// Encodes and writes to `path` through SafeOutput; false on any failure
// (nothing is left behind then, and an existing file is never replaced).
bool writePng(const OutputPlace& path, const std::uint8_t* pixels, int width, int height,
              PngKind kind);

}  // namespace zafolvi::platform
