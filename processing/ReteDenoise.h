#pragma once
// The mosaic denoise network: a small U-Net on the four half-resolution Bayer
// planes in a variance-stabilised domain, run tile by tile. One process-wide
// runner, present only when its weights file loads; one photo at a time
// passes through it.
#include "processing/ZADenoiseModello.h"

namespace zafolvi {

class ReteDenoise {
 public:
  // The shared runner, made on first use; nullptr when it is absent (no
  // weights file, an invalid file, no engine to run it).
  static ReteDenoise* condivisa();

  // Input planes R, G1, G2, B (normalised, read only) into four distinct
  // output planes of the same size pw x ph; modello.pendenza > 1e-9. True
  // when every tile was written; false when the network could not run (the
  // caller then uses its classic method).
  bool ripulisci(const float* const ingresso[4], float* const uscita[4], int pw, int ph,
                 const ZADenoise::ModelloRumore& modello);
};

}  // namespace zafolvi
