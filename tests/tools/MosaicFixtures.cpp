/*
 * Builds test mosaics from known pictures and supplies what a demosaic's result is judged against.
 * mosaicoDa samples a picture, optionally softened by sfocata first; bilineare rebuilds all three
 * colours from the mosaic, and cpsnr compares that with the original put on the same 16-bit scale
 * by campioni16. binnaRaw instead gets a full-colour picture from a real RAW file, in the same 0
 * ... 1 form that mosaicoDa takes.
 */
#include "tests/tools/MosaicFixtures.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zafolvi::test {
namespace {

// Reflects about the border sample without repeating it: for n = 8, -1 becomes 1 and 8 becomes 6.
// Parity is kept, so a mirrored position has the same Bayer colour, which bilineare relies on. It
// reflects once, so i may overshoot by at most n - 1.
int specchio(int i, int n) {
  if (i < 0) return -i;
  if (i >= n) return 2 * (n - 1) - i;
  return i;
}

// Clamps before the cast, because converting an out-of-range double to an integer is undefined.
std::uint16_t a16(double v) {
  return static_cast<std::uint16_t>(std::clamp(std::round(v), 0.0, 65535.0));
}

}  // namespace

Mosaico mosaicoDa(const ImmagineRGB& img, std::array<std::uint8_t, 4> pattern, double nero,
                  double bianco) {
  Mosaico m;
  m.w = img.w;
  m.h = img.h;
  m.pattern = pattern;
  m.nero = {nero, nero, nero, nero};
  m.bianco = bianco;
  m.cfa.resize(static_cast<std::size_t>(img.w) * img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const int c = pattern[2 * (y & 1) + (x & 1)];
      // With black 512 and white 16383, a value of 0.5 gives 8447.5, stored as 8448.
      const double v = nero + img.at(y, x, c) * (bianco - nero);
      m.cfa[static_cast<std::size_t>(y) * img.w + x] =
          static_cast<std::uint16_t>(std::clamp(std::round(v), 0.0, 65535.0));
    }
  return m;
}

// The Gaussian separates into a row pass and a column pass. The weights sum to 1, so flat areas
// keep their value. sigma must be above 0, and each side needs at least 4 pixels for the mirroring
// to stay inside.
ImmagineRGB sfocata(const ImmagineRGB& img, double sigma) {
  double k[7], somma = 0;
  for (int i = -3; i <= 3; ++i) somma += k[i + 3] = std::exp(-i * i / (2 * sigma * sigma));
  for (double& v : k) v /= somma;
  ImmagineRGB tmp = img, out = img;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      for (int c = 0; c < 3; ++c) {
        double a = 0;
        for (int j = -3; j <= 3; ++j) a += k[j + 3] * img.at(y, specchio(x + j, img.w), c);
        tmp.at(y, x, c) = a;
      }
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      for (int c = 0; c < 3; ++c) {
        double a = 0;
        for (int j = -3; j <= 3; ++j) a += k[j + 3] * tmp.at(specchio(y + j, img.h), x, c);
        out.at(y, x, c) = a;
      }
  return out;
}

std::vector<std::uint16_t> campioni16(const ImmagineRGB& img) {
  std::vector<std::uint16_t> out(img.rgb.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a16(img.rgb[i] * 65535.0);
  return out;
}

std::vector<std::uint16_t> bilineare(const Mosaico& m) {
  std::vector<std::uint16_t> out(static_cast<std::size_t>(m.w) * m.h * 3);
  auto valore = [&](int y, int x) {
    y = specchio(y, m.h);
    x = specchio(x, m.w);
    const int k = 2 * (y & 1) + (x & 1);
    return (m.cfa[static_cast<std::size_t>(y) * m.w + x] - m.nero[k]) / (m.bianco - m.nero[k]);
  };
  auto colore = [&](int y, int x) {
    return m.pattern[2 * (specchio(y, m.h) & 1) + (specchio(x, m.w) & 1)];
  };
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      for (int c = 0; c < 3; ++c) {
        double somma = 0;
        int quanti = 0;
        if (colore(y, x) == c) {
          somma = valore(y, x);
          quanti = 1;
        } else {
          // Direct neighbours first (green, or the near colour); else diagonals.
          for (auto [dy, dx] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
            if (colore(y + dy, x + dx) == c) {
              somma += valore(y + dy, x + dx);
              ++quanti;
            }
          // Reached for red at a blue site and blue at a red site, whose direct neighbours are all
          // green; the four diagonals hold the wanted colour.
          if (quanti == 0)
            for (auto [dy, dx] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}})
              if (colore(y + dy, x + dx) == c) {
                somma += valore(y + dy, x + dx);
                ++quanti;
              }
        }
        out[(static_cast<std::size_t>(y) * m.w + x) * 3 + c] =
            a16(somma / std::max(quanti, 1) * 65535.0);
      }
  return out;
}

double cpsnr(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, int w, int h,
             int margine) {
  double somma = 0;
  std::size_t n = 0;
  for (int y = margine; y < h - margine; ++y)
    for (int x = margine; x < w - margine; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3 + c;
        const double d = static_cast<double>(a[i]) - static_cast<double>(b[i]);
        somma += d * d;
        ++n;
      }
  const double mse = somma / static_cast<double>(std::max<std::size_t>(n, 1));
  // Identical images would give an infinite ratio, so they score a finite 200. An error of 1 % of
  // the peak at every sample scores 40.
  if (mse == 0) return 200;
  return 10 * std::log10(65535.0 * 65535.0 / mse);
}

std::optional<RawBinnato> binnaRaw(const std::string& path) {
  // The deleter closes the LibRaw handle on each return path below.
  std::unique_ptr<libraw_data_t, void (*)(libraw_data_t*)> raw(libraw_init(0), libraw_close);
  if (!raw) return std::nullopt;
  if (libraw_open_file(raw.get(), path.c_str()) != LIBRAW_SUCCESS) return std::nullopt;
  if (libraw_unpack(raw.get()) != LIBRAW_SUCCESS) return std::nullopt;
  const auto& s = raw->sizes;
  const auto& c = raw->color;
  if (!raw->rawdata.raw_image || raw->idata.colors != 3 || raw->idata.filters == 0)
    return std::nullopt;
  // Colours of the 2 x 2 tile at the visible origin (LibRaw's 3 is a second green).
  RawBinnato r;
  int pos[4];
  for (int k = 0; k < 4; ++k) {
    int col = libraw_COLOR(raw.get(), k / 2, k % 2);
    if (col == 3) col = 1;
    if (col < 0 || col > 2) return std::nullopt;
    r.pattern[k] = static_cast<std::uint8_t>(col);
    pos[k] = col;
  }
  double nero[4];
  for (int k = 0; k < 4; ++k) {
    const int tr = s.top_margin + k / 2, tc = s.left_margin + k % 2;
    // Indexed by LibRaw's own colour number, before 3 is folded into 1, so the second green keeps
    // its own black offset.
    nero[k] = c.black + c.cblack[libraw_COLOR(raw.get(), k / 2, k % 2)];
    if (c.cblack[4] && c.cblack[5])
      nero[k] += c.cblack[6 + (tr % c.cblack[4]) * c.cblack[5] + (tc % c.cblack[5])];
  }
  const double bianco = c.maximum;
  for (double n : nero)
    if (!(bianco > n)) return std::nullopt;
  // raw_pitch counts bytes, while raw_image holds 16-bit samples.
  const int pw = s.raw_pitch / 2;
  auto campione = [&](int y, int x) {
    return static_cast<double>(
        raw->rawdata
            .raw_image[static_cast<std::size_t>(y + s.top_margin) * pw + (x + s.left_margin)]);
  };
  // Halving drops the last row or column of an odd size.
  r.img.w = s.width / 2;
  r.img.h = s.height / 2;
  r.img.rgb.assign(static_cast<std::size_t>(r.img.w) * r.img.h * 3, 0.0);
  for (int y = 0; y < r.img.h; ++y)
    for (int x = 0; x < r.img.w; ++x) {
      double verde = 0;
      for (int k = 0; k < 4; ++k) {
        // The result is not clamped: a sample below its black level stays negative, so noise
        // around black is not biased upwards.
        const double v = (campione(2 * y + k / 2, 2 * x + k % 2) - nero[k]) / (bianco - nero[k]);
        if (pos[k] == 1)
          verde += 0.5 * v;
        else
          r.img.at(y, x, pos[k]) = v;
      }
      r.img.at(y, x, 1) = verde;
    }
  const float* mul =
      c.cam_mul[0] > 0 && c.cam_mul[1] > 0 && c.cam_mul[2] > 0 ? c.cam_mul : c.pre_mul;
  // The neutral is the inverse of the gains with green at 1: multipliers 2, 1, 1.5 give 0.5, 1,
  // 0.667. If a gain is not positive it stays 1, 1, 1.
  if (mul[0] > 0 && mul[1] > 0 && mul[2] > 0)
    for (int k = 0; k < 3; ++k) r.neutro[k] = mul[1] / mul[k];
  return r;
}

}  // namespace zafolvi::test
