#pragma once
// The shot's metadata as it travels into rendered outputs: the EXIF, GPS,
// IPTC, auxiliary EXIF and TIFF dictionaries, each entry kept with its Exiv2
// key, type and value text so that it is written back with its own type.
// An absent dictionary (nullopt) is different from an empty one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zafolvi::platform {

struct MetadataEntry {
  std::string key;    // Exiv2 key, e.g. "Exif.Photo.FNumber", "Iptc.Application2.City"
  int type = 0;       // Exiv2 TypeId
  std::string value;  // Exiv2's text form of the value
  bool operator==(const MetadataEntry&) const = default;
};

using MetadataDictionary = std::vector<MetadataEntry>;

struct ImageProperties {
  std::optional<MetadataDictionary> exif;     // Exif.Photo.* except the auxiliary ones
  std::optional<MetadataDictionary> gps;      // Exif.GPSInfo.*
  std::optional<MetadataDictionary> iptc;     // Iptc.*
  std::optional<MetadataDictionary> exifAux;  // lens and serial numbers
  std::optional<MetadataDictionary> tiff;     // Exif.Image.*
  std::optional<int> orientation;             // the top-level orientation

  // The entry of `key` in a dictionary, or nothing.
  static const MetadataEntry* find(const std::optional<MetadataDictionary>& d,
                                   const std::string& key);
  // Sets (replacing) or adds an entry.
  static void set(MetadataDictionary& d, const std::string& key, int type,
                  const std::string& value);
};

// Reads the properties of a file's main image through Exiv2; absent
// dictionaries when the file has none or cannot be parsed.
ImageProperties readImageProperties(const std::string& path);

// The TIFF-structured Exif block (little-endian, no "Exif" header) holding
// every dictionary but IPTC; nothing when there is nothing to encode or
// Exiv2 refuses.
std::optional<std::vector<std::uint8_t>> encodeExif(const ImageProperties& properties);

// Writes the properties into a TIFF or JPEG file held in memory. False when
// Exiv2 cannot parse or rewrite it; `file` is then unchanged.
bool embedProperties(std::vector<std::uint8_t>& file, const ImageProperties& properties);

}  // namespace zafolvi::platform
