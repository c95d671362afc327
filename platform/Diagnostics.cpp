/*
 * Holds one process-wide mutex across text, newline and flush, so each line leaves the buffer
 * whole before another thread's line starts.
 */
#include "platform/Diagnostics.h"

#include <cstdio>
#include <mutex>

#include "platform/Environment.h"

namespace zafolvi::platform {

bool diagnosticsOn() { return envSwitch("ZAFOLVI_DIAGNOSI"); }

void diagnostic(const std::string& line) {
  if (!diagnosticsOn()) return;
  static std::mutex guard;
  std::lock_guard<std::mutex> lock(guard);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace zafolvi::platform
