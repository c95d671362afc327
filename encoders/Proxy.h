#pragma once
// Lossy linear DNGs store curved samples, not linear ones: each channel is
// stretched between its own black and white levels and bent by the cube-like
// curve f(u) = (u + 15 u^3) / 16, which gives the shadows about 16 times more
// code values. An OpcodeList2 of three MapPolynomial opcodes tells any DNG
// reader how to undo curve and stretch: linear = nero + (bianco - nero) f(u).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zafolvi::Proxy {

// One channel's levels, in normalised units (16-bit level / 65535), nero < bianco.
struct Livelli {
  double nero = 0;
  double bianco = 1;
  bool operator==(const Livelli&) const = default;
};

// Levels of the three channels of interleaved 16-bit RGB samples: per channel
// the lowest and highest levels with more than 1/100000 of the pixels beyond
// them, at least 255 steps apart.
std::array<Livelli, 3> neroBianco(std::span<const std::uint16_t> rgb);

// The 65,536-entry curve table of one channel, indexed by the linear sample.
// Precondition: nero < bianco.
std::vector<std::uint16_t> tabella(double nero, double bianco);

// The OpcodeList2 tag value (big-endian, as DNG defines opcode lists) that
// maps the curved samples of a width x height image back to linear ones.
// Precondition: width and height fit in 32-bit signed integers.
std::vector<std::uint8_t> opcodeList2(std::span<const Livelli> livelli, std::int64_t width,
                                      std::int64_t height);

// Dither of the 8-bit tiles, 0...65535: a fixed hash of column, row and
// channel, so a pixel gets the same dither in every file.
constexpr std::uint32_t rumore(std::uint32_t x, std::uint32_t y, std::uint32_t c) {
  std::uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ (c * 83492791u);
  h ^= h >> 13;
  h *= 1540483477u;
  h ^= h >> 15;
  return h & 65535u;
}

}  // namespace zafolvi::Proxy
