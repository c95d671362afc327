#pragma once
// RGB colour spaces over LittleCMS 2: the named output spaces, spaces built
// from ICC profile bytes, and the transforms from the developer's working space
// (linear Rec. 2020, D65) into them. A ColorSpace is immutable once made and
// shared between conversions; its transforms are made once and used by several
// threads at a time, which LittleCMS allows only for transforms without their
// one-pixel cache (cmsFLAGS_NOCACHE). Into a matrix-shaper space with
// parametric curves the conversion skips LittleCMS's per-pixel curve
// evaluation (see `Shaper` in the source) and agrees with it within one code.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace zafolvi::platform {

class ColorSpace {
 public:
  enum class Named { sRGB, adobeRGB1998, displayP3, rommRGB, itur2020, linearITUR2020 };

  // The named space; always present. Each name is built once per process.
  static std::shared_ptr<const ColorSpace> named(Named name);
  // A space from ICC profile bytes, or nothing when LittleCMS cannot use them
  // (malformed, oversized, or no transform can be built from them).
  static std::shared_ptr<const ColorSpace> fromICC(std::span<const std::uint8_t> icc);

  // Profiles larger than this are refused before LittleCMS sees them.
  static constexpr std::size_t kMaximumICCSize = 8u << 20;

  bool isRGB() const { return rgb_; }
  // The profile bytes to embed in outputs.
  const std::vector<std::uint8_t>& iccData() const { return icc_; }
  const std::string& description() const { return description_; }

  // Converts `pixels` interleaved linear Rec. 2020 floats (1.0 = white) into
  // this space, 8 or 16 bits a sample, clipping to the range. `out` holds
  // pixels x 3 samples of the given width. Returns false when this space has
  // no RGB transform.
  bool fromWorkingSpace(const float* rgb, std::uint16_t* out, std::size_t pixels) const;
  bool fromWorkingSpace(const float* rgb, std::uint8_t* out, std::size_t pixels) const;
  // The same conversion always through LittleCMS's own per-pixel evaluation:
  // slower; the reference the faster path is held to.
  bool fromWorkingSpaceByLittleCMS(const float* rgb, std::uint16_t* out, std::size_t pixels) const;
  bool fromWorkingSpaceByLittleCMS(const float* rgb, std::uint8_t* out, std::size_t pixels) const;

  ~ColorSpace();
  ColorSpace(const ColorSpace&) = delete;
  ColorSpace& operator=(const ColorSpace&) = delete;

 private:
  struct Shaper;
  ColorSpace() = default;
  void* transformTo(int bits) const;
  const Shaper* shaper() const;

  void* profile_ = nullptr;  // cmsHPROFILE
  std::vector<std::uint8_t> icc_;
  std::string description_;
  bool rgb_ = false;
  mutable std::mutex lock_;  // guards the lazily made transforms
  mutable void* to8_ = nullptr;
  mutable void* to16_ = nullptr;
  mutable std::unique_ptr<Shaper> shaper_;
  mutable bool shaperTried_ = false;
};

}  // namespace zafolvi::platform
