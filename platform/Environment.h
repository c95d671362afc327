#pragma once
// Readers of the process environment. A switch counts as set when the variable
// exists at all, even empty; a number that does not parse counts as absent.
#include <optional>
#include <string>

namespace zafolvi::platform {

bool envSwitch(const char* name);
std::optional<double> envNumber(const char* name);
std::optional<std::string> envText(const char* name);

}  // namespace zafolvi::platform
