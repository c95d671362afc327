#pragma once
// Named points inside long operations where a test may step in (swap a file,
// rename a folder, kill the process) at a known moment. Without an observer a
// point costs one atomic load.
#include <string_view>

namespace zafolvi::platform {

using TestPointObserver = void (*)(std::string_view point);

// nullptr removes the observer.
void setTestPointObserver(TestPointObserver observer);
void testPoint(std::string_view point);

}  // namespace zafolvi::platform
