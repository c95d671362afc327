/*
 * Turns a decoded picture into numbers that a test can compare. leggiFoto scales the file's
 * samples to 0 ... 1, luma reduces them to one channel, and the edge and texture measures read
 * that channel; ruotato lets the measures made for vertical edges serve horizontal ones. A profile
 * from profilo goes to overshoot directly or through overshootAlGradino, which first cuts a window
 * around the edge. labSRGB and rgbMedio take the colour picture itself. Apart from energiaFine,
 * which clips its rectangle, the measures need rectangles that lie inside the picture.
 */
#include "tests/tools/ImageMeasures.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace zafolvi::test {

namespace {

double media(const std::vector<double>& v, std::size_t a, std::size_t b) {
  double s = 0;
  for (std::size_t i = a; i < b; ++i) s += v[i];
  return b > a ? s / static_cast<double>(b - a) : 0;
}

// The sRGB decoding curve: an encoded 0.5 becomes about 0.214 in linear light.
double lineare(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

}  // namespace

std::optional<Foto> leggiFoto(const std::string& path) {
  // The handler belongs to the whole process, so libtiff's warnings stay silent after the return
  // too.
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return std::nullopt;
  std::uint32_t w = 0, h = 0;
  std::uint16_t bits = 0, spp = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  // A missing tag yields the TIFF default of 1 bit or 1 sample, which the check below rejects.
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  if (w == 0 || h == 0 || (bits != 8 && bits != 16) || spp < 3) {
    TIFFClose(tif);
    return std::nullopt;
  }
  Foto f;
  f.w = static_cast<int>(w);
  f.h = static_cast<int>(h);
  f.rgb.resize(static_cast<std::size_t>(w) * h * 3);
  std::vector<std::uint8_t> riga(static_cast<std::size_t>(TIFFScanlineSize(tif)));
  const double massimo = bits == 8 ? 255.0 : 65535.0;
  for (std::uint32_t y = 0; y < h; ++y) {
    if (TIFFReadScanline(tif, riga.data(), y) < 0) {
      TIFFClose(tif);
      return std::nullopt;
    }
    for (std::uint32_t x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        // Stepping by spp skips extra channels, such as alpha, after the first three.
        const std::size_t s = static_cast<std::size_t>(x) * spp + c;
        const double v =
            bits == 8 ? riga[s] : reinterpret_cast<const std::uint16_t*>(riga.data())[s];
        f.rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = v / massimo;
      }
  }
  TIFFClose(tif);
  return f;
}

Piano luma(const Foto& f) {
  Piano p;
  p.w = f.w;
  p.h = f.h;
  p.v.resize(static_cast<std::size_t>(f.w) * f.h);
  for (std::size_t i = 0; i < p.v.size(); ++i)
    p.v[i] = 0.2126 * f.rgb[3 * i] + 0.7152 * f.rgb[3 * i + 1] + 0.0722 * f.rgb[3 * i + 2];
  return p;
}

// A clockwise turn: in a picture 4 wide and 3 high, the bottom left sample (0, 2) lands at (0, 0)
// of a result 3 wide and 4 high.
Piano ruotato(const Piano& p) {
  Piano r;
  r.w = p.h;
  r.h = p.w;
  r.v.resize(p.v.size());
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      r.v[static_cast<std::size_t>(x) * r.w + (p.h - 1 - y)] = p.at(x, y);
  return r;
}

std::vector<double> profilo(const Piano& p, Riquadro r) {
  std::vector<double> out(static_cast<std::size_t>(std::max(r.w, 0)), 0.0);
  for (int x = 0; x < r.w; ++x) {
    double s = 0;
    for (int y = r.y; y < r.y + r.h; ++y) s += p.at(r.x + x, y);
    out[static_cast<std::size_t>(x)] = s / std::max(r.h, 1);
  }
  return out;
}

// For ten samples each level is the mean of two. With levels 0.2 and 0.8 and a peak of 0.92 the
// result is 0.12 / 0.6 = 0.2. Fewer than five samples, or two equal levels, give 0.
double overshoot(const std::vector<double>& p) {
  const std::size_t n = p.size(), q = std::max<std::size_t>(n / 5, 1);
  if (n < 5) return 0;
  const double a = media(p, 0, q), b = media(p, n - q, n);
  const double alto = std::max(a, b), basso = std::min(a, b), passo = alto - basso;
  if (!(passo > 0)) return 0;
  const auto [lo, hi] = std::minmax_element(p.begin(), p.end());
  return std::max({*hi - alto, basso - *lo, 0.0}) / passo;
}

double overshootAlGradino(const std::vector<double>& p, int prima, int dopo) {
  if (p.size() < 2) return 0;
  std::size_t e = 0;
  double passo = -1;
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    if (std::fabs(p[i + 1] - p[i]) > passo) {
      passo = std::fabs(p[i + 1] - p[i]);
      e = i;
    }
  // e is the left sample of the steepest pair, the first one on a tie. With e = 20 and both counts
  // 10, the window holds samples 10 to 30.
  const std::size_t a = e >= static_cast<std::size_t>(prima) ? e - prima : 0;
  const std::size_t b = std::min(p.size(), e + 1 + static_cast<std::size_t>(dopo));
  return overshoot(std::vector<double>(p.begin() + static_cast<std::ptrdiff_t>(a),
                                       p.begin() + static_cast<std::ptrdiff_t>(b)));
}

std::optional<double> mtf50(const Piano& p, Riquadro r) {
  // The edge's position in each row: the centroid of the row's derivative.
  std::vector<double> ys, xs;
  for (int y = r.y; y < r.y + r.h; ++y) {
    double s = 0, sx = 0;
    for (int x = r.x + 1; x < r.x + r.w; ++x) {
      const double d = std::fabs(p.at(x, y) - p.at(x - 1, y));
      s += d;
      // The difference between columns x - 1 and x belongs halfway between them; a flat row has no
      // centroid and is dropped below.
      sx += d * (x - 0.5);
    }
    if (s <= 0) continue;
    ys.push_back(y);
    xs.push_back(sx / s);
  }
  if (ys.size() < 8) return std::nullopt;
  // x = a + b y by least squares.
  const double my = std::accumulate(ys.begin(), ys.end(), 0.0) / ys.size();
  const double mx = std::accumulate(xs.begin(), xs.end(), 0.0) / xs.size();
  double sxy = 0, syy = 0;
  for (std::size_t i = 0; i < ys.size(); ++i) {
    sxy += (ys[i] - my) * (xs[i] - mx);
    syy += (ys[i] - my) * (ys[i] - my);
  }
  const double b = syy > 0 ? sxy / syy : 0, a = mx - b * my;
  const double gradi = std::atan(std::fabs(b)) * 180 / M_PI;
  // The tilt makes successive rows sample the edge at different subpixel offsets, which is what
  // fills the quarter-pixel bins; an upright edge would leave gaps.
  if (gradi < 1 || gradi > 20) return std::nullopt;
  // Edge spread along the normal in quarter-pixel bins.
  const double c = std::cos(std::atan(b));
  // Four bins per pixel over `meta` pixels on each side: a rectangle 40 wide gives meta = 16 and
  // 128 bins, with the edge at bin 64.
  const int meta = std::min(r.w / 2 - 2, 16);
  const int n = 8 * meta;
  std::vector<double> somma(static_cast<std::size_t>(n), 0), conta(static_cast<std::size_t>(n), 0);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const double d = (x - (a + b * y)) * c;
      // floor keeps the two sides of the edge apart: d = -0.1 goes to the bin before the centre,
      // where a plain cast would put it in the centre bin.
      const int k = static_cast<int>(std::floor(d * 4)) + n / 2;
      if (k < 0 || k >= n) continue;
      somma[static_cast<std::size_t>(k)] += p.at(x, y);
      conta[static_cast<std::size_t>(k)] += 1;
    }
  std::vector<double> esf(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    if (conta[static_cast<std::size_t>(k)] == 0) return std::nullopt;
    esf[static_cast<std::size_t>(k)] =
        somma[static_cast<std::size_t>(k)] / conta[static_cast<std::size_t>(k)];
  }
  // Line spread, Hamming-windowed, and its spectrum.
  std::vector<double> lsf(static_cast<std::size_t>(n), 0);
  for (int k = 1; k < n - 1; ++k)
    lsf[static_cast<std::size_t>(k)] =
        0.5 * (esf[static_cast<std::size_t>(k + 1)] - esf[static_cast<std::size_t>(k - 1)]);
  // Tapers the ends to 0.08 so that noise far from the edge counts little.
  for (int k = 0; k < n; ++k)
    lsf[static_cast<std::size_t>(k)] *= 0.54 - 0.46 * std::cos(2 * M_PI * k / (n - 1));
  auto modulo = [&](double f) {  // f in cycles per pixel
    std::complex<double> s = 0;
    for (int k = 0; k < n; ++k)
      s += lsf[static_cast<std::size_t>(k)] * std::polar(1.0, -2 * M_PI * f * k / 4.0);
    return std::abs(s);
  };
  const double zero = modulo(0);
  if (!(zero > 0)) return std::nullopt;
  double prima = 1;
  for (double f = 0.005; f <= 1.0; f += 0.005) {
    const double m = modulo(f) / zero;
    // Interpolates between the last two steps: 0.52 at 0.245 and 0.48 at 0.25 give 0.2475. prima
    // is at least 0.5 here, so the divisor is positive.
    if (m < 0.5) return f - 0.005 * (0.5 - m) / (prima - m);
    prima = m;
  }
  return std::nullopt;
}

// A change of contrast scales both the fine energy and the variance by its square and cancels out.
// A one-pixel checkerboard of 0 and 1 gives (16 / 81) / 0.25, about 0.79; a flat or empty area
// gives 0.
double energiaFine(const Piano& p, Riquadro r) {
  double s = 0, somma = 0, quadrati = 0;
  int n = 0;
  for (int y = std::max(r.y, 1); y < std::min(r.y + r.h, p.h - 1); ++y)
    for (int x = std::max(r.x, 1); x < std::min(r.x + r.w, p.w - 1); ++x) {
      double m = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) m += p.at(x + dx, y + dy);
      const double v = p.at(x, y), d = v - m / 9;
      s += d * d;
      somma += v;
      quadrati += v * v;
      ++n;
    }
  if (n == 0) return 0;
  const double varianza = quadrati / n - (somma / n) * (somma / n);
  return varianza > 0 ? s / n / varianza : 0;
}

Lab labSRGB(const Foto& f, Riquadro r) {
  double rgb[3] = {0, 0, 0};
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x, ++n)
      for (int c = 0; c < 3; ++c) rgb[c] += lineare(f.at(x, y, c));
  if (n == 0) return {};
  // The mean is taken in linear light, before the nonlinear Lab step; averaging encoded values
  // would give another colour for a textured patch.
  for (double& v : rgb) v /= n;
  const double X = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
  const double Y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double Z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
  auto g = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double fx = g(X / 0.95047), fy = g(Y), fz = g(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

std::array<double, 3> rgbMedio(const Foto& f, Riquadro r) {
  std::array<double, 3> s{};
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x, ++n)
      for (int c = 0; c < 3; ++c) s[static_cast<std::size_t>(c)] += f.at(x, y, c);
  // The mean stays fractional: 0.5 becomes 127.5. An empty area gives zeros.
  for (double& v : s) v = n ? 255 * v / n : 0;
  return s;
}

}  // namespace zafolvi::test
