/*
 * Version "1.2" with build "45" gives "1.2 (45)"; a build equal to the version, or to the "dev"
 * fallback, is not repeated.
 */
#include "platform/Informazioni.h"

#include "platform/Version.h"

namespace zafolvi {

std::string Informazioni::versione(const std::string& breve, const std::string& build) {
  const std::string corta = breve.empty() ? "dev" : breve;
  if (!build.empty() && build != corta) return corta + " (" + build + ")";
  return corta;
}

std::string Informazioni::versione() {
  return versione(platform::kVersionText, platform::kBuildNumber);
}

}  // namespace zafolvi
