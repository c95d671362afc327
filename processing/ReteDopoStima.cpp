#include "processing/ReteDopo.h"

namespace zafolvi {

// ADAPTER — the denoiser's noise estimator is not in the tree yet. Until it
// is, the preparation measures no noise: the model (0, 0) gives the network a
// weight of 0, so the photo is developed by ZADemosaicHD alone. Replace the
// body with a call of ZADenoise::stimaRumore when it lands.
ZADenoise::ModelloRumore stimaRumorePredefinita(const float* const[4], int, int) { return {}; }

}  // namespace zafolvi
