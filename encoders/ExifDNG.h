#pragma once
// The shot's metadata that DNG files carry in their Exif directory. Every
// field is optional: absent means the shot did not record it. Filled from the
// platform's image metadata by the sensor reader (core), written by DNGWriter.
#include <cstdint>
#include <optional>
#include <string>

namespace zafolvi {

struct ExifDNG {
  std::optional<double> tempo;                // ExposureTime, seconds
  std::optional<double> diaframma;            // FNumber
  std::optional<std::int64_t> iso;            // first of ISOSpeedRatings
  std::optional<double> focale;               // FocalLength, mm
  std::optional<std::int64_t> focale35;       // FocalLenIn35mmFilm
  std::optional<double> compensazione;        // ExposureBiasValue, EV
  std::optional<std::int64_t> programma;      // ExposureProgram
  std::optional<std::string> data;            // DateTimeOriginal, as stored
  std::optional<std::string> obiettivo;       // LensModel
  std::optional<std::string> marcaObiettivo;  // LensMake
  std::optional<std::string> nomeOriginale;   // the source file's name
  bool operator==(const ExifDNG&) const = default;
};

}  // namespace zafolvi
