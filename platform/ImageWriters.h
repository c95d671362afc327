#pragma once
// Rendered images to TIFF and JPEG files, with an embedded ICC profile and the
// shot's metadata. Strips and scanlines go straight to the output file as
// they are encoded, the metadata written by the encoder's own library in the
// same pass (libtiff's directory with Exiv2's Exif directories placed in the
// file, libjpeg's APP segments). The file reaches its name only through
// SafeOutput, so a failure never leaves a partial file and an existing file
// is never replaced.
#include <cstdint>
#include <span>
#include <string>

#include "platform/ImageProperties.h"
#include "platform/RgbImage.h"
#include "platform/SafeOutput.h"

namespace zafolvi::platform {

enum class TiffCodec { none, lzw };

struct WriteOptions {
  std::span<const std::uint8_t> icc;            // embedded when not empty
  const ImageProperties* properties = nullptr;  // written when present
};

// 8- or 16-bit TIFF; LZW with horizontal differencing. False on any failure.
bool writeTiff(const OutputPlace& destination, const RgbImage& image, TiffCodec codec,
               const WriteOptions& options = {});

// 8-bit baseline JPEG; quality 0...1 (clamped; not a number gives 0.9).
bool writeJpeg(const OutputPlace& destination, const RgbImage& image, double quality,
               const WriteOptions& options = {});

// The TIFF bytes alone, for callers that write elsewhere; empty on failure.
std::vector<std::uint8_t> encodeTiff(const RgbImage& image, TiffCodec codec,
                                     std::span<const std::uint8_t> icc);

}  // namespace zafolvi::platform
