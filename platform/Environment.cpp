/*
 * Wraps getenv, turning its null result for an unset variable into false or no value; a variable
 * set to nothing still gives envText an empty string.
 */
#include "platform/Environment.h"

#include <cstdlib>

#include "platform/Numbers.h"

namespace zafolvi::platform {

bool envSwitch(const char* name) { return std::getenv(name) != nullptr; }

std::optional<double> envNumber(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return parseDecimal(value);
}

std::optional<std::string> envText(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace zafolvi::platform
