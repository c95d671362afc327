#pragma once
// Baseline 8-bit JPEG encoding over libjpeg-turbo, in memory or streamed to
// an output file. libjpeg's default
// error handler calls exit(); ours returns an empty result instead, so a bad
// image can never end the process.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/SafeOutput.h"

namespace zafolvi::platform {

struct JpegOptions {
  double quality = 0.9;                // 0...1, as the platform's lossy quality
  std::span<const std::uint8_t> icc;   // embedded as APP2 ICC_PROFILE when not empty
  std::span<const std::uint8_t> exif;  // APP1 payload ("Exif\0\0" + TIFF) when not empty
  std::span<const std::uint8_t> iptc;  // APP13 payload ("Photoshop 3.0\0" + resources)
  bool fullChroma = false;             // 4:4:4 instead of 4:2:0 (tiles that must stay sharp)
};

// `pixels` holds width x height x components samples (1 grey or 3 RGB),
// rows of `stride` samples (0: tightly packed). Nothing on error or bad sizes.
std::optional<std::vector<std::uint8_t>> encodeJpeg(std::span<const std::uint8_t> pixels, int width,
                                                    int height, int components,
                                                    const JpegOptions& options = {},
                                                    std::size_t stride = 0);

// The same written to `out` as it is compressed, in blocks of 256 KiB;
// false on bad sizes or an encoder or write error.
bool writeJpegTo(SafeOutput& out, std::span<const std::uint8_t> pixels, int width, int height,
                 int components, const JpegOptions& options = {}, std::size_t stride = 0);

// libjpeg quality 1...100 from the platform's 0...1 quality.
int jpegQuality(double quality);

}  // namespace zafolvi::platform
