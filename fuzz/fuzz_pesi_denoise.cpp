// The mosaic denoise network's weights file ("ZADN"): any bytes give a
// network whose weights are exactly the rest of the file, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "processing/Rete.h"
#include "processing/ReteDenoise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::span<const std::uint8_t> file(dati, n);
  const auto letta = zafolvi::Rete::leggi(file);
  if (!letta) return 0;
  if (letta->second.size() != 4 * static_cast<std::size_t>(letta->first.numeroPesi())) std::abort();
  (void)zafolvi::ReteDenoise::carica(file);
  return 0;
}
