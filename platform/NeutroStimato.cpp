/*
 * Sums black-subtracted samples by colour one block at a time, adds a block to the running totals
 * only when none of its sites is clipped, and returns the three means as ratios to green.
 */
#include "platform/NeutroStimato.h"

#include <algorithm>
#include <cmath>

namespace zafolvi::platform {

std::optional<std::array<double, 3>> neutroStimato(const MosaicoGrezzo& m) {
  if (!m.siti || m.larghezza < 2 || m.altezza < 2 || m.passo < m.larghezza) return std::nullopt;
  // Sites within 25 levels of white count as clipped, as LibRaw has it.
  const double tetto = m.bianco - 25;
  std::array<double, 3> somma{}, conta{};
  for (int y0 = 0; y0 < m.altezza; y0 += 8)
    for (int x0 = 0; x0 < m.larghezza; x0 += 8) {
      std::array<double, 3> s{}, n{};
      bool tagliato = false;
      for (int y = y0; y < std::min(y0 + 8, m.altezza) && !tagliato; ++y)
        for (int x = x0; x < std::min(x0 + 8, m.larghezza); ++x) {
          const double v = m.siti[y * m.passo + x];
          if (v > tetto) {
            tagliato = true;
            break;
          }
          // Parity of row and column picks the entry of the 2x2 pattern: x = 5, y = 2 gives k = 1.
          const int k = (y % 2) * 2 + x % 2;
          // The cap keeps c inside the three-element sums.
          const int c = std::min<int>(m.pattern[static_cast<std::size_t>(k)], 2);
          s[static_cast<std::size_t>(c)] += std::max(v - m.nero[static_cast<std::size_t>(k)], 0.0);
          n[static_cast<std::size_t>(c)] += 1;
        }
      if (tagliato) continue;
      for (std::size_t c = 0; c < 3; ++c) {
        somma[c] += s[c];
        conta[c] += n[c];
      }
    }
  std::array<double, 3> media{};
  for (std::size_t c = 0; c < 3; ++c) {
    // Past this check the green mean is above zero, so the divisions below are defined.
    if (!(conta[c] > 0) || !(somma[c] > 0)) return std::nullopt;
    media[c] = somma[c] / conta[c];
  }
  // Means of 200, 400 and 300 give 0.5, 1 and 0.75.
  return std::array<double, 3>{media[0] / media[1], 1.0, media[2] / media[1]};
}

}  // namespace zafolvi::platform
