/*
 * Copies shot metadata from the platform's dictionaries into the records the DNG writer takes.
 * Lookups go through numero or testo, which give an absent optional for a missing key, so the two
 * public functions need no error path. Whole-number fields also pass through intero.
 */
#include "core/ExifReader.h"

#include <cmath>

namespace zafolvi {
namespace {

using platform::MetadataDictionary;

std::optional<double> numero(const MetadataDictionary& d, const char* nome) {
  const auto* v = d.find(nome);
  return v ? v->number() : std::nullopt;
}

// Truncation toward zero; a number outside the integer range is no integer.
std::optional<std::int64_t> intero(std::optional<double> x) {
  // The bound sits just under 2^63 (about 9.22e18), because casting a double beyond the int64
  // range is undefined. Within it, 2.9 becomes 2 and -0.7 becomes 0.
  if (!x || !std::isfinite(*x) || std::fabs(*x) >= 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*x));
}

std::optional<std::string> testo(const MetadataDictionary& d, const char* nome) {
  const auto* v = d.find(nome);
  return v ? v->textValue() : std::nullopt;
}

}  // namespace

ExifDNG leggiExifDNG(const platform::ImageMetadata& metadati, const std::string& nome) {
  const MetadataDictionary& exif = metadati.exif;
  ExifDNG e;
  e.nomeOriginale = nome;
  // The name is stored before this return, so a source without Exif still keeps it.
  if (exif.empty()) return e;
  e.tempo = numero(exif, "ExposureTime");
  e.diaframma = numero(exif, "FNumber");
  e.iso = intero(numero(exif, "ISOSpeedRatings"));  // the first element; none when empty
  e.focale = numero(exif, "FocalLength");
  e.focale35 = intero(numero(exif, "FocalLengthIn35mmFilm"));
  e.compensazione = numero(exif, "ExposureBiasValue");
  e.programma = intero(numero(exif, "ExposureProgram"));
  e.data = testo(exif, "DateTimeOriginal");
  e.obiettivo = testo(exif, "LensModel");
  e.marcaObiettivo = testo(exif, "LensMake");
  return e;
}

MetadatiDNG metadatiDNG(const platform::ImageMetadata& metadati) {
  MetadatiDNG m;
  m.make = testo(metadati.tiff, "Make").value_or("");
  m.model = testo(metadati.tiff, "Model").value_or("");
  m.dateTime = testo(metadati.exif, "DateTimeOriginal");
  if (!m.dateTime) m.dateTime = testo(metadati.tiff, "DateTime");
  return m;
}

}  // namespace zafolvi
