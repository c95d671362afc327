#pragma once
// The RAW developer of the platform road. It opens a camera RAW file or one of
// our own DNGs (mosaic or LinearRaw) through LibRaw and develops it the way the
// engine asks: LibRaw demosaics to linear 16-bit XYZ with the shot's white
// balance; our own steps then set the white point, exposure, noise reduction,
// moiré reduction, resampling, detail, sharpening, tone curve, gamut mapping
// and orientation, and LittleCMS converts into the output space.
//
// The adjustable amounts are public fields, read at render time; values out
// of their range are clamped there (see `render`). An object is used by one
// conversion at a time.
#include <memory>
#include <optional>
#include <string>

#include "platform/ColorSpace.h"
#include "platform/MemoryFile.h"
#include "platform/RgbImage.h"

namespace zafolvi::platform {

struct Chromaticity {
  double x = 0.31271;
  double y = 0.32902;
};

struct Extent {
  double width = 0;
  double height = 0;
};

class RawFilter {
 public:
  // Nothing when LibRaw cannot open or unpack the file.
  static std::unique_ptr<RawFilter> open(const std::string& path);
  // The same over a file in memory, which the filter holds until it has
  // developed it.
  static std::unique_ptr<RawFilter> open(std::shared_ptr<const MemoryFile> file);
  // The baseline exposure a filter opened on `path` starts with, read without
  // developing anything; 0 when there is none or the file does not open.
  static float baselineExposureOf(const std::string& path);
  ~RawFilter();
  RawFilter(const RawFilter&) = delete;
  RawFilter& operator=(const RawFilter&) = delete;

  // Output size as a fraction of the developed image: (0, 1]; above 1 is
  // taken as 1; zero, negative or not finite makes the extent empty.
  float scaleFactor = 1.0f;
  float detailAmount = 1.0f;                   // 0...3, fine detail of the demosaiced image
  float sharpnessAmount = 0.5f;                // 0...1
  float moireReductionAmount = 0.5f;           // 0...1
  float luminanceNoiseReductionAmount = 0.0f;  // 0...1, default from the ISO
  float colorNoiseReductionAmount = 0.0f;      // 0...1, default from the ISO
  float boostAmount = 1.0f;                    // 0 linear ... 1 full tone curve
  bool isGamutMappingEnabled = true;
  // The chromaticity of the light that renders neutral; the shot's own at open.
  Chromaticity neutralChromaticity;
  float baselineExposure = 0.0f;  // EV; the DNG's BaselineExposure at open
  float exposure = 0.0f;          // EV

  bool isDetailSupported = true;
  bool isSharpnessSupported = true;
  bool isMoireReductionSupported = true;
  bool isLuminanceNoiseReductionSupported = true;
  bool isColorNoiseReductionSupported = true;

  // Set by the caller when the input is our own developed image (demosaiced,
  // and sharpened by our demosaic): the filter's own detail and sharpening
  // defaults become 0, so only what the settings ask is added on top. Call it
  // before the settings' amounts are applied.
  void markInputDeveloped();
  bool isInputDeveloped() const { return inputDeveloped_; }

  // The developed, cropped and oriented size times the scale factor; nothing
  // when the file cannot be developed. The fractions are kept: a render is
  // the extent's integer part.
  std::optional<Extent> outputExtent();

  // Renders 8- or 16-bit RGB in `space`; nothing when development fails, the
  // extent is below one pixel, or the space has no RGB transform.
  std::optional<RgbImage> render(const ColorSpace& space, int bits);

  struct Impl;

 private:
  explicit RawFilter(std::unique_ptr<Impl> impl);
  // Unpacks an opened file and reads what the filter starts with.
  static std::unique_ptr<RawFilter> opened(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  bool inputDeveloped_ = false;
};

}  // namespace zafolvi::platform
