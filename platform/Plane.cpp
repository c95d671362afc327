#include "platform/Plane.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "platform/RiservaMappe.h"

namespace zafolvi::platform {

namespace {

// From this size on a plane is a mapping of its own rather than heap memory:
// its zero pages come lazily, and when it dies they go back to the system or,
// during a conversion, to the next plane (platform/RiservaMappe.h).
constexpr std::size_t kMapped = std::size_t{1} << 20;

std::size_t bytesOf(std::ptrdiff_t samples) {
  return static_cast<std::size_t>(samples) * sizeof(float);
}

}  // namespace

Plane::Plane(std::ptrdiff_t width, std::ptrdiff_t height) : width_(width), height_(height) {
  assert(width >= 0 && height >= 0);
  if (width == 0 || height == 0) {
    width_ = height_ = 0;
    return;
  }
  if (width > std::numeric_limits<std::ptrdiff_t>::max() / height ||
      static_cast<std::uint64_t>(width * height) >
          std::numeric_limits<std::size_t>::max() / sizeof(float))
    throw std::bad_alloc();
  const std::size_t bytes = bytesOf(width * height);
  if (bytes >= kMapped) {
    data_ = static_cast<float*>(prendiMappa(bytes));
    return;
  }
  data_ = static_cast<float*>(std::calloc(static_cast<std::size_t>(width * height), sizeof(float)));
  if (!data_) throw std::bad_alloc();
}

void Plane::reset() {
  if (data_) {
    const std::size_t bytes = bytesOf(size());
    if (bytes >= kMapped)
      rendiMappa(data_, bytes);
    else
      std::free(data_);
  }
  data_ = nullptr;
  width_ = height_ = 0;
}

Plane::~Plane() { reset(); }

Plane::Plane(Plane&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Plane& Plane::operator=(Plane&& other) noexcept {
  if (this != &other) {
    reset();
    data_ = std::exchange(other.data_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

}  // namespace zafolvi::platform
