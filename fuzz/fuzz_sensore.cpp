// The sensor reader over LibRaw: any bytes give a mosaic that lies inside
// what LibRaw unpacked, or ConversionError; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/DatiSensore.h"
#include "encoders/ConversionError.h"
#include "fuzz/FileDiProva.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  try {
    const auto s = zafolvi::DatiSensore::leggi(zafolvi::fuzz::fileDiProva(dati, n));
    if (s.cfa.size() != static_cast<std::size_t>(s.larghezza) * s.altezza) std::abort();
  } catch (const zafolvi::ConversionError&) {
  }
  return 0;
}
