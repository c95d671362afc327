// The road of one conversion: probe, decide between the sensor road and the
// platform road, fall back from the first to the second when the mode was
// automatic, and leave no intermediate file behind on any exit.
#include <filesystem>
#include <optional>

#include "core/DNGDaSensore.h"
#include "core/ModoSensore.h"
#include "core/RawEngine.h"
#include "core/StradaPiattaforma.h"
#include "encoders/ConversionError.h"
#include "platform/ImageMetadata.h"
#include "platform/LibRawFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/RawFile.h"
#include "platform/RegularFile.h"
#include "platform/TestPoints.h"
#include "processing/ReteDopo.h"

namespace zafolvi {

namespace {

void rimuovi(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// Removes the intermediate DNG on every way out of the platform road.
struct Intermedio {
  std::optional<std::string> path;
  ~Intermedio() {
    if (path) rimuovi(*path);
  }
};

}  // namespace

void RawEngine::convert(const std::string& source, const std::string& destination,
                        const ConversionSettings& settings) {
  // 1. A readable file with an image source. It is opened once: every reader
  // below opens this very descriptor's file, so a name replaced during the
  // conversion cannot mix the metadata of one photo with the pixels of another.
  const auto aperta = platform::RegularFile::open(source);
  if (!aperta) throw ConversionError(ConversionError::cannotOpen);
  const std::string& lettura = aperta->readerPath();
  const std::string nomeFile = std::filesystem::path(source).filename().string();
  const auto metadati = platform::ImageMetadata::read(lettura, source);
  if (!metadati) throw ConversionError(ConversionError::cannotOpen);
  // 2. A RAW image.
  if (!platform::hasRawExtension(source) || !platform::LibRawFile::open(lettura))
    throw ConversionError(ConversionError::unsupportedRAW);
  platform::testPoint("source-probed");

  // 3. The values of this conversion.
  const std::optional<std::int64_t> isoFile = platform::parseInteger(iso(*metadati));
  const bool reteCaricata = ReteDopo::condivisa() != nullptr;
  ModoSensore modo = effettivo(settings.sensore, isoFile, settings.format, reteCaricata);
  const bool usaRete = settings.denoise && reteCaricata && modo == ModoSensore::zaclear;
  const std::optional<ZADenoise::Parametri> denoise =
      reteCaricata ? std::nullopt : settings.denoiseAttivo();
  const bool automatico = settings.sensore == ModoSensore::auto_;
  const double esposizioneBase = esposizioneBaseDelFiltro(lettura);

  // 4. The sensor road, straight to the destination.
  if (settings.format == OutputFormat::dng && modo != ModoSensore::zademosaic) {
    try {
      scriviDNGDaSensore({lettura, nomeFile, destination, modo, ScopoDNG::finale, usaRete, denoise,
                          esposizioneBase},
                         *metadati, settings);
      return;
    } catch (const ConversionError&) {
      // 5. Only an automatic choice may fall back to the platform filter.
      // Nothing is removed first: the writers never leave a partial file, so
      // a file at the destination now belongs to someone else.
      if (!automatico) throw;
      modo = ModoSensore::zademosaic;
    }
  }

  // 6-7. The platform road, through an intermediate DNG when a sensor step applies.
  Intermedio intermedio;
  std::string ingresso = lettura;
  if (modo == ModoSensore::superpixel || modo == ModoSensore::zaclear || denoise) {
    const std::string path =
        platform::temporaryFolder() + "/ZAFolvi-" + platform::uuidText() + ".dng";
    const ModoSensore modoIntermedio =
        modo == ModoSensore::zademosaic ? ModoSensore::mosaico : modo;
    try {
      intermedio.path = path;
      scriviDNGDaSensore({lettura, nomeFile, path, modoIntermedio, ScopoDNG::intermedio, usaRete,
                          denoise, esposizioneBase},
                         *metadati, settings);
      ingresso = path;
    } catch (const ConversionError&) {
      // The guard removes whatever the failed write may have left.
      if (!automatico) throw;
      modo = ModoSensore::zademosaic;
    }
  }

  // 8-10. Develop with the platform filter and write the output.
  StradaPiattaforma strada;
  strada.nomeFile = nomeFile;
  strada.ingresso = ingresso;
  strada.destinazione = destination;
  strada.modo = modo;
  strada.usaRete = usaRete;
  strada.contesto = contesto();
  sviluppaEScrivi(strada, *metadati, settings);
}

}  // namespace zafolvi
