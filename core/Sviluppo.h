#pragma once
// The platform road's development steps between the engine and the RAW
// developer: which amounts the filter gets, how a linear DNG is prepared, and
// which metadata a rendered output carries over from the RAW source.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ConversionSettings.h"
#include "platform/ImageProperties.h"
#include "platform/RawFilter.h"

namespace zafolvi::Sviluppo {

// Sets scale and the five amounts from the settings. With the restoration
// network working inside ZADemosaicHD the filter's noise reduction is 0.
void regola(platform::RawFilter& filtro, const ConversionSettings& settings, bool usaRete,
            ModoSensore effettivo);

// What the linear DNG needs to know of the filter before it renders.
struct PreparazioneDNG {
  // The shot's white, when it was plausible and the filter now renders D65;
  // the DNG's neutral comes from it. Nothing keeps the neutral (1, 1, 1).
  std::optional<platform::Chromaticity> bianco;
  double esposizioneBase = 0;  // the filter's baseline exposure before it was cleared
};
// Linear rendering (no boost, no gamut mapping), neutral to D65 when the
// shot's white is plausible, baseline exposure 0 and exposure -2 EV.
PreparazioneDNG preparaDNG(platform::RawFilter& filtro);

// The properties of a rendered output from those of the RAW source: EXIF with
// the output's pixel size, GPS and IPTC as they are, the TIFF
// dictionary reduced to make, model, date, artist and copyright, orientation 1
// and our software name.
platform::ImageProperties proprieta(const platform::ImageProperties& sorgente, int larghezza,
                                    int altezza);

// The Exif block for JPEG XL: the properties without the EXIF pixel size.
std::optional<std::vector<std::uint8_t>> exifTIFF(platform::ImageProperties proprieta);

// HEIF's lossy quality: never above 1.
double qualitaHeif(double qualitaModerna);

}  // namespace zafolvi::Sviluppo
