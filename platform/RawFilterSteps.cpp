#include "platform/RawFilterSteps.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Parallel.h"

namespace zafolvi::platform::rawsteps {

namespace {

constexpr std::ptrdiff_t kStrip = 32;  // rows per parallel chunk

std::vector<float> gaussianKernel(float sigma) {
  const int radius = std::max(1, static_cast<int>(std::ceil(3.0f * sigma)));
  std::vector<float> k(static_cast<std::size_t>(2 * radius + 1));
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const float v = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
    k[static_cast<std::size_t>(i + radius)] = v;
    sum += v;
  }
  for (auto& v : k) v /= sum;
  return k;
}

std::vector<float> rootLuminance(const Planes& im) {
  std::vector<float> s(im.size());
  parallelStrips(static_cast<std::ptrdiff_t>(im.size()), 1 << 16,
                 [&](std::ptrdiff_t a, std::ptrdiff_t e) {
                   for (std::ptrdiff_t i = a; i < e; ++i) {
                     const float y = kYr * im.r[i] + kYg * im.g[i] + kYb * im.b[i];
                     s[i] = std::sqrt(std::max(y, 0.0f));
                   }
                 });
  return s;
}

// Adds the change of luminance from s to sNew to all three channels, which
// leaves the chroma differences as they were.
void applyRootLuminance(Planes& im, const std::vector<float>& s, const std::vector<float>& sNew) {
  parallelStrips(static_cast<std::ptrdiff_t>(im.size()), 1 << 16,
                 [&](std::ptrdiff_t a, std::ptrdiff_t e) {
                   for (std::ptrdiff_t i = a; i < e; ++i) {
                     const float n = std::max(sNew[i], 0.0f);
                     const float dy = n * n - s[i] * s[i];
                     im.r[i] += dy;
                     im.g[i] += dy;
                     im.b[i] += dy;
                   }
                 });
}

struct Chroma {
  std::vector<float> y, cr, cb;
};

Chroma chroma(const Planes& im) {
  Chroma c{std::vector<float>(im.size()), std::vector<float>(im.size()),
           std::vector<float>(im.size())};
  for (std::size_t i = 0; i < im.size(); ++i) {
    const float y = kYr * im.r[i] + kYg * im.g[i] + kYb * im.b[i];
    c.y[i] = y;
    c.cr[i] = im.r[i] - y;
    c.cb[i] = im.b[i] - y;
  }
  return c;
}

void fromChroma(Planes& im, const Chroma& c) {
  for (std::size_t i = 0; i < im.size(); ++i) {
    const float r = c.y[i] + c.cr[i];
    const float b = c.y[i] + c.cb[i];
    im.r[i] = r;
    im.b[i] = b;
    im.g[i] = (c.y[i] - kYr * r - kYb * b) / kYg;
  }
}

// s + gain x (s - blur(s)): unsharp masking on root luminance.
void unsharp(Planes& im, float gain, float sigma) {
  const auto s = rootLuminance(im);
  const auto soft = blur(s, im.width, im.height, sigma);
  std::vector<float> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = s[i] + gain * (s[i] - soft[i]);
  applyRootLuminance(im, s, out);
}

}  // namespace

void Planes::resize(int w, int h) {
  width = w;
  height = h;
  r.assign(size(), 0.0f);
  g.assign(size(), 0.0f);
  b.assign(size(), 0.0f);
}

std::vector<float> blur(const std::vector<float>& plane, int width, int height, float sigma) {
  assert(plane.size() == static_cast<std::size_t>(width) * height);
  const auto k = gaussianKernel(sigma);
  const int radius = static_cast<int>(k.size() / 2);
  std::vector<float> tmp(plane.size()), out(plane.size());
  parallelStrips(height, kStrip, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      const float* row = plane.data() + y * width;
      float* dst = tmp.data() + y * width;
      for (int x = 0; x < width; ++x) {
        float acc = 0;
        for (int i = -radius; i <= radius; ++i) {
          const int xx = std::clamp(x + i, 0, width - 1);
          acc += k[static_cast<std::size_t>(i + radius)] * row[xx];
        }
        dst[x] = acc;
      }
    }
  });
  parallelStrips(height, kStrip, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      float* dst = out.data() + y * width;
      std::fill(dst, dst + width, 0.0f);
      for (int i = -radius; i <= radius; ++i) {
        const auto yy = std::clamp<std::ptrdiff_t>(y + i, 0, height - 1);
        const float w = k[static_cast<std::size_t>(i + radius)];
        const float* src = tmp.data() + yy * width;
        for (int x = 0; x < width; ++x) dst[x] += w * src[x];
      }
    }
  });
  return out;
}

float noiseLevel(const Planes& im) {
  const auto s = rootLuminance(im);
  const auto soft = blur(s, im.width, im.height, 1.0f);
  std::vector<float> d;
  d.reserve(s.size() / 16 + 1);
  for (int y = 0; y < im.height; y += 4)
    for (int x = 0; x < im.width; x += 4) {
      const std::size_t i = static_cast<std::size_t>(y) * im.width + x;
      d.push_back(std::fabs(s[i] - soft[i]));
    }
  if (d.empty()) return 1e-4f;
  auto mid = d.begin() + static_cast<std::ptrdiff_t>(d.size() / 2);
  std::nth_element(d.begin(), mid, d.end());
  return std::max(1.4826f * *mid, 1e-4f);
}

void reduceLuminanceNoise(Planes& im, float amount, float noise) {
  if (amount <= 0) return;
  const auto s = rootLuminance(im);
  const auto soft = blur(s, im.width, im.height, 1.5f);
  // Coring: small differences from the local mean are noise and shrink;
  // large ones are edges and stay.
  const float t = 3.0f * noise;
  std::vector<float> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float d = s[i] - soft[i];
    out[i] = soft[i] + d * (1.0f - amount * std::exp(-0.5f * d * d / (t * t)));
  }
  applyRootLuminance(im, s, out);
}

void reduceColorNoise(Planes& im, float amount) {
  if (amount <= 0) return;
  auto c = chroma(im);
  const auto cr = blur(c.cr, im.width, im.height, 2.5f);
  const auto cb = blur(c.cb, im.width, im.height, 2.5f);
  for (std::size_t i = 0; i < c.y.size(); ++i) {
    c.cr[i] += amount * (cr[i] - c.cr[i]);
    c.cb[i] += amount * (cb[i] - c.cb[i]);
  }
  fromChroma(im, c);
}

void reduceMoire(Planes& im, float amount) {
  if (amount <= 0) return;
  // False colour of the demosaic sits where the luminance has fine texture:
  // the chroma is smoothed there, in proportion to that texture's energy.
  const auto s = rootLuminance(im);
  const auto soft = blur(s, im.width, im.height, 1.0f);
  std::vector<float> texture(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) texture[i] = std::fabs(s[i] - soft[i]);
  texture = blur(texture, im.width, im.height, 1.0f);
  auto c = chroma(im);
  const auto cr = blur(c.cr, im.width, im.height, 1.2f);
  const auto cb = blur(c.cb, im.width, im.height, 1.2f);
  for (std::size_t i = 0; i < c.y.size(); ++i) {
    const float w = amount * texture[i] / (texture[i] + 0.01f);
    c.cr[i] += w * (cr[i] - c.cr[i]);
    c.cb[i] += w * (cb[i] - c.cb[i]);
  }
  fromChroma(im, c);
}

void enhanceDetail(Planes& im, float amount) {
  if (amount <= 0) return;
  unsharp(im, 0.35f * amount, 0.7f);
}

void sharpen(Planes& im, float amount) {
  if (amount <= 0) return;
  unsharp(im, 1.2f * amount, 1.6f);
}

void applyBoost(Planes& im, float amount) {
  if (amount <= 0) return;
  // x (1 + a) / (x + a): 0 and 1 stay, mid-tones rise (18 % grey by about
  // half a stop), highlights above white roll off.
  constexpr float a = 2.0f;
  auto curve = [amount](float& x) {
    if (x <= 0) return;
    x += amount * (x * (1.0f + a) / (x + a) - x);
  };
  for (std::size_t i = 0; i < im.size(); ++i) {
    curve(im.r[i]);
    curve(im.g[i]);
    curve(im.b[i]);
  }
}

void mapGamut(Planes& im) {
  // A colour with a negative component lies outside the working gamut; it is
  // moved toward the grey of its own luminance until it fits, rather than
  // clipped channel by channel, so its hue and luminance stay.
  for (std::size_t i = 0; i < im.size(); ++i) {
    float& r = im.r[i];
    float& g = im.g[i];
    float& b = im.b[i];
    const float low = std::min({r, g, b});
    if (low >= 0) continue;
    const float y = kYr * r + kYg * g + kYb * b;
    if (y <= 0) {
      r = g = b = 0;
      continue;
    }
    const float t = y / (y - low);
    r = y + t * (r - y);
    g = y + t * (g - y);
    b = y + t * (b - y);
  }
}

namespace {

struct Tap {
  int first = 0;
  std::vector<float> weights;
};

// For each output index, the source indices it covers and their shares:
// output i covers [i / scale, (i + 1) / scale) of the source.
std::vector<Tap> boxTaps(int source, int target, double scale) {
  std::vector<Tap> taps(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    const double a = i / scale;
    const double e = std::min<double>(source, (i + 1) / scale);
    Tap& t = taps[static_cast<std::size_t>(i)];
    t.first = static_cast<int>(std::floor(a));
    const int last = std::min(source - 1, static_cast<int>(std::ceil(e)) - 1);
    double total = 0;
    for (int j = t.first; j <= last; ++j) {
      const double w = std::min<double>(j + 1, e) - std::max<double>(j, a);
      t.weights.push_back(static_cast<float>(std::max(w, 0.0)));
      total += std::max(w, 0.0);
    }
    if (total > 0)
      for (auto& w : t.weights) w = static_cast<float>(w / total);
  }
  return taps;
}

}  // namespace

Planes resample(const Planes& im, double scale) {
  const int w = static_cast<int>(std::floor(im.width * scale));
  const int h = static_cast<int>(std::floor(im.height * scale));
  Planes out;
  if (w < 1 || h < 1) return out;
  const auto tx = boxTaps(im.width, w, scale);
  const auto ty = boxTaps(im.height, h, scale);
  out.resize(w, h);
  auto one = [&](const std::vector<float>& src, std::vector<float>& dst) {
    std::vector<float> tmp(static_cast<std::size_t>(w) * im.height);
    parallelStrips(im.height, kStrip, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        const float* row = src.data() + y * im.width;
        for (int x = 0; x < w; ++x) {
          const Tap& t = tx[static_cast<std::size_t>(x)];
          float acc = 0;
          for (std::size_t j = 0; j < t.weights.size(); ++j) acc += t.weights[j] * row[t.first + j];
          tmp[static_cast<std::size_t>(y) * w + x] = acc;
        }
      }
    });
    parallelStrips(h, kStrip, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        const Tap& t = ty[static_cast<std::size_t>(y)];
        float* d = dst.data() + y * w;
        for (std::size_t j = 0; j < t.weights.size(); ++j) {
          const float* s = tmp.data() + (t.first + static_cast<std::ptrdiff_t>(j)) * w;
          for (int x = 0; x < w; ++x) d[x] += t.weights[j] * s[x];
        }
      }
    });
  };
  one(im.r, out.r);
  one(im.g, out.g);
  one(im.b, out.b);
  return out;
}

}  // namespace zafolvi::platform::rawsteps
