// The road of one conversion: probe, decide between the sensor road and the
// platform road, fall back from the first to the second when the mode was
// automatic and the sensor road could not read or develop the file, and
// leave no intermediate file behind on any exit, a killed process included
// (the intermediate is held in memory).
#include <limits.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/DNGDaSensore.h"
#include "core/ModoSensore.h"
#include "core/RawEngine.h"
#include "core/StradaPiattaforma.h"
#include "encoders/ConversionError.h"
#include "platform/ImageMetadata.h"
#include "platform/LibRawFile.h"
#include "platform/Numbers.h"
#include "platform/OpenFolder.h"
#include "platform/RawFile.h"
#include "platform/RegularFile.h"
#include "platform/SafeOutput.h"
#include "platform/TestPoints.h"
#include "processing/ReteDopo.h"

namespace zafolvi {

namespace {

// The destination's folder, held open for the whole conversion and checked
// before any work: a missing, read-only or non-folder output folder, or a
// name no file system takes, fails now rather than after the development.
platform::OutputPlace uscitaControllata(const std::string& destination) {
  platform::OutputPlace uscita(destination);
  if (!uscita.folder() || !uscita.folder()->acceptsFiles() || uscita.name().empty() ||
      uscita.name().size() > NAME_MAX)
    throw ConversionError(ConversionError::saveFailed);
  return uscita;
}

// Whether an automatic choice may try the platform road after this failure
// of the sensor road: only when reading or developing failed. A failed write
// would fail again, or worse, succeed with another product.
bool siRipiega(bool automatico, const ConversionError& e) {
  return automatico && e.which() != ConversionError::saveFailed;
}

}  // namespace

void RawEngine::convert(const std::string& source, const std::string& destination,
                        const ConversionSettings& settings) {
  // The source must be a readable file with an image in it. It is opened once: every reader
  // below opens this very descriptor's file, so a name replaced during the
  // conversion cannot mix the metadata of one photo with the pixels of another.
  const auto aperta = platform::RegularFile::open(source);
  if (!aperta) throw ConversionError(ConversionError::cannotOpen);
  const std::string& lettura = aperta->readerPath();
  const std::string nomeFile = std::filesystem::path(source).filename().string();
  const auto metadati = platform::ImageMetadata::read(lettura, source);
  if (!metadati) throw ConversionError(ConversionError::cannotOpen);
  // Only a RAW image is converted.
  if (!platform::hasRawExtension(source) || !platform::LibRawFile::open(lettura))
    throw ConversionError(ConversionError::unsupportedRAW);
  const platform::OutputPlace uscita = uscitaControllata(destination);
  platform::testPoint("source-probed");

  // The mode, denoising and exposure this conversion uses.
  const std::optional<std::int64_t> isoFile = platform::parseInteger(iso(*metadati));
  const bool reteCaricata = ReteDopo::condivisa() != nullptr;
  ModoSensore modo = effettivo(settings.sensore, isoFile, settings.format, reteCaricata);
  const bool usaRete = settings.denoise && reteCaricata && modo == ModoSensore::zaclear;
  const std::optional<ZADenoise::Parametri> denoise =
      reteCaricata ? std::nullopt : settings.denoiseAttivo();
  const bool automatico = settings.sensore == ModoSensore::auto_;
  const double esposizioneBase = esposizioneBaseDelFiltro(lettura);

  // A DNG from the sensor data goes straight to the destination.
  if (settings.format == OutputFormat::dng && modo != ModoSensore::zademosaic) {
    try {
      scriviDNGDaSensore(
          {lettura, nomeFile, uscita, modo, ScopoDNG::finale, usaRete, denoise, esposizioneBase},
          *metadati, settings);
      return;
    } catch (const ConversionError& e) {
      // Only an automatic choice may fall back to the platform filter.
      // Nothing is removed first: the writers never leave a partial file, so
      // a file at the destination now belongs to someone else.
      if (!siRipiega(automatico, e)) throw;
      modo = ModoSensore::zademosaic;
    }
  }

  // Every other output is developed by the platform filter, from an intermediate
  // DNG held in memory when a sensor step (superpixel, ZADemosaicHD, denoising)
  // comes first.
  std::unique_ptr<DNGIntermedio> intermedio;
  if (modo == ModoSensore::superpixel || modo == ModoSensore::zaclear || denoise) {
    const ModoSensore modoIntermedio =
        modo == ModoSensore::zademosaic ? ModoSensore::mosaico : modo;
    try {
      intermedio = dngIntermedio({lettura,
                                  nomeFile,
                                  {},
                                  modoIntermedio,
                                  ScopoDNG::intermedio,
                                  usaRete,
                                  denoise,
                                  esposizioneBase},
                                 *metadati, settings);
      platform::testPoint("intermediate-written");
    } catch (const ConversionError& e) {
      if (!siRipiega(automatico, e)) throw;
      modo = ModoSensore::zademosaic;
    }
  }

  // Develop with the platform filter and write the output.
  StradaPiattaforma strada;
  strada.nomeFile = nomeFile;
  strada.ingresso = lettura;
  if (intermedio) {
    // Shares the intermediate's ownership: it goes with the filter's copy.
    std::shared_ptr<const DNGIntermedio> proprietario = std::move(intermedio);
    strada.intermedio =
        std::shared_ptr<const platform::MemoryFile>(proprietario, &proprietario->memoria);
  }
  strada.destinazione = uscita;
  strada.modo = modo;
  strada.usaRete = usaRete;
  strada.ingressoSviluppato =
      strada.intermedio && (modo == ModoSensore::zaclear || modo == ModoSensore::superpixel);
  strada.contesto = contesto();
  sviluppaEScrivi(std::move(strada), *metadati, settings);
}

}  // namespace zafolvi
