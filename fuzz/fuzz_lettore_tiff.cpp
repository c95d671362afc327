// The tests' own TIFF directory reader (the tag checks of the DNG writer's
// tests): any bytes give directories or an exception, never a read outside
// the file.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "tests/encoders/DNGTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const std::span<const std::uint8_t> file(dati, n);
  try {
    const auto d = zafolvi::test::readDNG(file);
    for (const auto* dir : {&d.ifd0, &d.raw, &d.preview, &d.exif})
      for (const auto& [tag, valore] : dir->tags) {
        (void)tag;
        (void)valore.all();
        (void)valore.text();
      }
  } catch (const std::exception&) {
  }
  return 0;
}
