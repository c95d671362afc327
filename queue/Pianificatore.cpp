/*
 * Keeps the total of estimates and the reserved names; each prenota() must be matched by one
 * libera() with equal arguments.
 */
#include "queue/Pianificatore.h"

#include <algorithm>

namespace zafolvi {

void Pianificatore::prenota(const std::string& destinazione, std::uint64_t stima) {
  riservati_.insert(destinazione);
  memoria_ += stima;
  ++inVolo_;
}

void Pianificatore::libera(const std::string& destinazione, std::uint64_t stima) {
  memoria_ -= std::min(memoria_, stima);
  riservati_.erase(destinazione);
  --inVolo_;
}

}  // namespace zafolvi
