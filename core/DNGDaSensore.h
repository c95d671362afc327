#pragma once
// A DNG written straight from the sensor data: the final output of the sensor
// road (DNG in modes zaclear, superpixel, mosaico) and the intermediate DNG
// that the platform road develops, held in memory. Both are made by one
// procedure and differ only in compression, quality, baseline exposure and
// previews (an intermediate has none to speak of).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConversionSettings.h"
#include "core/ModoSensore.h"
#include "encoders/DNGWriter.h"
#include "platform/ImageMetadata.h"
#include "platform/MemoryFile.h"
#include "platform/SafeOutput.h"
#include "processing/ZADenoiseParametri.h"

namespace zafolvi {

enum class ScopoDNG { finale, intermedio };

struct RichiestaDNG {
  std::string sorgente;                // the path the reader opens: the source's one descriptor
  std::string nomeFile;                // the source's own file name, kept in the Exif
  platform::OutputPlace destinazione;  // the engine's destination (unused for an intermediate)
  ModoSensore modo = ModoSensore::mosaico;  // zaclear, superpixel or mosaico
  ScopoDNG scopo = ScopoDNG::finale;
  bool usaRete = false;
  std::optional<ZADenoise::Parametri> denoise;
  // The camera's baseline exposure as the platform filter reads it (0 when no
  // filter can be made for the source).
  double esposizioneBase = 0;
};

// Reads, optionally denoises, develops and writes. Throws the reader's or the
// writer's ConversionError unchanged.
void scriviDNGDaSensore(const RichiestaDNG& richiesta, const platform::ImageMetadata& metadati,
                        const ConversionSettings& settings);

// The intermediate DNG, never written: its samples, the file laid over them
// and that file as the platform filter reads it. Kept where it was made (its
// parts point into it).
struct DNGIntermedio {
  std::vector<std::uint16_t> campioni;
  DNGWriter::FileDNG file;
  platform::MemoryFile memoria;
  DNGIntermedio() = default;
  DNGIntermedio(const DNGIntermedio&) = delete;
  DNGIntermedio& operator=(const DNGIntermedio&) = delete;
};

// Reads, optionally denoises, develops and lays out the intermediate DNG of
// `richiesta` (its purpose taken as intermediate). Throws as
// scriviDNGDaSensore does.
std::unique_ptr<DNGIntermedio> dngIntermedio(const RichiestaDNG& richiesta,
                                             const platform::ImageMetadata& metadati,
                                             const ConversionSettings& settings);

}  // namespace zafolvi
