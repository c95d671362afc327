#pragma once
// Pieces shared by every pass of the mosaic denoiser (and by the denoise
// network runner): the four colour planes R, G1, G2, B at half the mosaic's
// size (platform::Plane, gapless rows), the strip height of the row loops and
// their edge rule (platform::mirrorIndex).
#include <array>
#include <cstddef>

#include "platform/Plane.h"

namespace zafolvi::ZADenoise {

// The planes R, G1, G2, B of one photo, of one size; as written or as read.
using Piani = std::array<platform::PlaneView, 4>;
using PianiLetti = std::array<platform::ConstPlaneView, 4>;

// Views of four owned planes.
inline Piani viste(std::array<platform::Plane, 4>& piani) {
  return {piani[0], piani[1], piani[2], piani[3]};
}
inline PianiLetti viste(const std::array<platform::Plane, 4>& piani) {
  return {piani[0], piani[1], piani[2], piani[3]};
}
inline PianiLetti lette(const Piani& piani) { return {piani[0], piani[1], piani[2], piani[3]}; }

// Rows per strip of the denoiser's parallel loops (platform::parallelStrips).
inline constexpr std::ptrdiff_t kRigheStriscia = 48;

using platform::mirrorIndex;

}  // namespace zafolvi::ZADenoise
