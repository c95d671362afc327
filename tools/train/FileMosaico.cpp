/*
 * Reads and writes the training files as flat byte sequences with a four-letter tag in front.
 * Writers collect the whole file in memory through metti() and store it with scrivi(); the reader
 * loads everything, then takes the fields in the same order. There are no field names or lengths,
 * so leggiMosaico() and scriviMosaico() must change together. Failures surface as
 * std::runtime_error with the path in the message.
 */
#include "tools/train/FileMosaico.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/ByteReader.h"

namespace zafolvi::addestra {

namespace {

// Appends the value's bytes as they lie in memory. The type T sets the field's width in the file,
// which is why some calls spell it out.
template <class T>
void metti(std::vector<char>& b, T v) {
  const char* p = reinterpret_cast<const char*>(&v);
  b.insert(b.end(), p, p + sizeof v);
}

void scrivi(const std::string& percorso, const std::vector<char>& b) {
  std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
  f.write(b.data(), static_cast<std::streamsize>(b.size()));
  // The stream keeps its failure state, so this one check after the flush covers the open and the
  // write as well.
  if (!f.flush()) throw std::runtime_error("cannot write " + percorso);
}

}  // namespace

DatiSensore leggiMosaico(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + percorso);
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)),
                                    std::istreambuf_iterator<char>());
  try {
    platform::ByteReader r(b);
    if (r.text(4) != "ZAM1") throw std::runtime_error("not a mosaic: " + percorso);
    DatiSensore d;
    d.larghezza = static_cast<int>(r.u32());
    d.altezza = static_cast<int>(r.u32());
    // Checked before the samples are allocated. A stored size above the range of int turns
    // negative in the cast and is rejected by the lower bound.
    if (d.larghezza < 16 || d.altezza < 16 || d.larghezza > 65536 || d.altezza > 65536)
      throw std::runtime_error("bad size: " + percorso);
    for (auto& p : d.pattern) p = r.u8();
    auto f64 = [&] {
      const std::uint64_t u = r.u64();
      double v;
      std::memcpy(&v, &u, sizeof v);
      return v;
    };
    for (auto& n : d.nero) n = f64();
    d.bianco = f64();
    for (auto& n : d.neutro) n = f64();
    for (auto& n : d.versoSRGB) n = f64();
    // Widened before multiplying: 65536 × 65536 is 2^32, which does not fit an int.
    d.cfa.resize(static_cast<std::size_t>(d.larghezza) * static_cast<std::size_t>(d.altezza));
    for (auto& v : d.cfa) v = r.u16();
    return d;
  } catch (const platform::Truncated&) {
    throw std::runtime_error("truncated mosaic: " + percorso);
  }
}

void scriviMosaico(const std::string& percorso, const DatiSensore& d) {
  std::vector<char> b{'Z', 'A', 'M', '1'};
  metti<std::int32_t>(b, d.larghezza);
  metti<std::int32_t>(b, d.altezza);
  for (auto p : d.pattern) metti<std::uint8_t>(b, p);
  for (double n : d.nero) metti(b, n);
  metti(b, d.bianco);
  for (double n : d.neutro) metti(b, n);
  for (double n : d.versoSRGB) metti(b, n);
  for (auto v : d.cfa) metti(b, v);
  scrivi(percorso, b);
}

void scriviImmagine(const std::string& percorso, const std::vector<std::uint16_t>& rgb, int w,
                    int h) {
  std::vector<char> b{'Z', 'A', 'R', '1'};
  metti<std::int32_t>(b, w);
  metti<std::int32_t>(b, h);
  for (auto v : rgb) metti(b, v);
  scrivi(percorso, b);
}

}  // namespace zafolvi::addestra
