#pragma once
// The neutral of a shot estimated from its own Bayer mosaic, for files whose
// camera balanced automatically without recording how: the mean of each
// colour over 8 x 8 blocks of sites, leaving out every block that holds a
// clipped site (LibRaw's automatic white balance works the same way).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zafolvi::platform {

struct MosaicoGrezzo {
  const std::uint16_t* siti = nullptr;    // first visible site
  int larghezza = 0, altezza = 0;         // visible sites
  std::ptrdiff_t passo = 0;               // sites from one row to the next
  std::array<std::uint8_t, 4> pattern{};  // colour of the 2x2 sites: 0 R, 1 G, 2 B
  std::array<double, 4> nero{};           // black level of each 2x2 site
  double bianco = 0;                      // white level
};

// The camera's raw values of grey (R, G, B) with green 1; nothing when no
// block is usable or a colour sums to nothing.
std::optional<std::array<double, 3>> neutroStimato(const MosaicoGrezzo& m);

}  // namespace zafolvi::platform
