#pragma once
// The application's version text, from the build's constants: the version
// ("dev" when the build has none), then " (build)" when a build number is set
// and differs from the version.
#include <string>

namespace zafolvi {

struct Informazioni {
  static std::string versione();
  // The same rule over given texts (empty means missing).
  static std::string versione(const std::string& breve, const std::string& build);
};

}  // namespace zafolvi
