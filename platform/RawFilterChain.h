#pragma once
// The developer's chain after LibRaw: from the working-space planes to the
// rendered image. The order is fixed (noise, colour noise, moiré, resampling,
// detail, sharpening, tone curve, gamut mapping, orientation, output space);
// a step whose amount is 0 is left out.
#include <optional>

#include "platform/ColorSpace.h"
#include "platform/RawFilterSteps.h"
#include "platform/RgbImage.h"

namespace zafolvi::platform::rawsteps {

struct Chain {
  // Amounts already clamped to their ranges; 0 leaves a step out.
  float luminanceNoise = 0, colorNoise = 0, moire = 0, detail = 0, sharpness = 0, boost = 0;
  bool gamutMapping = false;
  double scale = 1;  // (0, 1]
  int flip = 0;      // LibRaw's numbering: 4 transposes, 2 mirrors rows, 1 columns
};

// Nothing when `space` has no transform for `bits` (8 or 16).
std::optional<RgbImage> develop(Planes image, const Chain& chain, const ColorSpace& space,
                                int bits);

}  // namespace zafolvi::platform::rawsteps
