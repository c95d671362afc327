#pragma once
// The two rendered images of every DNG: an 8-bit RGB thumbnail (256 pixels
// on the long side) and a JPEG preview (1024). Both are box averages of the
// source with white balance, a 3x3 colour matrix and the sRGB curve.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "encoders/DNGOpzioni.h"

namespace zafolvi::DNGWriter {

struct Miniatura {
  std::vector<std::uint8_t> dati;  // w x h x 3 bytes, R, G, B, row-major
  int w = 0, h = 0;
};

// Linear Rec. 2020 to linear sRGB, row-major: the matrix when none is given.
inline constexpr std::array<double, 9> kRec2020VersoSRGB{1.6605,  -0.5876, -0.0728, -0.1246, 1.1329,
                                                         -0.0083, -0.0182, -0.1006, 1.1187};

// Renders `area` of the interleaved RGB source (width x height pixels;
// absent: all of it) at `lato` pixels on the long side; each channel is
// divided by its `neutro` value and multiplied by `guadagno` before the
// matrix. An area reaching outside the source is clipped to it; one with
// nothing inside renders the whole source. Preconditions: the source holds
// width x height x 3 samples, width and height at least 1, neutro has three
// values above 0.
Miniatura miniatura(std::span<const std::uint16_t> sorgente, int width, int height,
                    std::span<const double> neutro, int lato,
                    const std::optional<std::array<double, 9>>& matrice, double guadagno,
                    const std::optional<Ritaglio>& area);

// The sRGB transfer curve of a linear value, as a byte (clamped to 0 ... 1).
std::uint8_t gamma(double x);

// The preview as a baseline JPEG at quality 0.85; nothing on failure.
std::optional<std::vector<std::uint8_t>> jpeg(const Miniatura& immagine);

}  // namespace zafolvi::DNGWriter
