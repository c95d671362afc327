/*
 * Runs the enabled steps over float planes, then turns the result into an oriented integer image.
 * Steps that read neighbours alternate between two sets of planes, and the newest result is back
 * in `image` after each one. Resampling replaces the planes with smaller ones, so detail and
 * sharpening work at output resolution. The final pass gathers each output row through the flip,
 * applies tone and gamut in float, and converts it last.
 */
#include "platform/RawFilterChain.h"

#include <atomic>
#include <utility>
#include <vector>

#include "platform/CampioniAzzerati.h"
#include "platform/Parallel.h"
#include "platform/RawFilterMemory.h"

namespace zafolvi::platform::rawsteps {

namespace {

// Rotates and mirrors into the output frame, applies the per-pixel end of the
// chain and converts into the output space, row by row.
std::optional<RgbImage> finish(const Planes& image, const Chain& chain, const ColorSpace& space,
                               int bits) {
  const int flip = chain.flip;
  const bool swap = flip & 4;
  RgbImage out;
  out.bits = bits;
  out.width = swap ? image.height : image.width;
  out.height = swap ? image.width : image.height;
  // Zeroed on every core: a vector's own zero fill would take the image's
  // fresh pages one by one on this thread.
  if (bits == 8)
    out.data8 = byteAzzerati(out.samples());
  else
    out.data16 = campioniAzzerati(out.samples());
  // Atomic because strips on several threads may clear it; a failed row does not stop the others,
  // but the whole image is then dropped.
  std::atomic<bool> ok = true;
  parallelStrips(out.height, 16, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    std::vector<float> row(static_cast<std::size_t>(out.width) * 3);
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      for (int x = 0; x < out.width; ++x) {
        // Mirroring is applied in source coordinates, after the transpose. With flip 6 on a source
        // 6 wide and 4 high, output pixel (0, 0) reads row 3, column 0: a clockwise quarter turn.
        std::ptrdiff_t sr = swap ? x : y, sc = swap ? y : x;
        if (flip & 2) sr = image.height - 1 - sr;
        if (flip & 1) sc = image.width - 1 - sc;
        const std::size_t i = static_cast<std::size_t>(sr) * image.width + sc;
        row[3 * x] = image.r[i];
        row[3 * x + 1] = image.g[i];
        row[3 * x + 2] = image.b[i];
      }
      toneAndGamut(row.data(), static_cast<std::size_t>(out.width), chain.boost,
                   chain.gamutMapping);
      const std::size_t o = static_cast<std::size_t>(y) * out.width * 3;
      const bool done = bits == 8
                            ? space.fromWorkingSpace(row.data(), out.data8.data() + o, out.width)
                            : space.fromWorkingSpace(row.data(), out.data16.data() + o, out.width);
      if (!done) ok = false;
    }
  });
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<RgbImage> develop(Planes image, const Chain& chain, const ColorSpace& space,
                                int bits) {
  Planes spare;
  // Each neighbourhood step reads one set of planes and writes the other.
  auto step = [&](auto&& run) {
    // Allocates for the first step that runs and again once resampling has changed the size;
    // otherwise the swapped-out planes are reused.
    if (spare.width != image.width || spare.height != image.height)
      spare.resize(image.width, image.height);
    run(image, spare);
    std::swap(image, spare);
  };
  if (const float a = chain.luminanceNoise; a > 0) {
    // Measured before the step, on the planes it is about to read.
    const float noise = noiseLevel(image);
    step([&](const Planes& in, Planes& out) { reduceLuminanceNoise(in, out, a, noise); });
  }
  if (const float a = chain.colorNoise; a > 0)
    step([&](const Planes& in, Planes& out) { reduceColorNoise(in, out, a); });
  if (const float a = chain.moire; a > 0)
    step([&](const Planes& in, Planes& out) { reduceMoire(in, out, a); });
  if (chain.scale < 1.0) {
    // Dropped before resampling allocates its result, so the old second set does not add to the
    // memory peak.
    spare.clear();
    image = resample(image, chain.scale);
  }
  if (const float a = chain.detail; a > 0)
    step([&](const Planes& in, Planes& out) { enhanceDetail(in, out, a); });
  if (const float a = chain.sharpness; a > 0)
    step([&](const Planes& in, Planes& out) { sharpen(in, out, a); });
  spare.clear();
  return finish(image, chain, space, bits);
}

}  // namespace zafolvi::platform::rawsteps
