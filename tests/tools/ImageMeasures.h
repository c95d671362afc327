#pragma once
// Measures of rendered pictures for rendering-quality tests: the overshoot
// (halo) at a sharp edge, the sharpness of a slanted edge (MTF50), the
// energy of the finest band on a textured crop, and mean CIELAB of a patch.
// All work on the encoded values a viewer shows (0 black ... 1 white).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zafolvi::test {

struct Riquadro {
  int x = 0, y = 0, w = 0, h = 0;
};

// One channel, row-major, values 0 ... 1.
struct Piano {
  int w = 0, h = 0;
  std::vector<double> v;
  double at(int x, int y) const { return v[static_cast<std::size_t>(y) * w + x]; }
};

// An interleaved RGB picture of 8 or 16 bits as read from a file, values 0 ... 1.
struct Foto {
  int w = 0, h = 0;
  std::vector<double> rgb;
  double at(int x, int y, int c) const {
    return rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c];
  }
};

// Reads the first image of a TIFF (8 or 16 bits, RGB) or a JPEG; nothing when
// the file is neither or cannot be read.
std::optional<Foto> leggiFoto(const std::string& path);

// Rec. 709 luma of the encoded values.
Piano luma(const Foto& f);
// The picture turned a quarter (x' = h - 1 - y): horizontal edges become vertical.
Piano ruotato(const Piano& p);

// The mean across the rows of `r` at each of its columns: the profile across
// a vertical edge.
std::vector<double> profilo(const Piano& p, Riquadro r);

// Overshoot of a profile across one edge as a fraction of the step: levels
// are the means of its first and last fifth; the result is the larger of how
// far the profile rises above the bright level and falls below the dark one.
double overshoot(const std::vector<double>& profile);
// The same around the steepest step of a longer profile: `prima` samples
// before it and `dopo` after it (fewer where the profile ends).
double overshootAlGradino(const std::vector<double>& profile, int prima, int dopo);

// MTF50 in cycles per pixel of a near-vertical edge (tilted 2 to 15 degrees)
// inside `r`, from the edge spread sampled at a quarter pixel along its normal.
// Nothing when no edge is found.
std::optional<double> mtf50(const Piano& p, Riquadro r);

// Mean square of the finest band (each value minus the mean of its 3 x 3
// neighbourhood) over `r`, as a share of the area's variance: how much of
// its texture lies in the finest detail, whatever the tone curve.
double energiaFine(const Piano& p, Riquadro r);

struct Lab {
  double L = 0, a = 0, b = 0;
};
// Mean CIELAB (D65 white) of the area of an sRGB picture.
Lab labSRGB(const Foto& f, Riquadro r);
// Mean encoded RGB (0 ... 255 scale) of the area.
std::array<double, 3> rgbMedio(const Foto& f, Riquadro r);

}  // namespace zafolvi::test
