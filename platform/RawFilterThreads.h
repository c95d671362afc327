#pragma once
// LibRaw's demosaic runs OpenMP loops on the calling thread's own team. A
// development running alone may use every thread the caller's loops may use;
// developments running at the same time share one budget of the machine's
// threads, each taking what is left (at least one), so batch jobs never
// oversubscribe the machine many times over.
#include "platform/OpenMPTeam.h"

namespace zafolvi::platform {

class LibRawThreads {
 public:
  // Takes a share and sets the calling thread's OpenMP team size to it,
  // until the object goes.
  LibRawThreads();
  ~LibRawThreads();  // gives the share back
  LibRawThreads(const LibRawThreads&) = delete;
  LibRawThreads& operator=(const LibRawThreads&) = delete;

  int threads() const { return taken_; }

 private:
  int taken_ = 1;
  ScopedOpenMPTeamSize team_;
};

}  // namespace zafolvi::platform
