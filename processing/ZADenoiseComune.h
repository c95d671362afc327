#pragma once
// Pieces shared by every pass of the mosaic denoiser (and by the denoise
// network runner): the owned float plane, the strip-parallel row loop and the
// mirrored index used by the filters at the plane edges.
#include <cstddef>
#include <functional>

namespace zafolvi::ZADenoise {

// One owned, zero-filled buffer of 32-bit floats; planes are row-major with
// the plane width as stride and no padding.
class Piano {
 public:
  explicit Piano(std::ptrdiff_t n);
  ~Piano();
  Piano(Piano&& altro) noexcept;
  Piano& operator=(Piano&& altro) noexcept;
  Piano(const Piano&) = delete;
  Piano& operator=(const Piano&) = delete;

  float* p = nullptr;
  std::ptrdiff_t n = 0;

 private:
  static constexpr std::size_t kGrande = std::size_t{1} << 20;
  void libera();
};

// Rows per strip of the denoiser's parallel loops (platform::parallelStrips).
inline constexpr std::ptrdiff_t kRigheStriscia = 48;

// Mirrors an index into [0, n): -1 -> 1, n -> n - 2, then clamps.
inline std::ptrdiff_t specchio(std::ptrdiff_t i, std::ptrdiff_t n) {
  if (i < 0) i = -i;
  if (i >= n) i = 2 * n - 2 - i;
  if (i < 0) i = 0;
  if (i > n - 1) i = n - 1;
  return i;
}

}  // namespace zafolvi::ZADenoise
