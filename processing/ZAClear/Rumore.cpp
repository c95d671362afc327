#include "processing/ZAClear/Rumore.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Parallel.h"
#include "platform/Selezione.h"

namespace zafolvi::ZAClear::detail {
namespace {

// The samples of the noise model: S and its local mean E at rows and
// columns 8, 13, ... up to 8 short of the far side, numbered in the order of
// a sweep by rows. Each has a key that orders by level, then by number: the
// order of a stable sort by level, made total, so that selecting by rank
// gives the samples that sort would put at those ranks.
struct Campioni {
  std::ptrdiff_t nx = 0, ny = 0, n = 0;
  // Left unset when made: the threads that fill it fault its pages.
  std::unique_ptr<std::uint64_t[]> chiavi;
};

// Rows of samples per chunk of the passes over them.
constexpr std::ptrdiff_t kRigheCampioni = 16;

// A coordinate of the sample grid.
constexpr std::ptrdiff_t lungoLaGriglia(std::ptrdiff_t i) { return 8 + 5 * i; }

Campioni campioni(platform::ConstPlaneView S, platform::ConstPlaneView E) {
  Campioni c;
  c.nx = std::max<std::ptrdiff_t>((S.width() - 16 + 4) / 5, 0);
  c.ny = std::max<std::ptrdiff_t>((S.height() - 16 + 4) / 5, 0);
  c.n = c.nx * c.ny;
  assert(c.n < (std::ptrdiff_t{1} << 32));
  c.chiavi.reset(new std::uint64_t[static_cast<std::size_t>(c.n)]);
  platform::parallelStrips(c.ny, kRigheCampioni, [&](std::ptrdiff_t j0, std::ptrdiff_t j1) {
    for (std::ptrdiff_t j = j0; j < j1; ++j) {
      const float* e = E.row(lungoLaGriglia(j));
      std::uint64_t* riga = c.chiavi.get() + j * c.nx;
      for (std::ptrdiff_t i = 0; i < c.nx; ++i)
        riga[i] = std::uint64_t{platform::chiaveOrdinata(e[lungoLaGriglia(i)])} << 32 |
                  static_cast<std::uint32_t>(j * c.nx + i);
    }
  });
  return c;
}

// Ranks [i0, i1) of the samples in level order and the middle one among
// them, between two fractions of the n samples.
struct Ranghi {
  std::ptrdiff_t i0, i1, centro;
};

Ranghi ranghi(std::ptrdiff_t n, double da, double a) {
  const auto i0 = static_cast<std::ptrdiff_t>(da * static_cast<double>(n));
  const auto i1 = std::max(static_cast<std::ptrdiff_t>(a * static_cast<double>(n)), i0 + 1);
  assert(i0 >= 0 && i1 <= n);
  return {i0, i1, (i0 + i1) / 2};
}

// The keys of ranks [i0, i1): from that of rank i0 up to that of rank i1, or
// to the end.
struct Tra {
  std::uint64_t primo, oltre;
  bool finoInFondo;
  bool dentro(std::uint64_t chiave) const {
    return chiave >= primo && (finoInFondo || chiave < oltre);
  }
};

}  // namespace

std::pair<Fascia, Fascia> fasceRumore(platform::ConstPlaneView S, platform::ConstPlaneView E) {
  const Campioni c = campioni(S, E);
  const std::ptrdiff_t n = c.n;
  // Every side is at least 16 pixels before the padding, so there are
  // samples; without any, both bands are left at zero.
  if (n == 0) return {};
  const Ranghi bande[2] = {ranghi(n, 0.01, 0.06), ranghi(n, 0.55, 0.75)};
  // The keys of ranks i0, centro and i1 of each band; a band that runs to
  // the end asks for the last one, and has no use for it.
  std::vector<std::size_t> chiesti;
  for (const Ranghi& r : bande)
    for (std::ptrdiff_t i : {r.i0, r.centro, std::min(r.i1, n - 1)})
      chiesti.push_back(static_cast<std::size_t>(i));
  const std::vector<std::uint64_t> k =
      platform::chiaviAiRanghi({c.chiavi.get(), static_cast<std::size_t>(n)}, chiesti);
  const Tra tra[2] = {{k[0], k[2], bande[0].i1 == n}, {k[3], k[5], bande[1].i1 == n}};

  // The deviations of each band, strip after strip (their median does not
  // depend on their order).
  using Conti = std::array<std::size_t, 2>;
  std::vector<Conti> inizi(static_cast<std::size_t>((c.ny + kRigheCampioni - 1) / kRigheCampioni) +
                           1);
  const auto perBanda = [&](std::ptrdiff_t j0, std::ptrdiff_t j1, auto&& f) {
    for (std::ptrdiff_t j = j0; j < j1; ++j)
      for (std::ptrdiff_t i = 0; i < c.nx; ++i) {
        const std::uint64_t chiave = c.chiavi[static_cast<std::size_t>(j * c.nx + i)];
        for (int b = 0; b < 2; ++b)
          if (tra[b].dentro(chiave)) f(b, j, i);
      }
  };
  platform::parallelStrips(c.ny, kRigheCampioni, [&](std::ptrdiff_t j0, std::ptrdiff_t j1) {
    Conti& conti = inizi[static_cast<std::size_t>(j0 / kRigheCampioni) + 1];
    perBanda(j0, j1, [&](int b, std::ptrdiff_t, std::ptrdiff_t) { ++conti[b]; });
  });
  for (std::size_t s = 1; s < inizi.size(); ++s)
    for (int b = 0; b < 2; ++b) inizi[s][b] += inizi[s - 1][b];
  const Conti quanti = inizi.back();
  std::unique_ptr<std::uint32_t[]> scarti[2];
  for (int b = 0; b < 2; ++b) {
    assert(quanti[b] == static_cast<std::size_t>(bande[b].i1 - bande[b].i0));
    scarti[b].reset(new std::uint32_t[quanti[b]]);
  }
  platform::parallelStrips(c.ny, kRigheCampioni, [&](std::ptrdiff_t j0, std::ptrdiff_t j1) {
    const Conti& da = inizi[static_cast<std::size_t>(j0 / kRigheCampioni)];
    std::uint32_t* o[2] = {scarti[0].get() + da[0], scarti[1].get() + da[1]};
    perBanda(j0, j1, [&](int b, std::ptrdiff_t j, std::ptrdiff_t i) {
      const std::ptrdiff_t x = lungoLaGriglia(i), y = lungoLaGriglia(j);
      *o[b]++ = platform::chiaveOrdinata(std::fabs(S(x, y) - E(x, y)));
    });
  });

  Fascia fasce[2];
  for (int b = 0; b < 2; ++b) {
    const float r = platform::medianaAlta({scarti[b].get(), quanti[b]}) / 0.6745f;
    // The low half of a key is the sample's number.
    const auto centro = static_cast<std::uint32_t>(k[3 * b + 1]);
    fasce[b] = {E(lungoLaGriglia(centro % c.nx), lungoLaGriglia(centro / c.nx)), r * r};
  }
  return {fasce[0], fasce[1]};
}

}  // namespace zafolvi::ZAClear::detail
