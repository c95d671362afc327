#pragma once
// An Exif block as Exiv2 encodes it (a little-endian TIFF structure whose
// offsets count from its own start) moved to a position inside a TIFF file,
// so that the file's own directory can point at its Exif and GPS
// directories: every offset in those directories (values, and the
// interoperability directory) is shifted by the block's position.
#include <cstdint>
#include <optional>
#include <vector>

namespace zafolvi::platform {

struct PlacedExifBlock {
  std::vector<std::uint8_t> bytes;       // to be written at the position given
  std::optional<std::uint32_t> exifIfd;  // file offsets, for IFD0's pointers
  std::optional<std::uint32_t> gpsIfd;
};

// Nothing when the block is not a well-formed little-endian TIFF structure,
// or the shifted offsets leave the 32-bit range. `position` must be even.
std::optional<PlacedExifBlock> placeExifBlock(std::vector<std::uint8_t> block,
                                              std::uint64_t position);

}  // namespace zafolvi::platform
