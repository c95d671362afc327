#pragma once
// An interleaved RGB image of 8- or 16-bit samples, owned, rows packed: what
// the RAW developer renders and the image writers take.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zafolvi::platform {

struct RgbImage {
  int width = 0;
  int height = 0;
  int bits = 16;                      // 8 or 16
  std::vector<std::uint8_t> data8;    // bits == 8: width x height x 3
  std::vector<std::uint16_t> data16;  // bits == 16: width x height x 3

  std::size_t samples() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  }
  // True when the sizes and the buffer for `bits` agree.
  bool valid() const {
    if (width < 1 || height < 1) return false;
    if (bits == 8) return data8.size() == samples();
    if (bits == 16) return data16.size() == samples();
    return false;
  }
};

}  // namespace zafolvi::platform
