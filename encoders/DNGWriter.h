#pragma once
// Writes one complete DNG (little-endian TIFF, DNG 1.4, or 1.7 with JPEG XL
// tiles) from 16-bit samples in memory: a mosaic (CFA) DNG of the sensor
// data, a linear DNG developed by our own demosaic, or a linear DNG in
// Rec. 2020 rendered by the platform filter. Every file carries an 8-bit
// thumbnail in IFD0 and a JPEG preview in the second SubIFD.
//
// Layout: header and directories, thumbnail, preview JPEG, then the raw data
// blocks; every out-of-line value and every block starts on an even offset.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "encoders/DNGOpzioni.h"
#include "encoders/ExifDNG.h"
#include "platform/SafeOutput.h"

namespace zafolvi::DNGWriter {

// The image thumbnail and preview are made from: interleaved R, G, B.
struct Anteprima {
  std::span<const std::uint16_t> dati;
  int w = 0, h = 0;
};

// Everything `write` needs besides the samples and the destination.
struct Parametri {
  std::string make, model;                           // Make and Model when non-empty
  std::vector<double> asShotNeutral{1.0, 1.0, 1.0};  // at least three, each above 0
  std::optional<std::string> dateTime;               // DateTime, unchanged
  DNGCompression compression = DNGCompression::none;
  DNGCodifica codifica = DNGCodifica::jpeg;
  double quality = 1.0;  // 0...1: lossy tiles and the JPEG XL distance
  // Present: camera colours (a mosaic DNG when its cfa is present). Absent:
  // linear Rec. 2020 from the platform filter.
  std::optional<DescrizioneSensore> sensore;
  // Absent: the samples themselves (a mosaic DNG must give one: its samples
  // are not RGB).
  std::optional<Anteprima> anteprima;
  std::optional<ExifDNG> exif;   // absent: no Exif directory
  double margineLuci = 0;        // EV of headroom; BaselineExposure without sensore
  double guadagnoAnteprima = 1;  // previews' gain without sensore
  // False: a black 2 x 2 thumbnail and preview, for a file only a reader of
  // ours opens.
  bool anteprime = true;
};

// Writes the DNG at `to`: `rgb` holds width x height samples for a mosaic DNG
// (one per site), else width x height x 3 interleaved R, G, B, stored
// unscaled. The file appears at `to` only when complete and never replaces
// an existing file. Any failure throws ConversionError(saveFailed) and leaves
// nothing behind.
void write(std::span<const std::uint16_t> rgb, int width, int height, const Parametri& parametri,
           const platform::OutputPlace& to);

// A DNG as it would be written, held in memory: `parti` are its bytes in
// order, the header (with thumbnail and preview) in `testa`, the data blocks
// in `tile` or, uncompressed, the samples given to `inMemoria` themselves,
// which must outlive it. Moving it keeps every part where it is.
struct FileDNG {
  std::vector<std::uint8_t> testa;
  std::vector<std::vector<std::uint8_t>> tile;
  std::vector<std::span<const std::uint8_t>> parti;
};

// The file `write` would write; throws ConversionError(saveFailed) where
// `write` would.
FileDNG inMemoria(std::span<const std::uint16_t> rgb, int width, int height,
                  const Parametri& parametri);

// From CIE XYZ (D65) to linear Rec. 2020 RGB, row-major: the ColorMatrix1 of
// DNGs written without a sensor description.
inline constexpr std::array<double, 9> colorMatrix{1.716651188,   -0.3556707838, -0.2533662814,
                                                   -0.6666843518, 1.6164812366,  0.0157685458,
                                                   0.0176398574,  -0.0427706133, 0.9421031212};

// The AsShotNeutral of a linear Rec. 2020 DNG whose white point has the
// chromaticity (x, y): largest component 1, none below 0.0001.
std::vector<double> neutro(double x, double y);

}  // namespace zafolvi::DNGWriter
