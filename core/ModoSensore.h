#pragma once
// The demosaic mode of a file: which of five ways turns the sensor data into
// an image, and the rule that resolves the automatic mode for one file.
#include <cstdint>
#include <optional>
#include <string>

#include "core/OutputFormat.h"
#include "platform/EnumText.h"

namespace zafolvi {

enum class ModoSensore { auto_, zaclear, zademosaic, mosaico, superpixel };

template <>
struct RawValues<ModoSensore> {
  static constexpr std::array<std::pair<ModoSensore, std::string_view>, 5> table{{
      {ModoSensore::auto_, "auto"},
      {ModoSensore::zaclear, "zaclear"},
      {ModoSensore::zademosaic, "zademosaic"},
      {ModoSensore::mosaico, "mosaico"},
      {ModoSensore::superpixel, "superpixel"},
  }};
};

namespace Modi {
// The ISO above which the automatic mode stops choosing ZADemosaicHD.
inline constexpr std::int64_t sogliaISO = 1600;
// True when the restoration network is loaded (may load it on first use).
bool conA1();
}  // namespace Modi

// The mode actually used for one file; an absent ISO counts as low.
ModoSensore effettivo(ModoSensore scelto, std::optional<std::int64_t> iso, OutputFormat formato);
// The same with the network's presence given (the rule itself, for tests).
ModoSensore effettivo(ModoSensore scelto, std::optional<std::int64_t> iso, OutputFormat formato,
                      bool conA1);

// A mode word of the command line or the stored settings, any letter case.
std::optional<ModoSensore> modoDaTesto(const std::string& testo);

std::string label(ModoSensore m);  // long menu text
std::string label(ModoSensore m, bool conA1);
std::string breve(ModoSensore m);  // short text of queue rows

}  // namespace zafolvi
