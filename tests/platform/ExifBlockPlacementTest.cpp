// An Exif block moved inside a TIFF file: its directories are found at the
// shifted offsets with their values, and a block that does not hold together
// is refused rather than placed with offsets into nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <exiv2/exiv2.hpp>
#include <iterator>

#include "platform/ExifBlockPlacement.h"
#include "platform/ImageProperties.h"

namespace zafolvi::platform {
namespace {

// Both an Exif and a GPS directory are filled, so a placement has two offsets to report.
// EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function with a result; if encoding
// fails, the block comes back empty.
std::vector<std::uint8_t> shotBlock() {
  ImageProperties p;
  MetadataValue fNumber;
  fNumber.key = "Exif.Photo.FNumber";
  fNumber.name = "FNumber";
  fNumber.exiv2Type = Exiv2::unsignedRational;
  fNumber.kind = MetadataValue::Kind::rationals;
  fNumber.rationals = {{28, 10}};
  p.exif =
      MetadataDictionary{{fNumber, ImageProperties::text("Exif.Photo.LensModel", "Zoom 24-70")}};
  p.gps = MetadataDictionary{{ImageProperties::text("Exif.GPSInfo.GPSLatitudeRef", "N")}};
  auto block = encodeExif(p, ExifTarget::tiff);
  EXPECT_TRUE(block);
  return block ? *block : std::vector<std::uint8_t>{};
}

// The file as it would be: `position` bytes before the placed block, then a
// TIFF header and IFD0 pointing at the placed directories, parsed by Exiv2.
Exiv2::ExifData readBack(const PlacedExifBlock& placed, std::uint64_t position) {
  // TIFF offsets count from the start of the file, so the block must begin at exactly `position`,
  // which must be at least 8 to leave room for the header copied in last.
  std::vector<std::uint8_t> file(position, 0);
  file.insert(file.end(), placed.bytes.begin(), placed.bytes.end());
  const std::uint32_t ifd0 = static_cast<std::uint32_t>(file.size());
  const auto put16 = [&](std::uint16_t v) {
    file.push_back(static_cast<std::uint8_t>(v));
    file.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // IFD0 holds two 12-byte entries in ascending tag order, each a single LONG (type 4) with a
  // directory offset: 0x8769 for Exif, 0x8825 for GPS. Both optionals are dereferenced, so the
  // caller checks them first.
  put16(2);
  put16(0x8769), put16(4), put32(1), put32(*placed.exifIfd);
  put16(0x8825), put16(4), put32(1), put32(*placed.gpsIfd);
  put32(0);
  // Little-endian like the entries: an IFD0 at 70200 (0x11238) gives the bytes 38 12 01 00.
  const std::uint8_t header[8] = {'I',
                                  'I',
                                  42,
                                  0,
                                  static_cast<std::uint8_t>(ifd0),
                                  static_cast<std::uint8_t>(ifd0 >> 8),
                                  static_cast<std::uint8_t>(ifd0 >> 16),
                                  static_cast<std::uint8_t>(ifd0 >> 24)};
  std::copy(std::begin(header), std::end(header), file.begin());
  Exiv2::ExifData data;
  Exiv2::ExifParser::decode(data, file.data(), static_cast<std::uint32_t>(file.size()));
  return data;
}

TEST(ExifBlockPlacementTest, DirectoriesAreFoundAtTheShiftedOffsets) {
  const auto block = shotBlock();
  // 8 is directly after a TIFF header, and 70000 no longer fits in 16 bits, so a shift that loses
  // the upper half shows up.
  for (const std::uint64_t position : {8u, 1000u, 70000u}) {
    const auto placed = placeExifBlock(block, position);
    ASSERT_TRUE(placed) << position;
    ASSERT_TRUE(placed->exifIfd && placed->gpsIfd) << position;
    const auto data = readBack(*placed, position);
    const auto f = data.findKey(Exiv2::ExifKey("Exif.Photo.FNumber"));
    ASSERT_NE(f, data.end()) << position;
    // A rational takes 8 bytes and an entry holds only 4, so this value is reached through an
    // offset of its own, which must have been shifted as well.
    EXPECT_EQ(f->toRational(0), Exiv2::Rational(28, 10)) << position;
    const auto lens = data.findKey(Exiv2::ExifKey("Exif.Photo.LensModel"));
    ASSERT_NE(lens, data.end()) << position;
    EXPECT_EQ(lens->toString(), "Zoom 24-70") << position;
    EXPECT_NE(data.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef")), data.end());
  }
}

TEST(ExifBlockPlacementTest, BlocksThatDoNotHoldTogetherAreRefused) {
  const auto block = shotBlock();
  ASSERT_GT(block.size(), 40u);
  auto bigEndian = block;
  // Only the byte-order mark changes; the fields behind it stay little-endian.
  bigEndian[0] = bigEndian[1] = 'M';
  auto pastTheEnd = block;
  pastTheEnd[4] = 0xF0;  // IFD0 far beyond the block
  pastTheEnd[5] = 0xFF;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint64_t position;
  };
  // 0xFFFFFFF0 itself fits in 32 bits, but only 16 bytes remain below 4 GiB and the block has more
  // than 40, so its length must count too.
  const Case cases[] = {
      {"odd position", block, 9},
      {"big-endian", bigEndian, 8},
      {"too short", {'I', 'I', 42, 0}, 8},
      {"IFD0 outside", pastTheEnd, 8},
      {"beyond 4 GiB", block, 0xFFFFFFF0ull},
  };
  for (const auto& c : cases) EXPECT_FALSE(placeExifBlock(c.bytes, c.position)) << c.what;
}

}  // namespace
}  // namespace zafolvi::platform
