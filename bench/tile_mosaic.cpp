// Makes a large mosaic DNG for timing runs by tiling the visible mosaic of a
// real RAW file: tile_mosaic IN.RAW OUT.dng [WIDTH HEIGHT] (default 6000 x 4000).
#include <cstdio>
#include <cstdlib>

#include "core/DatiSensore.h"
#include "encoders/ConversionError.h"
#include "platform/Numbers.h"
#include "tests/tools/SyntheticDNG.h"

int main(int argc, char** argv) {
  using namespace zafolvi;
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "uso: tile_mosaic IN OUT.dng [LARGHEZZA ALTEZZA]\n");
    return 2;
  }
  int w = 6000, h = 4000;
  if (argc == 5) {
    auto pw = platform::parseInteger(argv[3]), ph = platform::parseInteger(argv[4]);
    if (!pw || !ph || *pw < 16 || *ph < 16 || *pw > 30000 || *ph > 30000) return 2;
    w = static_cast<int>(*pw & ~1LL);
    h = static_cast<int>(*ph & ~1LL);
  }
  try {
    const DatiSensore d = DatiSensore::leggi(argv[1]);
    // Whole 2x2 cells only, so the pattern repeats across tile seams.
    const int tw = d.larghezza & ~1, th = d.altezza & ~1;
    test::SyntheticDNG dng;
    dng.width = w;
    dng.height = h;
    dng.pattern = d.pattern;
    for (int k = 0; k < 4; ++k)
      dng.black[static_cast<std::size_t>(k)] =
          static_cast<std::uint16_t>(d.nero[static_cast<std::size_t>(k)]);
    dng.white = static_cast<std::uint32_t>(d.bianco);
    dng.make = d.marca;
    dng.model = d.modello;
    dng.uniqueCameraModel = d.nomeFotocamera();
    dng.asShotNeutral = d.neutro;
    dng.colorMatrix1 = d.colorMatrix;
    dng.samples.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        dng.samples[static_cast<std::size_t>(y) * w + x] =
            d.cfa[static_cast<std::size_t>(y % th) * d.larghezza + (x % tw)];
    if (!test::writeSyntheticDNG(argv[2], dng)) return 1;
  } catch (const ConversionError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
