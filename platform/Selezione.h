#pragma once
// Selection by rank over unsigned keys, on all threads: the keys that
// std::nth_element would put at the given ranks. Histograms of the leading
// bits, made chunk by chunk, say which bin holds each rank; only the keys of
// those few bins are gathered and ordered (a crowded bin by its next bits in
// turn), so no thread walks the whole list alone.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zafolvi::platform {

// An unsigned image of a float that keeps the order of <, -0 and +0 being one
// key. A NaN falls above +inf or below -inf by its sign.
inline std::uint32_t chiaveOrdinata(float v) {
  if (v == 0) v = 0.0f;
  const auto b = std::bit_cast<std::uint32_t>(v);
  return (b & 0x80000000u) != 0 ? ~b : b | 0x80000000u;
}

// The float of a key made by chiaveOrdinata: the same bits, but +0 for -0.
inline float valoreDellaChiave(std::uint32_t chiave) {
  return std::bit_cast<float>((chiave & 0x80000000u) != 0 ? chiave & 0x7fffffffu : ~chiave);
}

// The key of each rank of `ranghi` (each below chiavi.size()) in ascending
// order of the keys, in the order of `ranghi`.
std::vector<std::uint32_t> chiaviAiRanghi(std::span<const std::uint32_t> chiavi,
                                          std::span<const std::size_t> ranghi);
std::vector<std::uint64_t> chiaviAiRanghi(std::span<const std::uint64_t> chiavi,
                                          std::span<const std::size_t> ranghi);

// The upper median (the element of rank size / 2) of floats given by their
// keys; there must be at least one.
float medianaAlta(std::span<const std::uint32_t> chiavi);

}  // namespace zafolvi::platform
