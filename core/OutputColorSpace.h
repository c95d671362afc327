#pragma once
// The colour space that TIFF, JPEG, HEIF and JPEG XL outputs are rendered
// into: one of five built-in spaces or an imported ICC profile, named by an id
// text ("sRGB", ..., or "icc:" + the profile's file name).
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/ColorSpace.h"

namespace zafolvi {

struct OutputColorSpace {
  std::string rawValue = "sRGB";

  static OutputColorSpace sRGB() { return {"sRGB"}; }
  static OutputColorSpace adobeRGB() { return {"adobeRGB"}; }
  static OutputColorSpace displayP3() { return {"displayP3"}; }
  static OutputColorSpace proPhoto() { return {"proPhoto"}; }
  static OutputColorSpace rec2020() { return {"rec2020"}; }
  static std::array<OutputColorSpace, 5> predefiniti();

  // A stored or typed id: "icc:..." as it is, a built-in id in any letter
  // case in its canonical form, anything else nothing.
  static std::optional<OutputColorSpace> salvato(const std::string& testo);

  // For "icc:" ids the profile's file name (empty for "icc:" itself).
  std::optional<std::string> fileImportato() const;
  // Text for menus: a built-in's label; an imported profile's name, or its
  // file name when it does not load.
  std::string label() const;
  // The space to render into: always present, sRGB when nothing better.
  std::shared_ptr<const platform::ColorSpace> cgColorSpace() const;

  bool operator==(const OutputColorSpace&) const = default;
};

}  // namespace zafolvi
