#include "platform/OpenMPTeam.h"

#include <omp.h>

namespace zafolvi::platform {

int openMPTeamSize() { return omp_get_max_threads(); }

void setOpenMPTeamSize(int threads) { omp_set_num_threads(threads < 1 ? 1 : threads); }

// The old size is read in the initializer, before the body changes it; the destructor hands that
// value back to the runtime.
ScopedOpenMPTeamSize::ScopedOpenMPTeamSize(int threads) : previous_(openMPTeamSize()) {
  setOpenMPTeamSize(threads);
}

ScopedOpenMPTeamSize::~ScopedOpenMPTeamSize() { setOpenMPTeamSize(previous_); }

}  // namespace zafolvi::platform
