#pragma once
// What the sensor road makes of the mosaic that the reader returns: 2x2
// superpixel binning, the mosaic denoiser, and the ZADemosaicHD development
// (blended with the restoration network when it is allowed, loaded and
// useful). None of them changes the record it is given.
#include <cstdint>
#include <vector>

#include "core/DatiSensore.h"
#include "processing/ZADenoiseParametri.h"

namespace zafolvi {

// w x h x 3 16-bit samples, interleaved RGB, camera colours (not white
// balanced), 0 at black and 65535 at white.
struct ImmagineSviluppata {
  std::vector<std::uint16_t> rgb;
  int w = 0;
  int h = 0;
};

// Half width, half height; an odd last column or row is not used.
ImmagineSviluppata superpixel(const DatiSensore& dati);

// The record with its mosaic cleaned by ZADenoise and rumoreTolto set to the
// measured noise slope. Taken by value: a caller done with its record moves
// it in, and no copy of the mosaic is made.
DatiSensore senzaRumore(DatiSensore dati, const ZADenoise::Parametri& parametri);

// Full size. Throws ConversionError(renderFailed) only when the demosaic
// refuses the record, which no record of the reader makes it do.
ImmagineSviluppata zaclear(const DatiSensore& dati, bool lisciaIsoAlti = true,
                           double incisivita = 1.25, bool usaRete = false);

// The same for a caller done with the mosaic: dati.cfa is emptied as soon as
// the demosaic has read it, so that it does not add to the demosaic's peak
// (it stays when the network's image alone is the result); the rest of the
// record is left as it was.
ImmagineSviluppata zaclearLiberando(DatiSensore& dati, bool lisciaIsoAlti, double incisivita,
                                    bool usaRete);

// Network share p against classic: round(q N + (1 - q) C) in 32-bit floats,
// written into `rete`, one row of 3 x larghezza samples per parallel step.
void mescola(std::vector<std::uint16_t>& rete, const std::vector<std::uint16_t>& classico,
             int larghezza, int altezza, double peso);

}  // namespace zafolvi
