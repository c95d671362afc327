#pragma once
// Mosaics for demosaic tests: full-colour images sampled through a Bayer
// tile, a plain bilinear demosaic as the floor to beat, colour PSNR, and
// ground truth binned from real RAW files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zafolvi::test {

// Full-colour image, R, G, B interleaved, values 0 (black) ... 1 (white).
struct ImmagineRGB {
  int w = 0, h = 0;
  std::vector<double> rgb;
  double& at(int y, int x, int c) { return rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c]; }
  double at(int y, int x, int c) const {
    return rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c];
  }
};

// A Bayer mosaic with its levels, as the demosaic takes it.
struct Mosaico {
  int w = 0, h = 0;
  std::vector<std::uint16_t> cfa;
  std::array<std::uint8_t, 4> pattern{};
  std::array<double, 4> nero{};
  double bianco = 0;
  std::array<double, 3> neutro{1, 1, 1};
};

inline constexpr std::array<std::uint8_t, 4> kRGGB{0, 1, 1, 2};
inline constexpr std::array<std::uint8_t, 4> kBGGR{2, 1, 1, 0};
inline constexpr std::array<std::uint8_t, 4> kGRBG{1, 0, 2, 1};
inline constexpr std::array<std::uint8_t, 4> kGBRG{1, 2, 0, 1};

// Samples each pixel's own colour: black + value * (white - black), rounded.
Mosaico mosaicoDa(const ImmagineRGB& img, std::array<std::uint8_t, 4> pattern, double nero,
                  double bianco);

// The image under a normalised Gaussian of 7 x 7 taps (a simple model of
// lens blur), mirrored at the edges.
ImmagineRGB sfocata(const ImmagineRGB& img, double sigma);

// The same image as 16-bit output samples (0 black, 65535 white), the scale
// a demosaic returns.
std::vector<std::uint16_t> campioni16(const ImmagineRGB& img);

// Bilinear demosaic: each missing colour is the mean of its nearest samples
// of that colour (mirrored at the edges). Output like the demosaic's.
std::vector<std::uint16_t> bilineare(const Mosaico& m);

// Colour PSNR over the three channels of two w x h RGB images, peak 65535,
// leaving out `margine` pixels at every edge.
double cpsnr(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, int w, int h,
             int margine);

// The visible Bayer mosaic of a real RAW file binned 2 x 2 (no interpolation:
// each cell gives its red, blue and the mean of its greens), normalised to
// 0 ... 1 between the black and white levels, with the as-shot neutral.
// Nothing when LibRaw cannot read the file or it is not a 3-colour Bayer.
struct RawBinnato {
  ImmagineRGB img;
  std::array<double, 3> neutro{1, 1, 1};
  std::array<std::uint8_t, 4> pattern{};
};
std::optional<RawBinnato> binnaRaw(const std::string& path);

}  // namespace zafolvi::test
