/*
 * Measures each channel's black and white from histograms counted in parallel, builds the table
 * that stretches and curves its samples, and writes the opcodes that undo both. The table and the
 * opcodes must be given the same levels, or a reader would restore different linear values.
 */
#include "encoders/Proxy.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/Parallel.h"

namespace zafolvi::Proxy {

namespace {

using Istogramma = std::array<std::uint64_t, 65536>;

// Counting runs in fixed strips of pixels with one histogram each, merged
// in strip order: the counts never depend on the number of threads.
constexpr std::ptrdiff_t kStrisciaPixel = 1 << 20;

// Walks white down, then black up, until more than margine pixels lie at or beyond each level.
// White stops at 255 at the lowest, which leaves black room to stay 255 steps below.
Livelli livelli(const Istogramma& n, std::uint64_t margine) {
  int t = 65535;
  std::uint64_t s = n[65535];
  while (t >= 256 && s <= margine) {
    s += n[t - 1];
    --t;
  }
  int k = 0;
  s = n[0];
  while (s <= margine) {
    // Keeps nero below bianco even on a flat image: with every pixel at 1000, white stops at 1000
    // and black at 745.
    if (k == t - 255) break;
    s += n[k + 1];
    ++k;
  }
  return {k / 65535.0, t / 65535.0};
}

void appendi32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Shifting the bit pattern puts the most significant byte first whatever the machine's byte order.
void appendi64(std::vector<std::uint8_t>& out, double d) {
  const auto v = std::bit_cast<std::uint64_t>(d);
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::array<Livelli, 3> neroBianco(std::span<const std::uint16_t> rgb) {
  const auto pixel = static_cast<std::ptrdiff_t>(rgb.size() / 3);
  // 12,000,000 pixels give a margin of 120. Below 50,000 it rounds to 0, so a single pixel is
  // enough to stop the search.
  const auto margine =
      static_cast<std::uint64_t>(std::llround(static_cast<double>(pixel) * 0.00001));

  std::array<Istogramma, 3> totale{};
  std::mutex blocco;
  platform::parallelStrips(pixel, kStrisciaPixel, [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
    // 32-bit counters are enough for a strip of 1 << 20 pixels; the merged totals use 64 bits.
    std::vector<std::array<std::uint32_t, 65536>> parziale(3);
    for (auto& h : parziale) h.fill(0);
    for (std::ptrdiff_t p = begin; p < end; ++p) {
      const std::uint16_t* s = rgb.data() + p * 3;
      ++parziale[0][s[0]];
      ++parziale[1][s[1]];
      ++parziale[2][s[2]];
    }
    // Integer sums commute, so merging in any order gives the same counts.
    std::lock_guard<std::mutex> lock(blocco);
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 65536; ++i) totale[c][i] += parziale[c][i];
  });
  return {livelli(totale[0], margine), livelli(totale[1], margine), livelli(totale[2], margine)};
}

std::vector<std::uint16_t> tabella(double nero, double bianco) {
  assert(nero < bianco);
  // Cardano's real root of 15 u^3 + u - 16 v = 0, the inverse of f.
  constexpr double C = 0.0033126932999996885;  // sqrt(1 / 91125)
  std::vector<std::uint16_t> t(65536);
  const double scala = 1.0 / (bianco - nero);
  for (int i = 0; i < 65536; ++i) {
    // Samples outside the two levels are clipped to 0 or 1, so the opcodes cannot bring them back.
    const double v = std::clamp(scala * (i / 65535.0 - nero), 0.0, 1.0);
    // q is at least C, so the division by w below is never by zero. At v = 0 the two terms of u
    // cancel to 0, v = 0.1484375 gives 0.5, and v = 1 gives 1.
    const double q = v * 8.0 / 15.0 + std::sqrt(25920.0 * v * v + 1.0) * C;
    const double w = std::pow(q, 1.0 / 3.0);
    const double u = w - 1.0 / (45.0 * w);
    // The clamp absorbs rounding error at the ends before the cast to 16 bits.
    t[i] = static_cast<std::uint16_t>(std::clamp(std::round(u * 65535.0), 0.0, 65535.0));
  }
  return t;
}

std::vector<std::uint8_t> opcodeList2(std::span<const Livelli> livelli, std::int64_t width,
                                      std::int64_t height) {
  assert(width >= 0 && width <= std::numeric_limits<std::int32_t>::max());
  assert(height >= 0 && height <= std::numeric_limits<std::int32_t>::max());
  constexpr std::uint32_t kMapPolynomial = 8;
  // Nine 32-bit fields and four doubles, 36 + 32 bytes. The 16 bytes of opcode header are not
  // included, so three channels take 4 + 3 x 84 = 256 bytes. Changing the fields or the degree
  // means changing this size.
  constexpr std::uint32_t kByteParametri = 68;
  std::vector<std::uint8_t> out;
  out.reserve(4 + livelli.size() * (16 + kByteParametri));
  appendi32(out, static_cast<std::uint32_t>(livelli.size()));
  for (std::size_t i = 0; i < livelli.size(); ++i) {
    const Livelli& l = livelli[i];
    appendi32(out, kMapPolynomial);
    out.insert(out.end(), {1, 3, 0, 0});  // DNG version that defines the opcode
    appendi32(out, 0);                    // flags: not optional
    appendi32(out, kByteParametri);
    appendi32(out, 0);  // Top
    appendi32(out, 0);  // Left
    appendi32(out, static_cast<std::uint32_t>(height));
    appendi32(out, static_cast<std::uint32_t>(width));
    appendi32(out, static_cast<std::uint32_t>(i));  // Plane
    appendi32(out, 1);                              // Planes
    appendi32(out, 1);                              // RowPitch
    appendi32(out, 1);                              // ColPitch
    appendi32(out, 3);                              // Degree
    // Coefficients follow in rising powers of u. Levels 0.1 and 0.9 give 0.1, 0.05, 0 and 0.75,
    // which add up to 0.9 at u = 1.
    const double ampiezza = l.bianco - l.nero;
    appendi64(out, l.nero);
    appendi64(out, ampiezza * 0.0625);
    appendi64(out, 0.0);
    appendi64(out, ampiezza * 15.0 * 0.0625);
  }
  return out;
}

}  // namespace zafolvi::Proxy
