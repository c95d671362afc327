#pragma once
// ICC profiles for the chooser's tests, each test in a data folder of its own
// (the imported-profile store lives under XDG_DATA_HOME). The store's cache
// is keyed by file name, so each test also names its files apart.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ColorSpace.h"
#include "platform/Random.h"
#include "tests/tools/Ambiente.h"
#include "tests/tools/TestData.h"

namespace zafolvi::test {

class ProfiliDiProva {
 public:
  ProfiliDiProva() : ambiente_("XDG_DATA_HOME", dati_.path().c_str()) {}

  // A matrix RGB working space: accepted.
  static std::vector<std::uint8_t> valido() {
    using platform::ColorSpace;
    return ColorSpace::named(ColorSpace::Named::adobeRGB1998)->iccData();
  }
  // The same bytes as a printer profile: refused as table-based.
  static std::vector<std::uint8_t> stampante() {
    auto b = valido();
    const char classe[] = "prtr";
    std::copy(classe, classe + 4, b.begin() + 12);
    return b;
  }
  // Not a profile at all.
  static std::vector<std::uint8_t> rotto() { return std::vector<std::uint8_t>(300, 0x2a); }

  // A file outside the store with a name unique to this test.
  std::string file(const std::string& nome, const std::vector<std::uint8_t>& byte) {
    const std::string path = sorgenti_.file(unico(nome));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(byte.data()),
               static_cast<std::streamsize>(byte.size()));
    return path;
  }
  std::string unico(const std::string& nome) const { return tag_ + "-" + nome; }

 private:
  ScratchFolder dati_, sorgenti_;
  Ambiente ambiente_;
  std::string tag_ = platform::uuidText().substr(0, 8);
};

}  // namespace zafolvi::test
