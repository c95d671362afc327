// The restoration network's weights file ("ZAN1" / "ZAH1"): any bytes give
// the header and tensors, or nothing; a network is built from what is read
// only when every tensor it needs has its form.
#include <cstddef>
#include <cstdint>
#include <span>

#include "processing/ReteDopo.h"
#include "processing/ReteDopoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const auto pesi = zafolvi::ReteDopoFile::leggi(std::span<const std::uint8_t>(dati, n));
  if (pesi) (void)zafolvi::ReteDopo::daPesi(*pesi);
  return 0;
}
