/*
 * Builds the display text of a storage choice, taking its sample depth from bit().
 */
#include "encoders/DNGOpzioni.h"

namespace zafolvi {

std::string label(DNGCodifica codifica, DNGCompression compressione) {
  const char* name = codifica == DNGCodifica::jpeg ? "JPEG" : "JPEG XL";
  return std::string(name) + " (" + std::to_string(bit(codifica, compressione)) + " bit)";
}

}  // namespace zafolvi
