/*
 * Maps each DNG compression choice to its menu text; the Italian literals double as lookup keys
 * for L's English table.
 */
#include "core/EtichetteDNG.h"

#include "core/Lingua.h"

namespace zafolvi {

std::string label(DNGCompression c) {
  switch (c) {
    case DNGCompression::none:
      return L("Non compresso");
    case DNGCompression::lossless:
      return L("Compresso senza perdita");
    case DNGCompression::lossy:
      return L("Compresso con perdita");
  }
  return {};
}

}  // namespace zafolvi
