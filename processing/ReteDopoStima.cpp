#include "processing/ReteDopo.h"
#include "processing/ZADenoiseRumore.h"

namespace zafolvi {

// The preparation measures its noise with the denoiser's estimator.
ZADenoise::ModelloRumore stimaRumorePredefinita(const float* const piani[4], int pw, int ph) {
  return ZADenoise::stimaRumore(std::span<const float* const>(piani, 4), pw, ph);
}

}  // namespace zafolvi
