#include "processing/ReteDopo.h"

namespace zafolvi {

// No weights file is looked up yet: the network is absent, exactly as on a
// machine where the file is not installed.
const ReteDopo* ReteDopo::condivisa() { return nullptr; }

}  // namespace zafolvi
