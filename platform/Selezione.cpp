#include "platform/Selezione.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "platform/Parallel.h"

namespace zafolvi::platform {
namespace {

// Bits of a digit: the histogram of a chunk stays in the first-level cache.
constexpr int kBit = 12;
constexpr std::size_t kCaselle = std::size_t{1} << kBit;
// Keys per chunk of the histograms, whatever the threads.
constexpr std::ptrdiff_t kPezzo = std::ptrdiff_t{1} << 16;
// Up to this many keys, ordering a copy costs less than the histograms.
constexpr std::size_t kDiretta = std::size_t{1} << 13;

struct Richiesta {
  std::size_t rango;  // among the keys at hand
  std::size_t posto;  // in the answer
};

bool perRango(const Richiesta& a, const Richiesta& b) { return a.rango < b.rango; }

template <class K>
void perOrdine(std::vector<K> chiavi, std::vector<Richiesta> richieste, std::vector<K>& esiti) {
  std::sort(richieste.begin(), richieste.end(), perRango);
  // Each rank is at or past the one before, whose place nth_element has fixed.
  auto da = chiavi.begin();
  for (const Richiesta& r : richieste) {
    const auto qui = chiavi.begin() + static_cast<std::ptrdiff_t>(r.rango);
    std::nth_element(da, qui, chiavi.end());
    esiti[r.posto] = *qui;
    da = qui;
  }
}

// A bin that holds asked ranks: its digit, those ranks counted from its first
// key, and its keys.
template <class K>
struct Casella {
  std::size_t cifra;
  std::vector<Richiesta> richieste;
  std::vector<K> chiavi;
};

// The keys share their leading bits down to bit `aperti`; the next digit
// below tells the bins apart.
template <class K>
void seleziona(std::span<const K> chiavi, int aperti, std::vector<Richiesta> richieste,
               std::vector<K>& esiti) {
  const std::size_t n = chiavi.size();
  if (n <= kDiretta) {
    perOrdine(std::vector<K>(chiavi.begin(), chiavi.end()), std::move(richieste), esiti);
    return;
  }
  const int spostamento = std::max(aperti - kBit, 0);
  const K maschera = static_cast<K>((K{1} << (aperti - spostamento)) - 1);
  const auto cifra = [spostamento, maschera](K k) {
    return static_cast<std::size_t>(k >> spostamento & maschera);
  };
  const auto quanti = static_cast<std::ptrdiff_t>(n);
  const std::size_t pezzi = (n + kPezzo - 1) / kPezzo;
  // conti[p * kCaselle + c]: the keys of chunk p in bin c.
  const std::unique_ptr<std::uint32_t[]> conti(new std::uint32_t[pezzi * kCaselle]);
  parallelStrips(quanti, kPezzo, [&](std::ptrdiff_t i0, std::ptrdiff_t i1) {
    std::uint32_t* c = conti.get() + static_cast<std::size_t>(i0 / kPezzo) * kCaselle;
    std::fill(c, c + kCaselle, 0u);
    for (std::ptrdiff_t i = i0; i < i1; ++i) ++c[cifra(chiavi[static_cast<std::size_t>(i)])];
  });
  std::vector<std::size_t> inCasella(kCaselle, 0);
  for (std::size_t p = 0; p < pezzi; ++p)
    for (std::size_t c = 0; c < kCaselle; ++c) inCasella[c] += conti[p * kCaselle + c];

  std::sort(richieste.begin(), richieste.end(), perRango);
  std::vector<Casella<K>> scelte;
  std::size_t c = 0, prima = 0;  // prima: the keys in the bins below c
  for (const Richiesta& r : richieste) {
    assert(r.rango < n);
    while (prima + inCasella[c] <= r.rango) prima += inCasella[c++];
    if (scelte.empty() || scelte.back().cifra != c) scelte.push_back({c, {}, {}});
    scelte.back().richieste.push_back({r.rango - prima, r.posto});
  }
  if (spostamento == 0) {
    // The bin is the whole key.
    const K sopra = chiavi[0] & static_cast<K>(~maschera);
    for (const Casella<K>& s : scelte)
      for (const Richiesta& r : s.richieste) esiti[r.posto] = sopra | static_cast<K>(s.cifra);
    return;
  }

  // Each chunk writes its keys of a chosen bin after those of the chunks
  // before it. quale[c]: 1 + which chosen bin c is, or 0.
  std::vector<std::uint32_t> quale(kCaselle, 0);
  for (std::size_t s = 0; s < scelte.size(); ++s) {
    quale[scelte[s].cifra] = static_cast<std::uint32_t>(s + 1);
    scelte[s].chiavi.resize(inCasella[scelte[s].cifra]);
  }
  parallelStrips(quanti, kPezzo, [&](std::ptrdiff_t i0, std::ptrdiff_t i1) {
    const auto p = static_cast<std::size_t>(i0 / kPezzo);
    std::vector<K*> dove(scelte.size());
    for (std::size_t s = 0; s < scelte.size(); ++s) {
      std::size_t prime = 0;
      for (std::size_t q = 0; q < p; ++q) prime += conti[q * kCaselle + scelte[s].cifra];
      dove[s] = scelte[s].chiavi.data() + prime;
    }
    for (std::ptrdiff_t i = i0; i < i1; ++i) {
      const K k = chiavi[static_cast<std::size_t>(i)];
      if (const std::uint32_t s = quale[cifra(k)]; s != 0) *dove[s - 1]++ = k;
    }
  });
  // Each bin answers its own ranks.
  parallelFor(static_cast<std::ptrdiff_t>(scelte.size()), [&](std::ptrdiff_t s) {
    Casella<K>& scelta = scelte[static_cast<std::size_t>(s)];
    const std::vector<K> suoi = std::move(scelta.chiavi);
    seleziona(std::span<const K>(suoi), spostamento, std::move(scelta.richieste), esiti);
  });
}

template <class K>
std::vector<K> ai(std::span<const K> chiavi, std::span<const std::size_t> ranghi) {
  std::vector<K> esiti(ranghi.size());
  std::vector<Richiesta> richieste;
  richieste.reserve(ranghi.size());
  for (std::size_t i = 0; i < ranghi.size(); ++i) {
    assert(ranghi[i] < chiavi.size());
    richieste.push_back({ranghi[i], i});
  }
  if (!richieste.empty())
    seleziona(chiavi, static_cast<int>(8 * sizeof(K)), std::move(richieste), esiti);
  return esiti;
}

}  // namespace

std::vector<std::uint32_t> chiaviAiRanghi(std::span<const std::uint32_t> chiavi,
                                          std::span<const std::size_t> ranghi) {
  return ai(chiavi, ranghi);
}

std::vector<std::uint64_t> chiaviAiRanghi(std::span<const std::uint64_t> chiavi,
                                          std::span<const std::size_t> ranghi) {
  return ai(chiavi, ranghi);
}

float medianaAlta(std::span<const std::uint32_t> chiavi) {
  assert(!chiavi.empty());
  const std::size_t mezzo[] = {chiavi.size() / 2};
  return valoreDellaChiave(chiaviAiRanghi(chiavi, mezzo)[0]);
}

}  // namespace zafolvi::platform
