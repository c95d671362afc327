#pragma once
// The tags of each directory of a DNG: IFD0 (thumbnail and the whole file's
// camera tags), the raw directory, the preview directory and the Exif
// directory, for every variant of the file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "encoders/DNGWriter.h"
#include "encoders/DNGWriterEntry.h"
#include "encoders/Proxy.h"

namespace zafolvi::DNGWriter {

// What the arguments make of the file; fixed first, read by every later step.
struct Variante {
  bool cfa = false;      // a mosaic DNG (sensore with cfa)
  bool sensore = false;  // camera colours rather than the built-in Rec. 2020
  DNGCompression compressione = DNGCompression::none;  // effective: a mosaic is never lossy
  bool jxl = false;                                    // JPEG XL tiles
  int lato = 256;                                      // tile side
  float distanzaJXL = 0;                               // 0 for lossless JPEG XL
  bool lossy = false;
  bool ottoBit = false;  // 8-bit stored samples (lossy JPEG tiles)
};

Variante variante(const Parametri& p);

// Everything the tag sets read besides the arguments.
struct Contesto {
  const Parametri& p;
  Variante v;
  int width = 0, height = 0;
  std::array<std::uint8_t, 16> id{};  // RawDataUniqueID and PreviewSettingsDigest
  std::string dataOra;                // PreviewDateTime
  int miniaturaW = 0, miniaturaH = 0;
  int anteprimaW = 0, anteprimaH = 0;
  std::array<Proxy::Livelli, 3> livelli{};  // lossy: the stretch undone by OpcodeList2
};

// The five preview-information entries, in IFD0 and in the preview directory.
std::vector<Entry> informazioniAnteprima(const Contesto& c);
// IFD0 without the positions added by the file layout (SubIFDs, thumbnail
// strip, ExifIFD).
std::vector<Entry> tagIFD0(const Contesto& c);
// The raw directory without its tile or strip tags.
std::vector<Entry> tagRaw(const Contesto& c);
// The preview directory for a preview JPEG of `bytes` bytes at `pos`.
std::vector<Entry> ifdAnteprima(const Contesto& c, std::uint32_t pos, std::uint32_t bytes);
// The Exif directory's entries.
std::vector<Entry> tagExif(const ExifDNG& exif);

// The shot's make and model joined by one space, either may be empty.
std::string nomeCamera(const Parametri& p);
std::string uniqueCameraModel(const Parametri& p);

// The area in the image: the crop clipped to width x height; the whole image
// when nothing of it lies inside.
Ritaglio dentro(const Ritaglio& r, int width, int height);

// ExposureTime as numerator and denominator: 1/n below one second, tenths
// from one second; both kept within 32 bits.
std::pair<std::uint32_t, std::uint32_t> tempoEsposizione(double t);

}  // namespace zafolvi::DNGWriter
