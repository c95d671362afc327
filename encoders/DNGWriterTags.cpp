/*
 * Turns the arguments of a DNG into the entry lists of its directories. variante() comes first and
 * settles what kind of file it is; its result travels in Contesto, and the raw tags are chosen
 * from it so that they agree with the stored blocks. tagIFD0, tagRaw and ifdAnteprima each build a
 * fresh list from that context, while tagExif needs the shot's Exif values alone. Nothing is kept
 * between calls. The lists are not sorted: tagRaw puts Compression before BitsPerSample, whereas a
 * TIFF directory is stored by ascending tag number.
 */
#include "encoders/DNGWriterTags.h"

#include <algorithm>
#include <cmath>

#include "encoders/JXL.h"
#include "platform/Informazioni.h"
#include "platform/TiffTags.h"

namespace zafolvi::DNGWriter {

namespace {

namespace tag = tiff::tag;
namespace photometric = tiff::photometric;

constexpr const char* kApplicazione = "ZAFolvi";

std::uint32_t lato(int v) { return static_cast<std::uint32_t>(v); }

std::array<std::uint8_t, 4> versioneDNG(const Variante& v) {
  return v.jxl ? std::array<std::uint8_t, 4>{1, 7, 0, 0} : std::array<std::uint8_t, 4>{1, 4, 0, 0};
}

// The oldest DNG version a reader must know to open the file. The jxl test comes first because a
// JPEG XL file may be lossy too, and 1.4 would then invite readers that cannot decode its tiles.
std::array<std::uint8_t, 4> versioneCompatibile(const Variante& v) {
  if (v.jxl) return {1, 7, 0, 0};
  if (v.lossy) return {1, 4, 0, 0};
  return {1, 1, 0, 0};
}

// jxl is tested ahead of the switch: v.compressione still says lossless or lossy for such a file
// and would select a JPEG code.
std::uint16_t compressione(const Variante& v) {
  if (v.jxl) return tiff::compression::jpegXL;
  switch (v.compressione) {
    case DNGCompression::none:
      return tiff::compression::none;
    case DNGCompression::lossless:
      return tiff::compression::losslessJPEG;
    case DNGCompression::lossy:
      return tiff::compression::lossyJPEG;
  }
  return tiff::compression::none;
}

// BlackLevel: whole numbers as LONG, else hundredths as RATIONAL.
Entry livelliNero(const std::array<double, 4>& nero) {
  // One fractional value moves all four to RATIONAL, since an entry has a single type: {512, 512,
  // 512.25, 512} becomes 51200/100, 51200/100, 51225/100, 51200/100.
  const bool interi =
      std::all_of(nero.begin(), nero.end(), [](double v) { return v == std::floor(v); });
  if (interi) {
    std::array<std::uint32_t, 4> valori{};
    for (int i = 0; i < 4; ++i) valori[i] = interoSenzaSegno(nero[i]);
    return longs(tag::blackLevel, valori);
  }
  std::array<std::pair<std::uint32_t, std::uint32_t>, 4> valori{};
  for (int i = 0; i < 4; ++i) {
    const double centesimi = std::round(nero[i] * 100);
    // Out of range for hundredths: whole units, clamped.
    valori[i] = centesimi <= 4294967295.0 ? std::pair{interoSenzaSegno(centesimi), 100u}
                                          : std::pair{interoSenzaSegno(nero[i]), 1u};
  }
  return frazioni(tag::blackLevel, valori);
}

// Needs c.p.sensore to be set: tagRaw calls it for a mosaic, which implies a sensor, or after
// testing for one.
void crop(std::vector<Entry>& e, const Contesto& c) {
  // Pixels that are not square: readers stretch the stored image to the
  // picture's real shape.
  if (const double a = c.p.sensore->aspettoPixel; std::isfinite(a) && a > 0 && a != 1.0) {
    // Horizontal scale first, then vertical: a = 2 doubles the width and keeps the height.
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 2> scala{razionale(a), {1u, 1u}};
    e.push_back(frazioni(tag::defaultScale, scala));
  }
  const Ritaglio r = dentro(c.p.sensore->ritaglio, c.width, c.height);
  e.push_back(longs(tag::defaultCropOrigin, {lato(r.x), lato(r.y)}));
  e.push_back(longs(tag::defaultCropSize, {lato(r.w), lato(r.h)}));
}

}  // namespace

// Each assignment reads earlier ones, so their order matters. Example: a mosaic requested as lossy
// JPEG XL first becomes lossless, then loses jxl because of cfa, and ends as 16-bit lossless JPEG
// in tiles of 256.
Variante variante(const Parametri& p) {
  Variante v;
  v.sensore = p.sensore.has_value();
  v.cfa = v.sensore && p.sensore->cfa.has_value();
  v.compressione =
      v.cfa && p.compression == DNGCompression::lossy ? DNGCompression::lossless : p.compression;
  // With compression none a JPEG XL request is dropped and the samples stay uncompressed.
  v.jxl = p.codifica == DNGCodifica::jxl && v.compressione != DNGCompression::none && !v.cfa;
  v.lato = v.jxl ? 512 : 256;
  v.lossy = v.compressione == DNGCompression::lossy;
  // Lossy JPEG XL keeps 16 bits; tagRaw derives both BitsPerSample and WhiteLevel from this flag.
  v.ottoBit = v.lossy && !v.jxl;
  v.distanzaJXL = v.jxl && v.lossy ? JXL::distanza(p.quality) : 0.0f;
  return v;
}

std::string nomeCamera(const Parametri& p) {
  if (p.make.empty()) return p.model;
  if (p.model.empty()) return p.make;
  return p.make + " " + p.model;
}

// Raw converters look up camera profiles by this name. Without a sensor the colours are Rec. 2020,
// so the suffix keeps the name distinct from the real camera's, whose profile would not fit.
std::string uniqueCameraModel(const Parametri& p) {
  const std::string camera = nomeCamera(p);
  if (p.sensore) {
    if (!p.sensore->nomeFotocamera.empty()) return p.sensore->nomeFotocamera;
    return camera.empty() ? kApplicazione : camera;
  }
  return camera.empty() ? kApplicazione : camera + " (" + kApplicazione + ")";
}

Ritaglio dentro(const Ritaglio& r, int width, int height) {
  // 64-bit sums, because x + w can exceed an int. Example: x = -10, w = 100 in a 4000-pixel width
  // gives 0 to 90, so the part cut off on the left also shortens the width.
  const std::int64_t x0 = std::max<std::int64_t>(r.x, 0);
  const std::int64_t y0 = std::max<std::int64_t>(r.y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{r.x} + r.w, width);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{r.y} + r.h, height);
  if (x1 <= x0 || y1 <= y0) return {0, 0, width, height};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

std::pair<std::uint32_t, std::uint32_t> tempoEsposizione(double t) {
  // 0.004 s gives 1/250 and 2.5 s gives 25/10. Between half a second and one second the rounding
  // is coarse: 0.7 s gives 1/1. t must not be 0, which tagExif checks before calling.
  if (t < 1) {
    const double d = std::round(1 / t);
    return {1, d < 1 ? 1u : interoSenzaSegno(d)};
  }
  return {interoSenzaSegno(t * 10), 10};
}

std::vector<Entry> informazioniAnteprima(const Contesto& c) {
  std::vector<Entry> e;
  e.push_back(ascii(tag::previewApplicationName, kApplicazione));
  e.push_back(ascii(tag::previewApplicationVersion, Informazioni::versione()));
  // The same id as RawDataUniqueID, so the thumbnail and the preview carry equal digests.
  e.push_back(bytes(tag::previewSettingsDigest, BYTE, c.id));
  e.push_back(longs(tag::previewColorSpace, {2}));  // sRGB
  e.push_back(ascii(tag::previewDateTime, c.dataOra));
  return e;
}

std::vector<Entry> tagIFD0(const Contesto& c) {
  const Parametri& p = c.p;
  const auto& s = p.sensore;
  std::vector<Entry> e;
  e.push_back(longs(tag::newSubfileType, {1}));
  e.push_back(longs(tag::imageWidth, {lato(c.miniaturaW)}));
  e.push_back(longs(tag::imageLength, {lato(c.miniaturaH)}));
  e.push_back(shorts(tag::bitsPerSample, {8, 8, 8}));
  e.push_back(shorts(tag::compression, {tiff::compression::none}));
  e.push_back(shorts(tag::photometricInterpretation, {photometric::rgb}));
  if (!p.make.empty()) e.push_back(ascii(tag::make, p.make));
  if (!p.model.empty()) e.push_back(ascii(tag::model, p.model));
  // Values outside 1 to 8 have no meaning in TIFF and fall back to 1, upright.
  const std::uint16_t orientamento = s ? s->orientamento : 1;
  e.push_back(shorts(tag::orientation,
                     {orientamento >= 1 && orientamento <= 8 ? orientamento : std::uint16_t{1}}));
  e.push_back(shorts(tag::samplesPerPixel, {3}));
  e.push_back(longs(tag::rowsPerStrip, {lato(c.miniaturaH)}));
  e.push_back(shorts(tag::planarConfiguration, {1}));
  e.push_back(ascii(tag::software, kApplicazione));
  if (p.dateTime && !p.dateTime->empty()) e.push_back(ascii(tag::dateTime, *p.dateTime));
  e.push_back(bytes(tag::dngVersion, BYTE, versioneDNG(c.v)));
  e.push_back(bytes(tag::dngBackwardVersion, BYTE, versioneCompatibile(c.v)));
  e.push_back(ascii(tag::uniqueCameraModel, uniqueCameraModel(p)));
  e.push_back(srational(tag::colorMatrix1, s ? s->colorMatrix : colorMatrix));
  if (s) e.push_back(rational(tag::analogBalance, {1.0, 1.0, 1.0}));
  e.push_back(rational(tag::asShotNeutral, p.asShotNeutral));
  double esposizione;
  if (s) {
    esposizione = s->esposizioneBase.value_or(0);
  } else {
    // The neutral's Rec. 2020 luminance, in stops, added to the highlight margin. {1, 1, 1} sums
    // to 1 and adds 0; {0.5, 1, 0.6} sums to about 0.845 and adds about -0.24. The floor of 0.05
    // keeps log2 away from zero and limits the correction to about -4.3 stops. asShotNeutral must
    // hold three values here.
    const auto& n = p.asShotNeutral;
    esposizione =
        p.margineLuci + std::log2(std::max(0.2627 * n[0] + 0.678 * n[1] + 0.0593 * n[2], 0.05));
  }
  e.push_back(srational(tag::baselineExposure, {esposizione}));
  if (s) {
    e.push_back(rational(tag::baselineNoise, {1.0}));
    e.push_back(rational(tag::baselineSharpness, {1.0}));
    e.push_back(rational(tag::linearResponseLimit, {1.0}));
  }
  e.push_back(shorts(tag::calibrationIlluminant1, {21}));  // D65
  e.push_back(bytes(tag::rawDataUniqueID, BYTE, c.id));
  if (p.exif && p.exif->nomeOriginale && !p.exif->nomeOriginale->empty())
    e.push_back(ascii(tag::originalRawFileName, *p.exif->nomeOriginale));
  for (Entry& i : informazioniAnteprima(c)) e.push_back(std::move(i));
  // 0 leaves black rendering to the reader, 1 asks for none, so shadows of a Rec. 2020 file are
  // not darkened automatically.
  e.push_back(longs(tag::defaultBlackRender, {s ? 0u : 1u}));
  return e;
}

std::vector<Entry> tagRaw(const Contesto& c) {
  const Variante& v = c.v;
  std::vector<Entry> e;
  e.push_back(longs(tag::newSubfileType, {0}));
  e.push_back(longs(tag::imageWidth, {lato(c.width)}));
  e.push_back(longs(tag::imageLength, {lato(c.height)}));
  e.push_back(shorts(tag::compression, {compressione(v)}));
  e.push_back(shorts(tag::planarConfiguration, {1}));
  // A mosaic returns early: variante() has already ruled out lossy and JPEG XL for it, so the
  // curve and JPEG XL tags below cannot apply.
  if (v.cfa) {
    const DescrizioneCFA& cfa = *c.p.sensore->cfa;
    e.push_back(shorts(tag::bitsPerSample, {16}));
    e.push_back(shorts(tag::photometricInterpretation, {photometric::cfa}));
    e.push_back(shorts(tag::samplesPerPixel, {1}));
    e.push_back(shorts(tag::cfaRepeatPatternDim, {2, 2}));
    e.push_back(bytes(tag::cfaPattern, BYTE, cfa.pattern));
    e.push_back(bytes(tag::cfaPlaneColor, BYTE, std::array<std::uint8_t, 3>{0, 1, 2}));
    e.push_back(shorts(tag::cfaLayout, {1}));
    // Must match the four values of BlackLevel, one for each cell of the 2 x 2 pattern.
    e.push_back(shorts(tag::blackLevelRepeatDim, {2, 2}));
    e.push_back(livelliNero(cfa.nero));
    e.push_back(longs(tag::whiteLevel, {interoSenzaSegno(cfa.bianco)}));
    crop(e, c);
    return e;
  }
  const std::uint16_t bit = v.ottoBit ? 8 : 16;
  e.push_back(shorts(tag::bitsPerSample, {bit, bit, bit}));
  e.push_back(shorts(tag::photometricInterpretation, {photometric::linearRaw}));
  e.push_back(shorts(tag::samplesPerPixel, {3}));
  e.push_back(longs(tag::whiteLevel, {v.ottoBit ? 255u : 65535u}));
  if (c.p.sensore) crop(e, c);
  // Lossy tiles hold curve values, not linear ones. c.livelli must describe the curve that was
  // applied to the tiles, or readers will undo a different one.
  if (v.lossy)
    e.push_back(
        bytes(tag::opcodeList2, UNDEFINED, Proxy::opcodeList2(c.livelli, c.width, c.height)));
  if (v.jxl) {
    e.push_back(floats(tag::jxlDistance, {v.distanzaJXL}));
    // Must equal kSforzoJXL, the effort passed to the encoder.
    e.push_back(longs(tag::jxlEffort, {7}));
    e.push_back(longs(tag::jxlDecodeSpeed, {1}));
  }
  return e;
}

// The position and size of the JPEG must be known before this call. The parameter `bytes` hides
// the helper of the same name, which cannot be called by that name in this body.
std::vector<Entry> ifdAnteprima(const Contesto& c, std::uint32_t pos, std::uint32_t bytes) {
  std::vector<Entry> e;
  e.push_back(longs(tag::newSubfileType, {1}));
  e.push_back(longs(tag::imageWidth, {lato(c.anteprimaW)}));
  e.push_back(longs(tag::imageLength, {lato(c.anteprimaH)}));
  e.push_back(shorts(tag::bitsPerSample, {8, 8, 8}));
  // TIFF uses one JPEG code for baseline and lossless streams, so the baseline preview takes the
  // constant that also marks lossless raw tiles.
  e.push_back(shorts(tag::compression, {tiff::compression::losslessJPEG}));
  e.push_back(shorts(tag::photometricInterpretation, {photometric::yCbCr}));
  e.push_back(shorts(tag::samplesPerPixel, {3}));
  e.push_back(longs(tag::rowsPerStrip, {lato(c.anteprimaH)}));
  e.push_back(longs(tag::stripOffsets, {pos}));
  e.push_back(longs(tag::stripByteCounts, {bytes}));
  e.push_back(shorts(tag::planarConfiguration, {1}));
  for (Entry& i : informazioniAnteprima(c)) e.push_back(std::move(i));
  return e;
}

std::vector<Entry> tagExif(const ExifDNG& x) {
  std::vector<Entry> e;
  // Exif SHORT fields end at 65535: ISO 102400 is stored as 65535 instead of wrapping to 36864.
  const auto corto = [](std::int64_t v) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 65535));
  };
  if (x.tempo && *x.tempo > 0) {
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 1> t{tempoEsposizione(*x.tempo)};
    e.push_back(frazioni(tag::exposureTime, t));
  }
  if (x.diaframma && *x.diaframma > 0) e.push_back(rational(tag::fNumber, {*x.diaframma}));
  if (x.programma) e.push_back(shorts(tag::exposureProgram, {corto(*x.programma)}));
  if (x.iso && *x.iso > 0) e.push_back(shorts(tag::isoSpeedRatings, {corto(*x.iso)}));
  // Written without a condition, so the Exif directory has at least this entry even when every
  // value is absent. Four characters with no terminating zero, hence UNDEFINED rather than ASCII.
  e.push_back(bytes(tag::exifVersion, UNDEFINED, std::array<std::uint8_t, 4>{'0', '2', '3', '2'}));
  if (x.data && !x.data->empty()) {
    e.push_back(ascii(tag::dateTimeOriginal, *x.data));
    e.push_back(ascii(tag::dateTimeDigitized, *x.data));
  }
  // Zero and negative compensation are real settings, so only absence skips the tag, and the type
  // is signed.
  if (x.compensazione) e.push_back(srational(tag::exposureBiasValue, {*x.compensazione}));
  if (x.focale && *x.focale > 0) e.push_back(rational(tag::focalLength, {*x.focale}));
  if (x.focale35 && *x.focale35 > 0)
    e.push_back(shorts(tag::focalLengthIn35mmFilm, {corto(*x.focale35)}));
  if (x.marcaObiettivo && !x.marcaObiettivo->empty())
    e.push_back(ascii(tag::lensMake, *x.marcaObiettivo));
  if (x.obiettivo && !x.obiettivo->empty()) e.push_back(ascii(tag::lensModel, *x.obiettivo));
  return e;
}

}  // namespace zafolvi::DNGWriter
