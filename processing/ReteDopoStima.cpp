#include "processing/ReteDopo.h"
#include "processing/ZADenoiseRumore.h"

namespace zafolvi {

// The preparation measures its noise with the denoiser's estimator.
ZADenoise::ModelloRumore stimaRumorePredefinita(const ZADenoise::PianiLetti& piani) {
  return ZADenoise::stimaRumore(piani);
}

}  // namespace zafolvi
