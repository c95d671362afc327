#pragma once
// What a DNG is to contain before the writer runs: how its raw data is stored
// (two user options) and the camera description of the sensor-data roads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/EnumText.h"

namespace zafolvi {

enum class DNGCompression { none, lossless, lossy };
enum class DNGCodifica { jpeg, jxl };

template <>
struct RawValues<DNGCompression> {
  static constexpr std::array<std::pair<DNGCompression, std::string_view>, 3> table{{
      {DNGCompression::none, "none"},
      {DNGCompression::lossless, "lossless"},
      {DNGCompression::lossy, "lossy"},
  }};
};

template <>
struct RawValues<DNGCodifica> {
  static constexpr std::array<std::pair<DNGCodifica, std::string_view>, 2> table{{
      {DNGCodifica::jpeg, "jpeg"},
      {DNGCodifica::jxl, "jxl"},
  }};
};

// Sample depth of a linear DNG's stored raw data: 8 only for lossy JPEG tiles.
constexpr int bit(DNGCodifica codifica, DNGCompression compressione) {
  return codifica == DNGCodifica::jpeg && compressione == DNGCompression::lossy ? 8 : 16;
}

// "JPEG (8 bit)", "JPEG (16 bit)", "JPEG XL (16 bit)": the same in both languages.
std::string label(DNGCodifica codifica, DNGCompression compressione);

// The visible area in sample coordinates.
struct Ritaglio {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Ritaglio&) const = default;
};

// Present in a DescrizioneSensore: the file is a mosaic (CFA) DNG.
struct DescrizioneCFA {
  std::array<std::uint8_t, 4> pattern{};  // colour of each 2x2 site, row-major: 0 R, 1 G, 2 B
  std::array<double, 4> nero{};           // black level of each site, 16-bit units
  double bianco = 65535;                  // white level
  bool operator==(const DescrizioneCFA&) const = default;
};

struct DescrizioneSensore {
  std::array<double, 9> colorMatrix{};  // XYZ -> stored samples (ColorMatrix1), row-major
  std::string nomeFotocamera;           // UniqueCameraModel; empty: make and model
  std::array<double, 9> versoSRGB{};    // white-balanced samples -> linear sRGB (previews only)
  std::uint16_t orientamento = 1;       // TIFF orientation 1...8
  Ritaglio ritaglio;                    // DefaultCrop; also where previews are taken from
  // Width of a stored pixel over its height (DefaultScale horizontal, vertical
  // 1); 1 for square pixels, which writes no DefaultScale.
  double aspettoPixel = 1.0;
  std::optional<double> esposizioneBase;  // BaselineExposure in EV; absent: 0
  double guadagnoAnteprima = 1.0;         // linear gain of thumbnail and preview
  std::optional<DescrizioneCFA> cfa;
  bool operator==(const DescrizioneSensore&) const = default;
};

}  // namespace zafolvi
