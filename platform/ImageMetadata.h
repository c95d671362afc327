#pragma once
// The shot's metadata as typed dictionaries, read with Exiv2: the Exif
// directory, the TIFF (IFD0) tags, GPS and IPTC, and the pixel size. Every
// value keeps its Exiv2 key and its stored type next to the decoded numbers or
// text, so that it can be written back unchanged into another file.
//
// Numbers are decoded exactly from the stored integers and rationals: Exiv2's
// own float conversions and its pretty-printed texts ("1/200 s") are not used.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zafolvi::platform {

struct MetadataRational {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  bool operator==(const MetadataRational&) const = default;
};

// One stored value. Exactly one of the payload fields is used, by `kind`.
struct MetadataValue {
  enum class Kind { text, integers, rationals, reals, bytes };

  std::string key;    // Exiv2 key, e.g. "Exif.Photo.ExposureTime"
  std::string name;   // the tag's name, e.g. "ExposureTime"
  int exiv2Type = 0;  // Exiv2::TypeId as stored (2 ASCII, 5 RATIONAL, 7 UNDEFINED ...)
  Kind kind = Kind::text;
  std::string text;                         // text: up to the first NUL
  std::vector<std::int64_t> integers;       // BYTE, SHORT, LONG, signed or not
  std::vector<MetadataRational> rationals;  // RATIONAL, SRATIONAL
  std::vector<double> reals;                // FLOAT, DOUBLE
  std::vector<std::uint8_t> bytes;          // UNDEFINED, comments, anything else, as stored

  // The value as numbers, one per component; nothing for texts and bytes, or
  // when a rational has a zero denominator.
  std::optional<std::vector<double>> numbers() const;
  // The first component as a number (nothing when there is none).
  std::optional<double> number() const;
  // The text, when the value is one.
  std::optional<std::string> textValue() const;

  bool operator==(const MetadataValue&) const = default;
};

// The values of one family, in file order (IPTC may repeat a name).
struct MetadataDictionary {
  std::vector<MetadataValue> values;

  // The first value with this tag name, or null.
  const MetadataValue* find(std::string_view name) const;
  bool empty() const { return values.empty(); }
  bool operator==(const MetadataDictionary&) const = default;
};

struct ImageMetadata {
  MetadataDictionary exif;  // "Exif.Photo.*"
  MetadataDictionary tiff;  // "Exif.Image.*" (IFD0)
  MetadataDictionary gps;   // "Exif.GPSInfo.*"
  MetadataDictionary iptc;  // "Iptc.*"
  std::optional<int> pixelWidth;
  std::optional<int> pixelHeight;

  // Opens the file: nothing when it is not a readable regular file; an empty
  // record when its contents cannot be parsed. Never throws. A RAW file whose
  // Exif directory lacks the ISO gets LibRaw's reading of it (maker notes).
  static std::optional<ImageMetadata> read(const std::string& path);
  // The same over a path that names no file of its own (an already opened
  // descriptor's "/proc/self/fd/N"); `name` is the file's own name, whose
  // extension tells whether it is a RAW file.
  static std::optional<ImageMetadata> read(const std::string& path, const std::string& name);

  // True when the file gave any property at all.
  bool hasProperties() const {
    return !exif.empty() || !tiff.empty() || !gps.empty() || !iptc.empty() || pixelWidth ||
           pixelHeight;
  }
  bool operator==(const ImageMetadata&) const = default;
};

// Exiv2's one-time set-up (BMFF support for CR3, the XMP parser, quiet
// logging); done by read() and safe to call from any thread.
void initialiseExiv2();

}  // namespace zafolvi::platform
