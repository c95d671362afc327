#pragma once
// The one checked cursor over bytes from outside (directories read back, ICC
// profiles, EXIF blocks, weight files, LibRaw buffers). Every read checks its
// bounds; offsets and size products are checked for overflow. Running off the
// end throws Truncated, which the parser turns into its own error at its edge.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace zafolvi::platform {

struct Truncated : std::runtime_error {
  Truncated() : std::runtime_error("truncated") {}
};

enum class Endian { little, big };

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, Endian endian = Endian::little)
      : bytes_(bytes), endian_(endian) {}

  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  void setEndian(Endian e) { endian_ = e; }

  void seek(std::uint64_t offset);
  void skip(std::uint64_t count);

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::uint64_t u64();
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32();
  double f64();

  // `count` bytes from the cursor, then advances.
  std::span<const std::uint8_t> take(std::uint64_t count);
  // `count` bytes at an absolute offset, cursor untouched.
  std::span<const std::uint8_t> at(std::uint64_t offset, std::uint64_t count) const;
  std::string text(std::uint64_t count);

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  Endian endian_;
};

// a * b, or nothing when it overflows 64 bits.
std::optional<std::uint64_t> checkedMultiply(std::uint64_t a, std::uint64_t b);
std::optional<std::uint64_t> checkedAdd(std::uint64_t a, std::uint64_t b);

}  // namespace zafolvi::platform
