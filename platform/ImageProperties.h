#pragma once
// The metadata a rendered output carries: the shot's EXIF, GPS, IPTC and TIFF
// dictionaries (as ImageMetadata reads them), each possibly absent, and the
// top-level orientation; and the Exiv2 steps that encode them for an output's
// own writer to store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ImageMetadata.h"

namespace zafolvi::platform {

struct ImageProperties {
  std::optional<MetadataDictionary> exif;  // Exif.Photo.*, lens and serial numbers included
  std::optional<MetadataDictionary> gps;   // Exif.GPSInfo.*
  std::optional<MetadataDictionary> iptc;  // Iptc.*
  std::optional<MetadataDictionary> tiff;  // Exif.Image.*
  std::optional<int> orientation;

  // The shot's dictionaries; an empty one counts as absent.
  static ImageProperties of(const ImageMetadata& metadata);

  // The value of an Exiv2 key in a dictionary, or null.
  static const MetadataValue* find(const std::optional<MetadataDictionary>& d,
                                   const std::string& key);
  // Sets (replacing) or adds a value, by its key.
  static void set(MetadataDictionary& d, MetadataValue value);
  static MetadataValue text(const std::string& key, const std::string& value);
  static MetadataValue integer(const std::string& key, int exiv2Type, std::int64_t value);
};

// The file an Exif block is made for. A TIFF or JPEG file gets the tags that
// readers of those files expect (Exif and Flashpix versions, colour space;
// for JPEG also the resolution and the YCbCr layout); any other file gets the
// dictionaries as they are.
enum class ExifTarget { tiff, jpeg, other };

// Whether the picture's pixels are sRGB (the Exif ColorSpace 1) or in some
// other space (0xFFFF, uncalibrated: the embedded profile tells).
enum class ExifColour { sRGB, uncalibrated };

// The TIFF-structured Exif block (little-endian, no "Exif" header) of every
// dictionary but IPTC; nothing when there is nothing to encode or Exiv2
// refuses. For a TIFF target the block holds no IFD0 tag of its own: the
// TIFF writer stores those in the image's directory (tiffDirectoryTags).
std::optional<std::vector<std::uint8_t>> encodeExif(const ImageProperties& properties,
                                                    ExifTarget target = ExifTarget::other,
                                                    ExifColour colour = ExifColour::uncalibrated);

// The IFD0 values a TIFF output's directory carries, with their tag numbers:
// the shot's TIFF dictionary as far as it conforms to Exif, the orientation,
// and the resolution.
struct DirectoryTag {
  std::uint16_t tag = 0;
  MetadataValue value;
};
std::vector<DirectoryTag> tiffDirectoryTags(const ImageProperties& properties);

// The IPTC dataset stream (IPTC-IIM) of the IPTC dictionary; empty when
// there is none or Exiv2 refuses.
std::vector<std::uint8_t> encodeIptc(const ImageProperties& properties);

// The same inside a Photoshop resource block, as a JPEG's APP13 segment holds
// it (starting "Photoshop 3.0"); empty when there is no IPTC.
std::vector<std::uint8_t> photoshopIptc(const ImageProperties& properties);

}  // namespace zafolvi::platform
