#pragma once
// The metadata a rendered output carries: the shot's EXIF, GPS, IPTC and TIFF
// dictionaries (as ImageMetadata reads them), each possibly absent, and the
// top-level orientation; and the Exiv2 steps that write them into an output.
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

// The TIFF-structured Exif block (little-endian, no "Exif" header) of every
// dictionary but IPTC; nothing when there is nothing to encode or Exiv2
// refuses.
std::optional<std::vector<std::uint8_t>> encodeExif(const ImageProperties& properties);

// Writes the properties into a TIFF or JPEG file held in memory. False when
// Exiv2 cannot parse or rewrite it; `file` is then unchanged.
bool embedProperties(std::vector<std::uint8_t>& file, const ImageProperties& properties);

}  // namespace zafolvi::platform
