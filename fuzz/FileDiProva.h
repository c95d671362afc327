#pragma once
// For readers that take a path: the fuzzer's bytes in one file of this
// process under the temporary folder, rewritten for every input and removed
// when the process ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/Paths.h"

namespace zafolvi::fuzz {

inline const std::string& fileDiProva(const std::uint8_t* dati, std::size_t n) {
  struct File {
    std::string percorso =
        platform::temporaryFolder() + "/zafolvi-fuzz-" + std::to_string(::getpid());
    ~File() { std::remove(percorso.c_str()); }
  };
  static const File file;
  std::ofstream(file.percorso, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(dati), static_cast<std::streamsize>(n));
  return file.percorso;
}

}  // namespace zafolvi::fuzz
