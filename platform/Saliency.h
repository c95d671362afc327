#pragma once
// Subject detection for the denoiser. Two analyses of a small sRGB picture:
// a foreground instance mask (at the picture's size, 0 background ... 1
// foreground) and an attention heat map (any size, larger is more salient).
// No segmentation model ships with this system, so the foreground mask
// answers "none"; the attention map is a small method of our own (colour
// distinctness, focus and a centre prior on at most 96 pixels). Tests may
// replace either analysis with a provider of their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zafolvi::platform {

// An 8-bit sRGB picture, 4 bytes per pixel (the fourth is ignored), row-major.
struct SaliencyImage {
  const std::uint8_t* rgbx = nullptr;
  int width = 0;
  int height = 0;
};

// One float per cell, row-major; values.size() should be width * height.
struct SaliencyMap {
  int width = 0;
  int height = 0;
  std::vector<float> values;
};

using SaliencyProvider = std::function<std::optional<SaliencyMap>(const SaliencyImage&)>;

// Foreground instance mask at the picture's size, or nothing.
std::optional<SaliencyMap> foregroundMask(const SaliencyImage& image);
// Attention heat map of at most 96 cells on its long side, or nothing.
std::optional<SaliencyMap> attentionSaliency(const SaliencyImage& image);

// Replace an analysis (for tests); an empty function restores the built-in one.
void setForegroundProvider(SaliencyProvider provider);
void setAttentionProvider(SaliencyProvider provider);

}  // namespace zafolvi::platform
