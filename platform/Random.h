#pragma once
// The system's random source.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zafolvi::platform {

std::vector<std::uint8_t> randomBytes(std::size_t count);
// A random (version 4) UUID in the standard upper-case form,
// e.g. "1B4E28BA-2FA1-41D2-883F-0016D3CCA427".
std::string uuidText();

}  // namespace zafolvi::platform
