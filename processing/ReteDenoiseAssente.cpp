// Without the network's weights and runner in this build, the shared runner
// is absent and the denoiser uses its classic method.
#include "processing/ReteDenoise.h"

namespace zafolvi {

ReteDenoise* ReteDenoise::condivisa() { return nullptr; }

bool ReteDenoise::ripulisci(const float* const[4], float* const[4], int, int,
                            const ZADenoise::ModelloRumore&) {
  return false;
}

}  // namespace zafolvi
