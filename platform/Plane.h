#pragma once
// The one image plane of the engine: 32-bit float samples, row-major. `Plane`
// owns its samples; a plane passes between steps as a `PlaneView` (may write)
// or a `ConstPlaneView` (only reads): a pointer, width, height and row stride,
// owning nothing, so a band of rows or a plane inside a padded one is a view
// too, and copying a view never copies samples.
#include <cassert>
#include <cstddef>
#include <type_traits>

namespace zafolvi::platform {

template <typename T>
class BasicPlaneView {
 public:
  BasicPlaneView() = default;
  BasicPlaneView(T* data, std::ptrdiff_t width, std::ptrdiff_t height, std::ptrdiff_t stride)
      : data_(data), width_(width), height_(height), stride_(stride) {
    assert(width >= 0 && height >= 0 && stride >= width);
  }
  // A plane whose rows follow each other without a gap.
  BasicPlaneView(T* data, std::ptrdiff_t width, std::ptrdiff_t height)
      : BasicPlaneView(data, width, height, width) {}
  // A view that writes is also one that reads.
  template <typename U>
  requires std::is_same_v<T, const U> BasicPlaneView(
      const BasicPlaneView<U>& other)  // NOLINT(google-explicit-constructor)
      : BasicPlaneView(other.data(), other.width(), other.height(), other.stride()) {}

  T* data() const { return data_; }
  std::ptrdiff_t width() const { return width_; }
  std::ptrdiff_t height() const { return height_; }
  std::ptrdiff_t stride() const { return stride_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Samples of a gapless view, which may then be swept as one run of them.
  std::ptrdiff_t size() const {
    assert(stride_ == width_);
    return width_ * height_;
  }

  T* row(std::ptrdiff_t y) const {
    assert(y >= 0 && y < height_);
    return data_ + y * stride_;
  }
  T& operator()(std::ptrdiff_t x, std::ptrdiff_t y) const { return row(y)[x]; }

  // Rows [first, first + count), as a view of their own.
  BasicPlaneView rows(std::ptrdiff_t first, std::ptrdiff_t count) const {
    assert(first >= 0 && count >= 0 && first + count <= height_);
    return {data_ + first * stride_, width_, count, stride_};
  }

 private:
  T* data_ = nullptr;
  std::ptrdiff_t width_ = 0, height_ = 0, stride_ = 0;
};

using PlaneView = BasicPlaneView<float>;
using ConstPlaneView = BasicPlaneView<const float>;

// The edge rule of the filters that mirror: an index mirrored into [0, n)
// without repeating the edge sample (-1 -> 1, n -> n - 2), then clamped where
// the plane is too small for the mirror to land inside.
inline std::ptrdiff_t mirrorIndex(std::ptrdiff_t i, std::ptrdiff_t n) {
  if (i < 0) i = -i;
  if (i >= n) i = 2 * n - 2 - i;
  if (i < 0) i = 0;
  if (i > n - 1) i = n - 1;
  return i;
}

// An owned, zero-filled plane whose rows follow each other without a gap.
// Large planes are mappings of their own, in 2 MiB pages where the kernel
// offers them: fresh ones are touched first by the parallel pass that writes
// them, which spreads the page faults over the threads; during a conversion
// they are mostly the kept pages of planes that died, zeroed again by a
// parallel loop.
class Plane {
 public:
  Plane() = default;
  Plane(std::ptrdiff_t width, std::ptrdiff_t height);  // throws std::bad_alloc
  ~Plane();
  Plane(Plane&& other) noexcept;
  Plane& operator=(Plane&& other) noexcept;
  Plane(const Plane&) = delete;
  Plane& operator=(const Plane&) = delete;

  float* data() { return data_; }
  const float* data() const { return data_; }
  std::ptrdiff_t width() const { return width_; }
  std::ptrdiff_t height() const { return height_; }
  std::ptrdiff_t stride() const { return width_; }
  std::ptrdiff_t size() const { return width_ * height_; }
  bool empty() const { return data_ == nullptr; }

  float* row(std::ptrdiff_t y) { return view().row(y); }
  const float* row(std::ptrdiff_t y) const { return view().row(y); }
  float& operator[](std::ptrdiff_t i) { return data_[i]; }
  const float& operator[](std::ptrdiff_t i) const { return data_[i]; }

  PlaneView view() { return {data_, width_, height_}; }
  ConstPlaneView view() const { return {data_, width_, height_}; }
  operator PlaneView() { return view(); }             // NOLINT(google-explicit-constructor)
  operator ConstPlaneView() const { return view(); }  // NOLINT(google-explicit-constructor)

  // Gives the samples back; the plane is then empty (0 x 0).
  void reset();

 private:
  float* data_ = nullptr;
  std::ptrdiff_t width_ = 0, height_ = 0;
};

}  // namespace zafolvi::platform
