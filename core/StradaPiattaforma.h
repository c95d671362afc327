#pragma once
// The platform road: the RAW developer develops the source or our
// intermediate DNG (in memory) and the result is written as a linear DNG, TIFF, JPEG,
// HEIF or JPEG XL.
#include <memory>
#include <string>

#include "core/ConversionSettings.h"
#include "core/ModoSensore.h"
#include "platform/ImageMetadata.h"
#include "platform/MemoryFile.h"
#include "platform/RenderContext.h"
#include "platform/SafeOutput.h"

namespace zafolvi {

struct StradaPiattaforma {
  std::string nomeFile;  // the RAW file's own name, kept in the Exif
  std::string ingresso;  // the source, which the filter develops unless there is an intermediate
  // The intermediate DNG, when there is one; the filter lets it go once developed.
  std::shared_ptr<const platform::MemoryFile> intermedio;
  platform::OutputPlace destinazione;
  ModoSensore modo = ModoSensore::zademosaic;  // effective mode after any fallback
  bool usaRete = false;                        // the restoration network already cleaned the image
  // The input is our own developed image (modes zaclear and superpixel): the
  // filter adds no sharpening of its own on top.
  bool ingressoSviluppato = false;
  std::shared_ptr<platform::RenderContext> contesto;
};

// Throws ConversionError: unsupportedRAW when no filter can be made for the
// input, renderFailed, saveFailed.
void sviluppaEScrivi(StradaPiattaforma strada, const platform::ImageMetadata& metadati,
                     const ConversionSettings& settings);

// The baseline exposure the filter reads for a RAW file; 0 when no filter
// can be made for it.
double esposizioneBaseDelFiltro(const std::string& sorgente);

}  // namespace zafolvi
