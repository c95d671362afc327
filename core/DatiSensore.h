#pragma once
// The visible Bayer mosaic of one RAW file with what later steps need to
// interpret it (pattern, black and white levels, colour matrices, as-shot
// neutral, orientation, default crop, camera names), read through LibRaw's
// C interface. Only three-colour Bayer sensors are accepted; the reader
// throws ConversionError::unsupportedRAW for any other sensor and cannotOpen
// for a file it cannot read.
#include <libraw/libraw.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "encoders/DNGOpzioni.h"

namespace zafolvi {

struct DatiSensore {
  std::vector<std::uint16_t> cfa;         // larghezza x altezza, row-major, as unpacked
  int larghezza = 0;                      // visible width in sites (>= 16)
  int altezza = 0;                        // visible height in sites (>= 16)
  std::array<std::uint8_t, 4> pattern{};  // colour of the 2x2 sites: 0 R, 1 G, 2 B
  std::array<double, 4> nero{};           // black level of each 2x2 site
  double bianco = 0;                      // white level
  std::array<double, 9> colorMatrix{};    // XYZ -> camera, row-major
  std::array<double, 3> neutro{1, 1, 1};  // as-shot neutral, green 1
  std::array<double, 9> versoSRGB{};      // white-balanced camera -> linear sRGB
  std::uint16_t orientamento = 1;         // 1, 3, 6 or 8
  Ritaglio ritaglio;                      // default crop inside the visible area
  double aspettoPixel = 1.0;              // width of a site over its height (LibRaw's pixel_aspect)
  std::string marca;
  std::string modello;
  double rumoreTolto = 0;  // noise slope already removed from cfa; 0 as read

  // `marca` and `modello` joined by one blank, leaving out an empty one.
  std::string nomeFotocamera() const;

  // Reads the file. Throws ConversionError (cannotOpen, unsupportedRAW).
  static DatiSensore leggi(const std::string& file);

  // The reader's checks and copies over an unpacked LibRaw record; `colore`
  // is LibRaw's colour of a visible site (libraw_COLOR). Separate from
  // leggi() so that records LibRaw would give for other cameras can be tested.
  static DatiSensore daLibRaw(const libraw_data_t& dati,
                              const std::function<int(int riga, int colonna)>& colore);
};

}  // namespace zafolvi
