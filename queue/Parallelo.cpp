/*
 * Works out the count limit, the memory budget and the per-file estimate of a batch. The overloads
 * with plain numbers do the arithmetic; the others read the store, the system or the file and pass
 * the values on.
 */
#include "queue/Parallelo.h"

#include <algorithm>
#include <cmath>

#include "core/RawProbe.h"
#include "platform/Defaults.h"
#include "platform/SystemInfo.h"
#include "processing/ReteDenoise.h"
#include "processing/ReteDopo.h"

namespace zafolvi::Parallelo {

int coreDiPrestazione() {
  const int cores = platform::physicalCores();
  return cores > 0 ? cores : 1;
}

int automatico(int core) {
  if (core >= 16) return 8;
  if (core < 2) return 1;
  return core / 2;
}

int automatico() { return automatico(coreDiPrestazione()); }

int massimo(const platform::Defaults& store) {
  if (auto stored = store.integer(key); stored && *stored > 0)
    return static_cast<int>(std::min<std::int64_t>(*stored, 1 << 20));
  return automatico();
}

int massimo() { return massimo(platform::Defaults::standard()); }

// The min stops the unsigned subtraction from wrapping: 16 GiB with 1 GiB of networks leaves 7
// GiB, with 9 GiB it leaves 0.
std::uint64_t memoriaDisponibile(std::uint64_t fisica, std::uint64_t reti) {
  const std::uint64_t meta = fisica / 2;
  return meta - std::min(meta, reti);
}

std::uint64_t memoriaReti() {
  std::uint64_t n = 0;
  if (const ReteDopo* r = ReteDopo::condivisa()) n += r->memoria();
  if (const ReteDenoise* r = ReteDenoise::condivisa()) n += r->memoria();
  return n;
}

std::uint64_t memoriaDisponibile() {
  return memoriaDisponibile(platform::physicalMemory(), memoriaReti());
}

std::uint64_t memoriaStimata(std::int64_t larghezza, std::int64_t altezza, double scala) {
  double base = 3'840'000'000.0;
  if (larghezza > 0 && altezza > 0)
    base = static_cast<double>(larghezza) * static_cast<double>(altezza) * 64.0;
  // At scale 0.5 the square, 0.25, is raised to 0.4, so 6000 x 4000 pixels give 614,400,000 bytes.
  double fattore = std::max(scala * scala, 0.4);
  // A scale that is not a number would make the estimate meaningless; the
  // full-size factor keeps the budget honest.
  if (!std::isfinite(fattore)) fattore = 1.0;
  const double stima = base * fattore;
  // Converting a double beyond 64 bits is undefined, so larger estimates saturate first.
  if (!(stima < 1.8e19)) return UINT64_MAX;
  return static_cast<std::uint64_t>(stima);
}

std::uint64_t memoriaStimata(const std::string& file, double scala) {
  const auto size = dimensioniPixel(file);
  return memoriaStimata(size ? size->first : 0, size ? size->second : 0, scala);
}

}  // namespace zafolvi::Parallelo
