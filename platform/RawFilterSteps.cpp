#include "platform/RawFilterSteps.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/Parallel.h"
#include "platform/RawFilterBlur.h"

namespace zafolvi::platform::rawsteps {

namespace {

constexpr int kStrip = 32;  // rows per parallel chunk

using Rows = std::vector<float>;

std::size_t at(const Planes& im, int y) { return static_cast<std::size_t>(y) * im.width; }

void luminanceRow(const Planes& im, int y, float* dst) {
  const float *r = im.r.row(y), *g = im.g.row(y), *b = im.b.row(y);
  for (int x = 0; x < im.width; ++x) dst[x] = kYr * r[x] + kYg * g[x] + kYb * b[x];
}

void rootLuminanceRow(const Planes& im, int y, float* dst) {
  luminanceRow(im, y, dst);
  for (int x = 0; x < im.width; ++x) dst[x] = std::sqrt(std::max(dst[x], 0.0f));
}

// R - Y (blue = false) or B - Y (blue = true).
void chromaRow(const Planes& im, int y, bool blue, float* dst) {
  luminanceRow(im, y, dst);
  const float* c = (blue ? im.b : im.r).row(y);
  for (int x = 0; x < im.width; ++x) dst[x] = c[x] - dst[x];
}

Rows blurredRoot(const Planes& im, const Kernel& k, int y0, int y1) {
  Rows soft(static_cast<std::size_t>(y1 - y0) * im.width);
  blurRows(
      k, im.width, im.height, y0, y1, [&](int y, float* dst) { rootLuminanceRow(im, y, dst); },
      soft.data());
  return soft;
}

Rows blurredChroma(const Planes& im, const Kernel& k, int y0, int y1, bool blue) {
  Rows out(static_cast<std::size_t>(y1 - y0) * im.width);
  blurRows(
      k, im.width, im.height, y0, y1, [&](int y, float* dst) { chromaRow(im, y, blue, dst); },
      out.data());
  return out;
}

// Adds the change of luminance from s to sNew to all three channels, which
// leaves the chroma differences as they were.
void addRootLuminance(const Planes& in, Planes& out, std::size_t o, const float* s,
                      const float* sNew, int n) {
  for (int x = 0; x < n; ++x) {
    const float v = std::max(sNew[x], 0.0f);
    const float dy = v * v - s[x] * s[x];
    out.r[o + x] = in.r[o + x] + dy;
    out.g[o + x] = in.g[o + x] + dy;
    out.b[o + x] = in.b[o + x] + dy;
  }
}

// Back from luminance and the two chroma differences; green from luminance.
void fromChroma(Planes& out, std::size_t o, const float* y, const float* cr, const float* cb,
                int n) {
  for (int x = 0; x < n; ++x) {
    const float r = y[x] + cr[x];
    const float b = y[x] + cb[x];
    out.r[o + x] = r;
    out.b[o + x] = b;
    out.g[o + x] = (y[x] - kYr * r - kYb * b) / kYg;
  }
}

// Moves each pixel's chroma toward the smoothed chroma by weight(i), i its
// index in the strip's rows, and writes the strip.
template <typename Weight>
void blendChroma(const Planes& in, Planes& out, int y0, int y1, const Rows& crSoft,
                 const Rows& cbSoft, Weight weight) {
  Rows lum(in.width), cr(in.width), cb(in.width);
  for (int y = y0; y < y1; ++y) {
    const std::size_t o = static_cast<std::size_t>(y - y0) * in.width;
    luminanceRow(in, y, lum.data());
    chromaRow(in, y, false, cr.data());
    chromaRow(in, y, true, cb.data());
    for (int x = 0; x < in.width; ++x) {
      const float w = weight(o + x);
      cr[x] += w * (crSoft[o + x] - cr[x]);
      cb[x] += w * (cbSoft[o + x] - cb[x]);
    }
    fromChroma(out, at(in, y), lum.data(), cr.data(), cb.data(), in.width);
  }
}

// Replaces every pixel's root luminance s by f(s, blurred s), strip by strip.
template <typename Map>
void mapRootLuminance(const Planes& in, Planes& out, const Kernel& k, Map f) {
  parallelStrips(in.height, kStrip, [&](int y0, int y1) {
    const Rows soft = blurredRoot(in, k, y0, y1);
    Rows s(in.width), sNew(in.width);
    for (int y = y0; y < y1; ++y) {
      const float* sf = soft.data() + static_cast<std::size_t>(y - y0) * in.width;
      rootLuminanceRow(in, y, s.data());
      for (int x = 0; x < in.width; ++x) sNew[x] = f(s[x], sf[x]);
      addRootLuminance(in, out, at(in, y), s.data(), sNew.data(), in.width);
    }
  });
}

// How far past the range of its 3 x 3 neighbourhood sharpening may take a
// pixel: a share of the range, plus a share of the level that shrinks as the
// local contrast grows. Edges get steeper without a halo; low-contrast
// texture is sharpened nearly freely.
constexpr float kHaloMargin = 0.01f;
constexpr float kLevelMargin = 0.03f;

// s + gain x (s - blur(s)): unsharp masking on root luminance, held within
// the neighbourhood's range.
void unsharp(const Planes& in, Planes& out, float gain, float sigma) {
  const Kernel k = gaussianKernel(sigma);
  parallelStrips(in.height, kStrip, [&](int y0, int y1) {
    const Rows soft = blurredRoot(in, k, y0, y1);
    // Root luminance of the rows y - 1, y and y + 1 (repeated at the edges).
    std::array<Rows, 3> near;
    for (auto& r : near) r.resize(in.width);
    for (int i = 0; i < 3; ++i)
      rootLuminanceRow(in, std::clamp(y0 - 1 + i, 0, in.height - 1), near[i].data());
    Rows sNew(in.width);
    for (int y = y0; y < y1; ++y) {
      if (y > y0) {
        std::rotate(near.begin(), near.begin() + 1, near.end());
        rootLuminanceRow(in, std::min(y + 1, in.height - 1), near[2].data());
      }
      const float* sf = soft.data() + static_cast<std::size_t>(y - y0) * in.width;
      const float* s = near[1].data();
      for (int x = 0; x < in.width; ++x) {
        const int xa = std::max(x - 1, 0), xb = std::min(x + 1, in.width - 1);
        float low = s[x], high = s[x];
        for (const Rows& r : near)
          for (int xx = xa; xx <= xb; ++xx) {
            low = std::min(low, r[xx]);
            high = std::max(high, r[xx]);
          }
        const float contrast = (high - low) / std::max(high + low, 1e-6f);
        const float level = kLevelMargin * (1 - contrast) * (1 - contrast);
        const float margin = kHaloMargin * (high - low);
        sNew[x] = std::clamp(s[x] + gain * (s[x] - sf[x]), low * (1 - level) - margin,
                             high * (1 + level) + margin);
      }
      addRootLuminance(in, out, at(in, y), s, sNew.data(), in.width);
    }
  });
}

}  // namespace

void Planes::resize(int w, int h) {
  width = w;
  height = h;
  r = Plane(w, h);
  g = Plane(w, h);
  b = Plane(w, h);
}

void Planes::clear() { *this = Planes{}; }

float noiseLevel(const Planes& im) {
  const Kernel k = gaussianKernel(1.0f);
  // The sample: every fourth pixel of every fourth row; strips hold whole
  // groups of four rows, and are joined in order.
  static_assert(kStrip % 4 == 0);
  const int count = (im.height + kStrip - 1) / kStrip;
  std::vector<Rows> parts(static_cast<std::size_t>(count));
  parallelStrips(im.height, kStrip, [&](int y0, int y1) {
    const Rows soft = blurredRoot(im, k, y0, y1);
    Rows s(im.width);
    Rows& d = parts[static_cast<std::size_t>(y0 / kStrip)];
    for (int y = y0; y < y1; y += 4) {
      rootLuminanceRow(im, y, s.data());
      const float* sf = soft.data() + static_cast<std::size_t>(y - y0) * im.width;
      for (int x = 0; x < im.width; x += 4) d.push_back(std::fabs(s[x] - sf[x]));
    }
  });
  Rows d;
  for (const auto& p : parts) d.insert(d.end(), p.begin(), p.end());
  if (d.empty()) return 1e-4f;
  auto mid = d.begin() + static_cast<std::ptrdiff_t>(d.size() / 2);
  std::nth_element(d.begin(), mid, d.end());
  return std::max(1.4826f * *mid, 1e-4f);
}

void reduceLuminanceNoise(const Planes& in, Planes& out, float amount, float noise) {
  assert(out.width == in.width && out.height == in.height);
  // Coring: small differences from the local mean are noise and shrink;
  // large ones are edges and stay.
  const float t = 3.0f * noise;
  mapRootLuminance(in, out, gaussianKernel(1.5f), [amount, t](float v, float soft) {
    const float d = v - soft;
    return soft + d * (1.0f - amount * std::exp(-0.5f * d * d / (t * t)));
  });
}

void reduceColorNoise(const Planes& in, Planes& out, float amount) {
  assert(out.width == in.width && out.height == in.height);
  const Kernel k = gaussianKernel(2.5f);
  parallelStrips(in.height, kStrip, [&](int y0, int y1) {
    blendChroma(in, out, y0, y1, blurredChroma(in, k, y0, y1, false),
                blurredChroma(in, k, y0, y1, true), [amount](std::size_t) { return amount; });
  });
}

void reduceMoire(const Planes& in, Planes& out, float amount) {
  assert(out.width == in.width && out.height == in.height);
  // False colour of the demosaic sits where the luminance has fine texture:
  // the chroma is smoothed there, in proportion to that texture's energy.
  const Kernel fine = gaussianKernel(1.0f);
  const Kernel wide = gaussianKernel(1.2f);
  parallelStrips(in.height, kStrip, [&](int y0, int y1) {
    // The texture's own rows, over the reach of its blur.
    const int t0 = std::max(0, y0 - fine.radius), t1 = std::min(in.height, y1 + fine.radius);
    Rows detail = blurredRoot(in, fine, t0, t1);
    Rows s(in.width);
    for (int y = t0; y < t1; ++y) {
      float* d = detail.data() + static_cast<std::size_t>(y - t0) * in.width;
      rootLuminanceRow(in, y, s.data());
      for (int x = 0; x < in.width; ++x) d[x] = std::fabs(s[x] - d[x]);
    }
    Rows texture(static_cast<std::size_t>(y1 - y0) * in.width);
    blurRows(
        fine, in.width, in.height, y0, y1,
        [&](int y, float* dst) {
          const float* d = detail.data() + static_cast<std::size_t>(y - t0) * in.width;
          std::copy(d, d + in.width, dst);
        },
        texture.data());
    blendChroma(in, out, y0, y1, blurredChroma(in, wide, y0, y1, false),
                blurredChroma(in, wide, y0, y1, true),
                [&](std::size_t i) { return amount * texture[i] / (texture[i] + 0.01f); });
  });
}

void enhanceDetail(const Planes& in, Planes& out, float amount) {
  unsharp(in, out, 0.35f * amount, 0.7f);
}

void sharpen(const Planes& in, Planes& out, float amount) { unsharp(in, out, 1.2f * amount, 1.6f); }

void toneAndGamut(float* rgb, std::size_t n, float boost, bool gamut) {
  // x (1 + a) / (x + a): 0 and 1 stay, mid-tones rise (18 % grey by about
  // 0.4 stop), highlights above white roll off. The rise fades out toward
  // black (x^2 / (x^2 + t^2)), so that deep shadows keep their level instead
  // of being lifted by half a stop.
  constexpr float a = 2.0f, t = 0.08f;
  auto curve = [boost](float& x) {
    if (x <= 0) return;
    const float toe = x * x / (x * x + t * t);
    x += boost * toe * (x * (1.0f + a) / (x + a) - x);
  };
  for (std::size_t i = 0; i < n; ++i) {
    float& r = rgb[3 * i];
    float& g = rgb[3 * i + 1];
    float& b = rgb[3 * i + 2];
    if (boost > 0) {
      curve(r);
      curve(g);
      curve(b);
    }
    if (!gamut) continue;
    // A colour with a negative component lies outside the working gamut; it
    // is moved toward the grey of its own luminance until it fits, rather
    // than clipped channel by channel, so its hue and luminance stay.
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
  // Each output strip resamples the source rows it covers across, then down.
  auto one = [&](ConstPlaneView src, PlaneView dst) {
    parallelStrips(h, kStrip, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      const int s0 = ty[static_cast<std::size_t>(y0)].first;
      int s1 = s0;
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        const Tap& tap = ty[static_cast<std::size_t>(y)];
        s1 = std::max(s1, tap.first + static_cast<int>(tap.weights.size()));
      }
      Rows across(static_cast<std::size_t>(s1 - s0) * w);
      for (int y = s0; y < s1; ++y) {
        const float* row = src.row(y);
        float* t = across.data() + static_cast<std::size_t>(y - s0) * w;
        for (int x = 0; x < w; ++x) {
          const Tap& tap = tx[static_cast<std::size_t>(x)];
          float acc = 0;
          for (std::size_t j = 0; j < tap.weights.size(); ++j)
            acc += tap.weights[j] * row[tap.first + j];
          t[x] = acc;
        }
      }
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        const Tap& tap = ty[static_cast<std::size_t>(y)];
        float* d = dst.row(y);
        std::fill(d, d + w, 0.0f);
        for (std::size_t j = 0; j < tap.weights.size(); ++j) {
          const float* s = across.data() + (tap.first - s0 + static_cast<std::ptrdiff_t>(j)) * w;
          for (int x = 0; x < w; ++x) d[x] += tap.weights[j] * s[x];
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
