/*
 * Keeps one process-wide observer and calls it on the thread that reaches a point.
 */
#include "platform/TestPoints.h"

#include <atomic>

namespace zafolvi::platform {
namespace {
std::atomic<TestPointObserver> observer{nullptr};
}

void setTestPointObserver(TestPointObserver o) { observer.store(o); }

void testPoint(std::string_view point) {
  // Loaded once, so a concurrent removal cannot null it before the call.
  if (const auto o = observer.load()) o(point);
}

}  // namespace zafolvi::platform
