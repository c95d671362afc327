#pragma once
// The user's preferred languages from the locale environment, most wanted
// first, in BCP 47 form ("it_IT.UTF-8" -> "it-IT"). "C" and "POSIX" name none.
#include <string>
#include <vector>

namespace zafolvi::platform {

std::vector<std::string> systemLanguages();

}  // namespace zafolvi::platform
