/*
 * Holds the decisions taken around the RAW filter: the amounts it receives, its state for a linear
 * DNG, and the metadata that goes with the rendered image. regola and preparaDNG change the filter
 * in place, and preparaDNG returns the values it replaced, because the DNG writer needs them
 * later. proprieta builds a new set of properties, which exifTIFF then trims for JPEG XL.
 */
#include "core/Sviluppo.h"

#include <algorithm>
#include <string>

#include "platform/Numbers.h"

namespace zafolvi::Sviluppo {

namespace {
constexpr int kShort = 3, kLong = 4;  // Exiv2 TypeIds
constexpr const char* kSoftware = "Vuvudadoveza ROV";
}  // namespace

void regola(platform::RawFilter& f, const ConversionSettings& s, bool usaRete,
            ModoSensore effettivo) {
  f.scaleFactor = platform::toFloatClamped(s.scale);
  // An amount is written only when the setting gives one and the filter supports it; otherwise the
  // filter keeps the value it already had. The same holds for the next two.
  if (auto a = s.detail.effettivo(); a && f.isDetailSupported) f.detailAmount = *a;
  if (auto a = s.sharpness.effettivo(); a && f.isSharpnessSupported) f.sharpnessAmount = *a;
  if (auto a = s.moireReduction.effettivo(); a && f.isMoireReductionSupported)
    f.moireReductionAmount = *a;
  // Both conditions are needed: with usaRete set but another effective mode, the noise amounts
  // still follow the settings.
  const bool rete = usaRete && effettivo == ModoSensore::zaclear;
  if (f.isLuminanceNoiseReductionSupported) {
    // The network case is tested first, so its 0 also replaces an amount chosen by the user.
    if (rete)
      f.luminanceNoiseReductionAmount = 0;
    else if (auto a = s.luminanceNoiseReduction.effettivo())
      f.luminanceNoiseReductionAmount = *a;
  }
  if (f.isColorNoiseReductionSupported) {
    if (rete)
      f.colorNoiseReductionAmount = 0;
    else if (auto a = s.colorNoiseReduction.effettivo())
      f.colorNoiseReductionAmount = *a;
  }
}

PreparazioneDNG preparaDNG(platform::RawFilter& f) {
  PreparazioneDNG p;
  f.boostAmount = 0;
  f.isGamutMappingEnabled = false;
  const auto xy = f.neutralChromaticity;
  // The limits are exclusive and hold for both coordinates: (0.3457, 0.3585) is accepted, (0.3457,
  // 0.65) is not. A rejected white leaves the filter's neutral untouched and bianco empty.
  if (xy.x > 0.2 && xy.x < 0.6 && xy.y > 0.2 && xy.y < 0.6) {
    // These are the chromaticities of D65. The shot's own white was read into xy above, before
    // this line replaces it.
    f.neutralChromaticity = {0.31271, 0.32902};
    p.bianco = xy;
  }
  // Saved before the next line clears it; dngLineare needs it for the preview gain.
  p.esposizioneBase = f.baselineExposure;
  f.baselineExposure = 0;
  f.exposure = -2;
  return p;
}

platform::ImageProperties proprieta(const platform::ImageProperties& src, int w, int h) {
  using platform::ImageProperties;
  ImageProperties out;
  if (src.exif) {
    out.exif = *src.exif;
    // A maker note points into the original file; copied elsewhere its
    // offsets are wrong, so outputs carry none.
    std::erase_if(out.exif->values, [](const platform::MetadataValue& v) {
      // The second test is a prefix match: rfind from position 0 finds the text only at the start
      // of the key.
      return v.key == "Exif.Photo.MakerNote" || v.key.rfind("Exif.MakerNote.", 0) == 0;
    });
    ImageProperties::set(*out.exif,
                         ImageProperties::integer("Exif.Photo.PixelXDimension", kLong, w));
    ImageProperties::set(*out.exif,
                         ImageProperties::integer("Exif.Photo.PixelYDimension", kLong, h));
  }
  out.gps = src.gps;
  out.iptc = src.iptc;
  platform::MetadataDictionary tiff;
  // Only the listed keys pass, and one that the source lacks is skipped. Any other TIFF tag of the
  // source is dropped.
  for (const char* k : {"Exif.Image.Make", "Exif.Image.Model", "Exif.Image.DateTime",
                        "Exif.Image.Artist", "Exif.Image.Copyright"})
    if (const auto* v = ImageProperties::find(src.tiff, k)) tiff.values.push_back(*v);
  // Orientation 1 means that the pixels are shown as stored. It is written here and in the TIFF
  // dictionary so that the two agree.
  out.orientation = 1;
  ImageProperties::set(tiff, ImageProperties::integer("Exif.Image.Orientation", kShort, 1));
  ImageProperties::set(tiff, ImageProperties::text("Exif.Image.Software", kSoftware));
  out.tiff = std::move(tiff);
  return out;
}

std::optional<std::vector<std::uint8_t>> exifTIFF(platform::ImageProperties p) {
  // p is a copy, so the caller's properties keep their pixel size.
  if (p.exif)
    std::erase_if(p.exif->values, [](const platform::MetadataValue& v) {
      return v.key == "Exif.Photo.PixelXDimension" || v.key == "Exif.Photo.PixelYDimension";
    });
  return platform::encodeExif(p);
}

// There is no lower limit: 1.4 becomes 1, 0.9 stays 0.9.
double qualitaHeif(double q) { return std::min(q, 1.0); }

}  // namespace zafolvi::Sviluppo
