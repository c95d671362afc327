#pragma once
// The shot metadata the DNG writer copies, read from the platform's image
// metadata of the RAW file: the Exif record and the camera names and date.
#include <optional>
#include <string>

#include "encoders/ExifDNG.h"
#include "platform/ImageMetadata.h"

namespace zafolvi {

// The ten Exif values of the shot; `nomeOriginale` is always `nome` (the
// source's file name). A value of the wrong kind (a text for a number, a
// number for a text) is left absent; integers drop their fraction. Never fails.
ExifDNG leggiExifDNG(const platform::ImageMetadata& metadati, const std::string& nome);

// Make and model of the TIFF block (empty when missing or not texts) and the
// capture date: Exif DateTimeOriginal, else TIFF DateTime, else absent.
struct MetadatiDNG {
  std::string make;
  std::string model;
  std::optional<std::string> dateTime;
  bool operator==(const MetadatiDNG&) const = default;
};
MetadatiDNG metadatiDNG(const platform::ImageMetadata& metadati);

}  // namespace zafolvi
