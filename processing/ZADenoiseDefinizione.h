#pragma once
// Where a denoised photo holds real detail, in multiples of its own noise,
// and where its subject lies: two weight planes (0...1) at the size of the
// half-resolution planes. `valori` protects sharp detail in the final
// recombination; `fuoco` (detail or subject) guards the background smoothing.
#include <string>

#include "processing/ZADenoiseComune.h"
#include "processing/ZADenoiseMaschera.h"
#include "processing/ZADenoiseModello.h"

namespace zafolvi::ZADenoise {

class Definizione {
 public:
  Definizione(int w, int h);

  // Planes R, G1, G2, B of one size, normalised.
  static Definizione misura(const PianiLetti& piani, const ModelloRumore& modello,
                            const Maschera* maschera);

  // Mean over the (2r + 1)^2 square around each sample, the square cut at the
  // plane's edges. The three planes are distinct and of one size; tmp is
  // overwritten.
  static void media(platform::ConstPlaneView sorgente, platform::PlaneView destinazione, int r,
                    platform::PlaneView tmp);

  // Writes `valori` at a quarter of the size, upright as the sensor stores
  // it, as the grey picture "definizione.png" in `cartella`; failures are
  // silent.
  void salva(const std::string& cartella, bool ribaltaX, bool ribaltaY) const;

  int w() const { return w_; }
  int h() const { return h_; }
  platform::PlaneView valori() { return valori_; }
  platform::ConstPlaneView valori() const { return valori_; }
  platform::PlaneView fuoco() { return fuoco_; }
  platform::ConstPlaneView fuoco() const { return fuoco_; }

 private:
  platform::Plane valori_;
  platform::Plane fuoco_;
  int w_;
  int h_;
};

// Radii of the measurement for a map of w x h: the detail energy box (t) and
// the final smoothing (r2).
int raggioEnergia(int w, int h);
int raggioFinale(int w, int h);

}  // namespace zafolvi::ZADenoise
