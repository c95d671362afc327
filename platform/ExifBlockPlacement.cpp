/*
 * Moves offsets in place: it finds the Exif and GPS pointers in the block's first directory, then
 * walks each directory they lead to and adds the block's position to the offsets stored there.
 * Each range is checked against the block before it is read. The first directory's own entries
 * stay unshifted; their targets are returned as file offsets instead. The block is a copy, so a
 * failure halfway discards the partly shifted bytes.
 */
#include "platform/ExifBlockPlacement.h"

#include <array>
#include <limits>

namespace zafolvi::platform {
namespace {

constexpr std::uint16_t kExifIfd = 0x8769, kGpsIfd = 0x8825, kInteropIfd = 0xA005;

// Bytes of one value of each TIFF type (0: unknown type).
std::uint32_t typeSize(std::uint16_t type) {
  static constexpr std::array<std::uint8_t, 19> sizes = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4,
                                                         8, 4, 8, 4, 0, 0, 8, 8, 8};
  return type < sizes.size() ? sizes[type] : 0;
}

class Relocation {
 public:
  Relocation(std::vector<std::uint8_t>& b, std::uint64_t shift) : b_(b), shift_(shift) {}

  bool in(std::uint64_t at, std::uint64_t n) const {
    return at <= b_.size() && n <= b_.size() - at;
  }
  // The readers do not check bounds; callers must have passed the range through in() first.
  std::uint16_t u16(std::size_t at) const {
    return static_cast<std::uint16_t>(b_[at] | b_[at + 1] << 8);
  }
  std::uint32_t u32(std::size_t at) const {
    return static_cast<std::uint32_t>(b_[at]) | static_cast<std::uint32_t>(b_[at + 1]) << 8 |
           static_cast<std::uint32_t>(b_[at + 2]) << 16 |
           static_cast<std::uint32_t>(b_[at + 3]) << 24;
  }
  // Shifts the offset stored at `at`; false when it leaves the 32-bit range.
  bool shift(std::size_t at) {
    // Added in 64 bits so that overflow shows. With a shift of 1000, a stored 26 becomes 1026,
    // written as 02 04 00 00.
    const std::uint64_t v = u32(at) + shift_;
    if (v > std::numeric_limits<std::uint32_t>::max()) return false;
    for (int i = 0; i < 4; ++i) b_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return true;
  }

  // Shifts the offsets of the directory at `ifd` (a sub-directory of the
  // block) and of the interoperability directory it points to.
  bool directory(std::uint32_t ifd, int depth) {
    // The depth limit ends the recursion when a directory's pointer leads back to itself.
    if (depth > 2 || !in(ifd, 2)) return false;
    const std::uint16_t n = u16(ifd);
    // Covers the 12-byte entries and the 4-byte link to the next directory that follows them.
    if (!in(ifd + 2, 12ull * n + 4)) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::size_t e = ifd + 2 + 12 * i;
      const std::uint16_t tag = u16(e);
      // Computed in 64 bits, because a count near the 32-bit limit times 8 would wrap and pass as
      // small.
      const std::uint64_t bytes = std::uint64_t{typeSize(u16(e + 2))} * u32(e + 4);
      if (tag == kInteropIfd) {
        // The directory is visited before its pointer is shifted, since the walk needs the offset
        // relative to the block.
        if (!directory(u32(e + 8), depth + 1) || !shift(e + 8)) return false;
      } else if (bytes > 4) {
        // Values of up to 4 bytes sit in the entry itself and hold no offset, so only larger ones
        // are shifted.
        if (!in(u32(e + 8), bytes) || !shift(e + 8)) return false;
      }
    }
    const std::size_t next = ifd + 2 + 12 * std::size_t{n};
    // Zero means there is no next directory and must stay zero.
    return u32(next) == 0 || shift(next);
  }

 private:
  std::vector<std::uint8_t>& b_;
  std::uint64_t shift_;
};

}  // namespace

std::optional<PlacedExifBlock> placeExifBlock(std::vector<std::uint8_t> block,
                                              std::uint64_t position) {
  if (position % 2 != 0 || block.size() < 8 || block[0] != 'I' || block[1] != 'I' ||
      block[2] != 42 || block[3] != 0)
    return std::nullopt;
  // Ensures that every offset inside the placed block fits in 32 bits.
  if (position + block.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  Relocation r(block, position);
  const std::uint32_t ifd0 = r.u32(4);
  if (!r.in(ifd0, 2)) return std::nullopt;
  const std::uint16_t n = r.u16(ifd0);
  if (!r.in(ifd0 + 2, 12ull * n)) return std::nullopt;
  PlacedExifBlock placed;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::size_t e = ifd0 + 2 + 12 * i;
    const std::uint16_t tag = r.u16(e);
    if (tag != kExifIfd && tag != kGpsIfd) continue;
    const std::uint32_t sub = r.u32(e + 8);
    if (!r.directory(sub, 0)) return std::nullopt;
    (tag == kExifIfd ? placed.exifIfd : placed.gpsIfd) = static_cast<std::uint32_t>(sub + position);
  }
  placed.bytes = std::move(block);
  return placed;
}

}  // namespace zafolvi::platform
