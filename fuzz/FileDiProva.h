#pragma once
// For readers that take a path: the fuzzer's bytes in one file of this
// process under the temporary folder, rewritten for every input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/Paths.h"

namespace zafolvi::fuzz {

inline const std::string& fileDiProva(const std::uint8_t* dati, std::size_t n) {
  static const std::string percorso =
      platform::temporaryFolder() + "/zafolvi-fuzz-" + std::to_string(::getpid());
  std::ofstream(percorso, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(dati), static_cast<std::streamsize>(n));
  return percorso;
}

}  // namespace zafolvi::fuzz
