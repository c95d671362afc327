#include "encoders/DNGWriterDate.h"

namespace zafolvi::DNGWriter {

std::string dataOraISO(std::time_t quando) {
  std::tm t{};
  localtime_r(&quando, &t);
  char testo[40];
  const std::size_t n = std::strftime(testo, sizeof testo, "%Y-%m-%dT%H:%M:%S%z", &t);
  std::string s(testo, n);
  // strftime gives "+0200"; the internet form wants "+02:00".
  if (s.size() >= 5) s.insert(s.size() - 2, 1, ':');
  return s;
}

}  // namespace zafolvi::DNGWriter
