// The settings file: any bytes load as a store (an unreadable file as an
// empty one), and the conversion settings, the language and the count of
// parallel conversions read from it take values they accept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/ConversionSettings.h"
#include "core/Lingua.h"
#include "fuzz/FileDiProva.h"
#include "platform/Defaults.h"
#include "queue/Parallelo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const zafolvi::platform::Defaults store(zafolvi::fuzz::fileDiProva(dati, n));
  const auto impostazioni = zafolvi::ConversionSettings::caricate(store);
  (void)impostazioni.dizionario();
  if (const auto lingua = store.text(zafolvi::Lingua::key))
    (void)zafolvi::Lingua::ingleseDa(*lingua);
  if (zafolvi::Parallelo::massimo(store) < 1) std::abort();
  return 0;
}
