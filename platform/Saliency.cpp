/*
 * Answers two questions about a picture, foreground and attention, each through a replaceable
 * provider slot. A call copies the slot's function under a shared mutex, then runs the copy with
 * the mutex released. With an empty slot the foreground query gives nothing, while attention falls
 * back to a built-in map. That map averages pixels into cells, scores them for colour and detail,
 * weights them towards the centre and smooths the result.
 */
#include "platform/Saliency.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zafolvi::platform {
namespace {

std::mutex providersGuard;
// Built on first use, so a setter may run during static initialisation. The reference is handed
// out unlocked; reading or assigning through it needs providersGuard.
SaliencyProvider& foregroundOverride() {
  static SaliencyProvider provider;
  return provider;
}
SaliencyProvider& attentionOverride() {
  static SaliencyProvider provider;
  return provider;
}

// Returns a copy, so a slow provider holds up no setter, a provider may itself call a setter, and
// a replacement made meanwhile leaves the running call untouched.
SaliencyProvider current(SaliencyProvider& slot) {
  std::lock_guard<std::mutex> lock(providersGuard);
  return slot;
}

// Normalises a map to 0...1 by its largest value (all zero stays zero).
void normalise(std::vector<float>& v) {
  float peak = 0;
  for (float x : v) peak = std::max(peak, x);
  if (peak <= 0) return;
  for (float& x : v) x /= peak;
}

// The built-in attention map. Cells of f x f picture pixels (f chosen so the
// long side has at most 96 cells). A cell is salient when its colour stands
// out from the picture's mean colour, when it holds fine detail (in-focus
// areas against a blurred background), and, as photographers frame, when it
// lies near the centre.
std::optional<SaliencyMap> builtinAttention(const SaliencyImage& image) {
  const int W = image.width, H = image.height;
  if (!image.rgbx || W < 2 || H < 2) return std::nullopt;
  // Rounds up: a long side of 1000 gives f = 1095 / 96 = 11 and 1000 / 11 = 90 cells; the 10
  // pixels left over belong to no cell.
  const int f = std::max(1, (std::max(W, H) + 95) / 96);
  const int sw = std::max(1, W / f), sh = std::max(1, H / f);
  const std::size_t cells = static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh);
  std::vector<float> L(cells), A(cells), B(cells), detail(cells);
  auto pixel = [&](int x, int y, int c) {
    return image.rgbx[(static_cast<std::size_t>(y) * static_cast<std::size_t>(W) +
                       static_cast<std::size_t>(x)) *
                          4 +
                      static_cast<std::size_t>(c)] /
           255.0f;
  };
  auto lum = [&](int x, int y) {
    return (pixel(x, y, 0) + pixel(x, y, 1) + pixel(x, y, 2)) / 3.0f;
  };
  for (int cy = 0; cy < sh; ++cy)
    for (int cx = 0; cx < sw; ++cx) {
      float sl = 0, sa = 0, sb = 0, sd = 0;
      for (int y = cy * f; y < cy * f + f; ++y)
        for (int x = cx * f; x < cx * f + f; ++x) {
          const float r = pixel(x, y, 0), g = pixel(x, y, 1), b = pixel(x, y, 2);
          sl += (r + g + b) / 3.0f;
          // Two colour differences, red against green and yellow against blue; both are 0 for a
          // grey pixel, so greys differ in L alone.
          sa += r - g;
          sb += (r + g) * 0.5f - b;
          const float l = lum(x, y);
          // Steps to the right and lower neighbours, which may lie in the next cell. In the
          // picture's last column or row the clamp compares the pixel with itself and adds 0.
          sd += std::fabs(lum(std::min(x + 1, W - 1), y) - l) +
                std::fabs(lum(x, std::min(y + 1, H - 1)) - l);
        }
      const float n = static_cast<float>(f * f);
      const std::size_t i = static_cast<std::size_t>(cy) * static_cast<std::size_t>(sw) +
                            static_cast<std::size_t>(cx);
      L[i] = sl / n;
      A[i] = sa / n;
      B[i] = sb / n;
      detail[i] = sd / n;
    }
  double ml = 0, ma = 0, mb = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    ml += L[i];
    ma += A[i];
    mb += B[i];
  }
  ml /= static_cast<double>(cells);
  ma /= static_cast<double>(cells);
  mb /= static_cast<double>(cells);
  std::vector<float> distinct(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    const double dl = L[i] - ml, da = A[i] - ma, db = B[i] - mb;
    // Colour counts double inside the root: dl = 0.1, da = 0.1, db = 0 gives sqrt(0.01 + 0.02),
    // about 0.17.
    distinct[i] = static_cast<float>(std::sqrt(dl * dl + 2.0 * (da * da + db * db)));
  }
  // Both maps must share the 0...1 scale before they are mixed, or the equal weights below would
  // mean nothing.
  normalise(distinct);
  normalise(detail);
  std::vector<float> raw(cells);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      const float dx = (x + 0.5f) / static_cast<float>(sw) - 0.5f;
      const float dy = (y + 0.5f) / static_cast<float>(sh) - 0.5f;
      // A Gaussian in fractions of each side, so it stretches with the picture's shape: near 1 in
      // the middle, about 0.25 at the middle of an edge and 0.06 in a corner.
      const float centre = std::exp(-(dx * dx + dy * dy) / (2.0f * 0.3f * 0.3f));
      const std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(x);
      raw[i] = (0.5f * distinct[i] + 0.5f * detail[i]) * centre;
    }
  // A 3 x 3 mean joins neighbouring cells into regions.
  SaliencyMap map{sw, sh, std::vector<float>(cells)};
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      float s = 0;
      int n = 0;
      for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, sh - 1); ++yy)
        for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, sw - 1); ++xx) {
          s += raw[static_cast<std::size_t>(yy) * static_cast<std::size_t>(sw) +
                   static_cast<std::size_t>(xx)];
          ++n;
        }
      // Divides by the cells really summed (4 in a corner of a larger map, 9 inside), so borders
      // are not darkened. Nothing rescales afterwards, so the peak is usually below 1.
      map.values[static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) +
                 static_cast<std::size_t>(x)] = s / static_cast<float>(n);
    }
  return map;
}

}  // namespace

std::optional<SaliencyMap> foregroundMask(const SaliencyImage& image) {
  if (auto provider = current(foregroundOverride())) return provider(image);
  return std::nullopt;
}

std::optional<SaliencyMap> attentionSaliency(const SaliencyImage& image) {
  // A provider's empty answer is final; the built-in map stands in only when no provider is set.
  if (auto provider = current(attentionOverride())) return provider(image);
  return builtinAttention(image);
}

void setForegroundProvider(SaliencyProvider provider) {
  std::lock_guard<std::mutex> lock(providersGuard);
  foregroundOverride() = std::move(provider);
}

void setAttentionProvider(SaliencyProvider provider) {
  std::lock_guard<std::mutex> lock(providersGuard);
  attentionOverride() = std::move(provider);
}

}  // namespace zafolvi::platform
