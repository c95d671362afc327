/*
 * Develops one RAW input with the platform's RAW filter and writes the result in the format the
 * settings ask for. sviluppaEScrivi opens the filter, lets Sviluppo set its amounts, then hands it
 * to dngLineare for a linear DNG or to resa for the other formats. The order matters: the scale is
 * set before the extent is checked, and the DNG preparation changes the filter before it renders.
 * Failures found here leave through fallisce as a ConversionError.
 */
#include "core/StradaPiattaforma.h"

#include <cmath>

#include "core/ExifReader.h"
#include "core/RawEngine.h"
#include "core/Sviluppo.h"
#include "encoders/ConversionError.h"
#include "encoders/DNGWriter.h"
#include "encoders/JXL.h"
#include "platform/ColorSpace.h"
#include "platform/Heif.h"
#include "platform/ImageProperties.h"
#include "platform/ImageWriters.h"
#include "platform/RawFilter.h"
#include "platform/SafeOutput.h"

namespace zafolvi {

namespace {

[[noreturn]] void fallisce(ConversionError::Case c) { throw ConversionError(c); }

// The filter's extent after scaling, as whole pixels; renderFailed when empty.
void controllaEstensione(platform::RawFilter& filtro) {
  auto e = filtro.outputExtent();
  // The finite tests come first because converting NaN or infinity to long is undefined. The
  // conversion drops the fraction, so a width of 0.8 counts as 0 and fails, while 1.9 counts as 1
  // and passes.
  if (!e || !std::isfinite(e->width) || !std::isfinite(e->height) ||
      static_cast<long>(e->width) < 1 || static_cast<long>(e->height) < 1)
    fallisce(ConversionError::renderFailed);
}

void dngLineare(platform::RawFilter& filtro, const StradaPiattaforma& strada,
                const platform::ImageMetadata& metadati, const ConversionSettings& s) {
  // This changes the filter's white, boost and exposure, so it has to run before render; regola
  // has already set the scale and the noise amounts, which it leaves alone.
  const auto preparazione = Sviluppo::preparaDNG(filtro);
  std::vector<double> neutro{1.0, 1.0, 1.0};
  // Without a plausible white the filter kept its own neutral, and the DNG declares (1, 1, 1).
  if (preparazione.bianco)
    neutro = DNGWriter::neutro(preparazione.bianco->x, preparazione.bianco->y);
  controllaEstensione(filtro);
  auto spazio = platform::ColorSpace::named(platform::ColorSpace::Named::linearITUR2020);
  if (!spazio) fallisce(ConversionError::renderFailed);
  auto immagine = filtro.render(*spazio, 16);
  if (!immagine || !immagine->valid()) fallisce(ConversionError::renderFailed);

  const MetadatiDNG meta = metadatiDNG(metadati);
  DNGWriter::Parametri p;
  p.make = meta.make;
  p.model = meta.model;
  p.dateTime = meta.dateTime;
  p.asShotNeutral = neutro;
  p.compression = s.dngCompression;
  p.codifica = s.dngCodifica;
  p.quality = s.dngQuality;
  p.exif = leggiExifDNG(metadati, strada.nomeFile);
  p.margineLuci = RawEngine::margineLuci;
  // Two to the power of the EVs taken away before rendering: the baseline exposure that was
  // cleared plus the 2 EV of the -2 exposure. A baseline of 0 gives a gain of 4, one of 0.5 gives
  // 2^2.5, about 5.66.
  p.guadagnoAnteprima = std::exp2(preparazione.esposizioneBase + 2);
  DNGWriter::write(immagine->data16, immagine->width, immagine->height, p, strada.destinazione);
}

void resa(platform::RawFilter& filtro, const StradaPiattaforma& strada,
          const platform::ImageMetadata& metadati, const ConversionSettings& s) {
  controllaEstensione(filtro);
  const auto spazio = s.colorSpace.cgColorSpace();
  if (!spazio) fallisce(ConversionError::renderFailed);
  // JPEG is the one format rendered at 8 bits; the others get 16, and the JPEG XL branch reads
  // them from data16.
  const int bit = s.format == OutputFormat::jpeg ? 8 : 16;
  auto immagine = filtro.render(*spazio, bit);
  if (!immagine || !immagine->valid()) fallisce(ConversionError::renderFailed);

  // The size comes from the rendered image and not from the source, so the Exif dimensions follow
  // the scale.
  const auto proprieta = Sviluppo::proprieta(platform::ImageProperties::of(metadati),
                                             immagine->width, immagine->height);
  platform::WriteOptions opzioni;
  opzioni.icc = spazio->iccData();
  // Only the address is stored: proprieta must stay alive until the writer has returned.
  opzioni.properties = &proprieta;
  switch (s.format) {
    case OutputFormat::tiff16: {
      const auto codec = s.tiffCompression == TiffCompression::lzw ? platform::TiffCodec::lzw
                                                                   : platform::TiffCodec::none;
      if (!platform::writeTiff(strada.destinazione, *immagine, codec, opzioni))
        fallisce(ConversionError::saveFailed);
      return;
    }
    case OutputFormat::jpeg:
      if (!platform::writeJpeg(strada.destinazione, *immagine, s.jpegQuality, opzioni))
        fallisce(ConversionError::saveFailed);
      return;
    case OutputFormat::heif:
      if (!platform::writeHeif10(strada.destinazione, *immagine,
                                 Sviluppo::qualitaHeif(s.qualitaModerna), spazio->iccData(),
                                 &proprieta))
        fallisce(ConversionError::saveFailed);
      return;
    case OutputFormat::jxl: {
      const auto exif = Sviluppo::exifTIFF(proprieta);
      // The span owns nothing and points into exif, which therefore lives in this same block until
      // the encoder is done. Without an Exif block it stays empty and the image is encoded without
      // one.
      std::span<const std::uint8_t> blocco;
      if (exif) blocco = *exif;
      auto bytes = JXL::codificaFoto(immagine->data16, static_cast<std::uint32_t>(immagine->width),
                                     static_cast<std::uint32_t>(immagine->height),
                                     spazio->iccData(), blocco, s.qualitaModerna);
      // An encoder that gives no bytes and a file that cannot be written both end as saveFailed.
      if (!bytes || !platform::writeFileSafely(strada.destinazione, *bytes))
        fallisce(ConversionError::saveFailed);
      return;
    }
    // sviluppaEScrivi sends DNG to dngLineare, so this case is not reached from there; if it were,
    // it would leave the switch and throw renderFailed instead of returning with no file written.
    case OutputFormat::dng:
      break;
  }
  fallisce(ConversionError::renderFailed);
}

}  // namespace

void sviluppaEScrivi(StradaPiattaforma strada, const platform::ImageMetadata& metadati,
                     const ConversionSettings& settings) {
  // The intermediate wins over the source path when both are set. strada is taken by value so that
  // its intermediate can be moved from here; the steps below use only its other fields.
  auto filtro = strada.intermedio ? platform::RawFilter::open(std::move(strada.intermedio))
                                  : platform::RawFilter::open(strada.ingresso);
  if (!filtro) fallisce(ConversionError::unsupportedRAW);
  if (strada.ingressoSviluppato) filtro->markInputDeveloped();
  // The amounts are set once for both branches, before either of them asks for the extent or
  // renders.
  Sviluppo::regola(*filtro, settings, strada.usaRete, strada.modo);
  if (settings.format == OutputFormat::dng)
    dngLineare(*filtro, strada, metadati, settings);
  else
    resa(*filtro, strada, metadati, settings);
}

double esposizioneBaseDelFiltro(const std::string& sorgente) {
  return platform::RawFilter::baselineExposureOf(sorgente);
}

}  // namespace zafolvi
