#pragma once
// The strengths and method the user chose for the mosaic denoiser; stored by
// the conversion settings.
namespace zafolvi::ZADenoise {

enum class Metodo { nessuno, classico, rete };

struct Parametri {
  double luminanza = 0.9;   // share of luminance noise removed, 0...1
  double crominanza = 1.0;  // share of colour noise removed, 0...1
  double dettaglio = 0.4;   // protection of sharp detail, 0...1; 0 also drops the subject mask
  Metodo metodo = Metodo::rete;
  bool operator==(const Parametri&) const = default;
};

}  // namespace zafolvi::ZADenoise
