/*
 * Reads integers, floats and text from a byte span in either byte order, throwing Truncated
 * instead of passing its end. The fixed-size reads all go through take(), which relies on at() for
 * the bounds check and moves the cursor only once that has succeeded.
 */
#include "platform/ByteReader.h"

#include <cstring>

namespace zafolvi::platform {

std::optional<std::uint64_t> checkedMultiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
  return r;
}

std::optional<std::uint64_t> checkedAdd(std::uint64_t a, std::uint64_t b) {
  std::uint64_t r;
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}

void ByteReader::seek(std::uint64_t offset) {
  // An offset equal to the size is accepted: the cursor then stands at the end with nothing
  // remaining.
  if (offset > bytes_.size()) throw Truncated();
  pos_ = static_cast<std::size_t>(offset);
}

void ByteReader::skip(std::uint64_t count) {
  if (count > remaining()) throw Truncated();
  pos_ += static_cast<std::size_t>(count);
}

std::span<const std::uint8_t> ByteReader::take(std::uint64_t count) {
  auto s = at(pos_, count);
  pos_ += s.size();
  return s;
}

std::span<const std::uint8_t> ByteReader::at(std::uint64_t offset, std::uint64_t count) const {
  // Subtracting after the first test cannot wrap, whereas offset + count could overflow and pass.
  if (offset > bytes_.size() || count > bytes_.size() - offset) throw Truncated();
  return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

std::uint8_t ByteReader::u8() { return take(1)[0]; }

std::uint16_t ByteReader::u16() {
  auto s = take(2);
  return endian_ == Endian::little ? static_cast<std::uint16_t>(s[0] | (s[1] << 8))
                                   : static_cast<std::uint16_t>((s[0] << 8) | s[1]);
}

std::uint32_t ByteReader::u32() {
  auto s = take(4);
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    // Bytes 78 56 34 12 in little order give 0x12345678; big order takes them from the last one
    // back.
    const std::uint32_t b = s[endian_ == Endian::little ? i : 3 - i];
    v |= b << (8 * i);
  }
  return v;
}

std::uint64_t ByteReader::u64() {
  // The two reads run in this order, so a is the half stored first.
  const std::uint64_t a = u32(), b = u32();
  return endian_ == Endian::little ? (a | (b << 32)) : ((a << 32) | b);
}

float ByteReader::f32() {
  const std::uint32_t bits = u32();
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

double ByteReader::f64() {
  const std::uint64_t bits = u64();
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

std::string ByteReader::text(std::uint64_t count) {
  auto s = take(count);
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

}  // namespace zafolvi::platform
