#pragma once
// The subject of a photo as a small weight map in the geometry of the
// denoiser's half-resolution planes. It is found on a display-like picture
// (white-balanced, sRGB, upright) of at most 768 pixels on its long side:
// the foreground mask when there is one, else the attention map; accepted
// only when it covers between 0.5 % and 90 % of the picture.
#include <cstdint>
#include <optional>
#include <span>

#include "processing/ZADenoiseComune.h"

namespace zafolvi::ZADenoise {

class Maschera {
 public:
  // `valori`: the weights, not empty.
  Maschera(platform::Plane valori, double copertura);

  // Planes R, G1, G2, B of one size, normalised; nothing when no acceptable
  // subject is found or the planes are too small.
  static std::optional<Maschera> cerca(const PianiLetti& piani, std::span<const double> neutro,
                                       std::span<const double> versoSRGB,
                                       std::uint16_t orientamento, bool ribaltaX, bool ribaltaY);

  // Row y of the mask resampled (bilinear) to a grid of larghezza x altezza,
  // into the first `larghezza` elements of `uscita`.
  void riga(int y, int larghezza, int altezza, float* uscita) const;

  platform::ConstPlaneView valori() const { return valori_; }
  int w() const { return static_cast<int>(valori_.width()); }
  int h() const { return static_cast<int>(valori_.height()); }
  // Share of the picture covered by the subject, measured before smoothing.
  double copertura() const { return copertura_; }

 private:
  platform::Plane valori_;
  double copertura_;
};

}  // namespace zafolvi::ZADenoise
