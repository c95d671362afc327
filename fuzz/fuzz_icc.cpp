// ICC profiles offered as output spaces: the validation, LittleCMS's reading,
// and a conversion into every space that comes out of them (the fast path
// reads the profile's own curves).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/ProfiloICC.h"
#include "platform/ColorSpace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::span<const std::uint8_t> profilo(dati, n);
  try {
    (void)zafolvi::ProfiloICC::controlla(profilo);
  } catch (const zafolvi::ErroreProfilo&) {
  }
  const auto spazio = zafolvi::platform::ColorSpace::fromICC(profilo);
  if (!spazio) return 0;
  // Black, white, beyond white, below black and a colour.
  const std::vector<float> rgb{0, 0, 0, 1, 1, 1, 4, 4, 4, -1, 0.5f, 2, 0.2f, 0.4f, 0.1f};
  std::vector<std::uint16_t> a16(rgb.size()), b16(rgb.size());
  std::vector<std::uint8_t> a8(rgb.size());
  spazio->fromWorkingSpace(rgb.data(), a16.data(), rgb.size() / 3);
  spazio->fromWorkingSpace(rgb.data(), a8.data(), rgb.size() / 3);
  spazio->fromWorkingSpaceByLittleCMS(rgb.data(), b16.data(), rgb.size() / 3);
  return 0;
}
