#pragma once
// Small uncompressed DNG files of known content for tests: a mosaic (CFA) of
// a chosen 2x2 pattern or a three-channel LinearRaw image, with the colour
// tags LibRaw (and so dcraw_emu) needs to develop it. Everything LibRaw later
// reports about such a file is set here, so a test can compare what a reader
// gives back with what was written.
//
//   zafolvi::test::SyntheticDNG dng;
//   dng.width = 64; dng.height = 48;
//   dng.pattern = {1, 2, 0, 1};          // GBRG
//   dng.black = {512, 513, 514, 515};    // per 2x2 position
//   dng.white = 4095;
//   ASSERT_TRUE(zafolvi::test::writeSyntheticDNG(path, dng));
//
// Rational tags pass through libtiff as 32-bit floats, so matrices and the
// neutral read back within about 1e-6 of what was set.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zafolvi::test {

struct SyntheticDNG {
  enum class Kind { cfa, linearRaw };
  struct Area {  // in stored-image samples
    int x = 0, y = 0, w = 0, h = 0;
  };

  Kind kind = Kind::cfa;
  int width = 64;  // stored image size: the whole frame, margins included
  int height = 48;
  // CFA only. CFAPattern of the 2x2 repeat, row-major, as indices into
  // planeColors (with the default plane colours: 0 red, 1 green, 2 blue).
  std::array<std::uint8_t, 4> pattern{0, 1, 1, 2};
  std::vector<std::uint8_t> planeColors{0, 1, 2};  // CFAPlaneColor
  // BlackLevel with BlackLevelRepeatDim 2x2 (CFA: per 2x2 position, row-major
  // like pattern); LinearRaw writes black[0] for every channel.
  std::array<std::uint16_t, 4> black{0, 0, 0, 0};
  std::uint32_t white = 65535;  // WhiteLevel
  // ActiveArea: the visible part of the frame (LibRaw's margins). Absent: all.
  std::optional<Area> activeArea;
  // DefaultCropOrigin/Size, relative to the active area. Absent: not written.
  std::optional<Area> defaultCrop;
  std::uint16_t orientation = 1;  // TIFF Orientation 1...8
  // DefaultScale (horizontal, vertical): pixels that are not square. Absent: not written.
  std::optional<std::array<double, 2>> defaultScale;
  std::string make = "ZAFolvi";
  std::string model = "Synthetic";
  std::string uniqueCameraModel = "ZAFolvi Synthetic";
  std::optional<std::string> dateTime;  // IFD0 DateTime, "YYYY:MM:DD HH:MM:SS"
  std::array<double, 3> asShotNeutral{0.5, 1.0, 0.8};
  // XYZ -> camera, row-major (rows: camera R, G, B), with CalibrationIlluminant1 D65.
  std::array<double, 9> colorMatrix1{0.6461, -0.1164, -0.0857, -0.3825, 1.1597,
                                     0.2534, -0.0416, 0.1540,  0.6039};
  bool bigEndian = false;  // the file's byte order ("MM"); little-endian ("II") otherwise
  // LinearizationTable (a curve from stored to linear values). Empty: not written.
  std::vector<std::uint16_t> linearization;
  // The samples, row-major: width*height for a CFA, width*height*3 (RGB
  // interleaved) for LinearRaw. Empty: defaultSamples().
  std::vector<std::uint16_t> samples;

  // Deterministic content that differs from site to site and stays between
  // the site's black level and white: black + ((31x + 17y) mod 97) * step,
  // step chosen so the largest value stays at or below white. LinearRaw uses
  // channel c in place of the 2x2 position and adds 5c to the product.
  std::vector<std::uint16_t> defaultSamples() const;
};

// Writes the file at `path` (replacing it). False when libtiff fails or the
// description is inconsistent (sizes under 2, wrong sample count).
bool writeSyntheticDNG(const std::string& path, const SyntheticDNG& dng);

}  // namespace zafolvi::test
