#pragma once
// 10-bit HEIF (HEVC through libheif and x265) from a rendered 16-bit image,
// with its ICC profile and the shot's Exif. Bytes reach the destination only
// through SafeOutput: a failure leaves no file at all.
#include <cstdint>
#include <span>
#include <string>

#include "platform/ImageProperties.h"
#include "platform/RgbImage.h"
#include "platform/SafeOutput.h"

namespace zafolvi::platform {

// libheif's 0...100 quality from the lossy quality: min(quality, 1) x 100,
// rounded; below 0 gives 0 and not a number gives 90.
int heifQuality(double quality);

// `image` must be 16-bit; it is stored with its top 10 bits.
bool writeHeif10(const OutputPlace& destination, const RgbImage& image, double quality,
                 std::span<const std::uint8_t> icc, const ImageProperties* properties = nullptr);

}  // namespace zafolvi::platform
