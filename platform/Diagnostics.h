#pragma once
// One diagnostic line per processing step on standard output, printed only
// when "ZAFOLVI_DIAGNOSI" is present in the environment (any value).
#include <string>

namespace zafolvi::platform {

bool diagnosticsOn();
// Prints `line` and a newline atomically (lines of concurrent jobs never mix).
void diagnostic(const std::string& line);

}  // namespace zafolvi::platform
