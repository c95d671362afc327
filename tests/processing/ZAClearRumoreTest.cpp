// The noise bands are those of the samples sorted by level, ties kept in the
// order of the sweep, bit for bit: on planes from one sample (each band runs
// to the end of the list) to tens of thousands, with levels that tie often,
// both signed zeros among them (the level given back is the sample's own),
// and negative levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/Plane.h"
#include "processing/ZAClear/Rumore.h"

namespace zafolvi::ZAClear::detail {
namespace {

struct Campione {
  float luce, scarto;
};

Fascia ordinata(const std::vector<Campione>& ordine, double da, double a) {
  const auto n = static_cast<std::ptrdiff_t>(ordine.size());
  const auto i0 = static_cast<std::ptrdiff_t>(da * static_cast<double>(n));
  const auto i1 = std::max(static_cast<std::ptrdiff_t>(a * static_cast<double>(n)), i0 + 1);
  std::vector<float> scarti;
  for (auto i = i0; i < i1; ++i) scarti.push_back(ordine[static_cast<std::size_t>(i)].scarto);
  std::sort(scarti.begin(), scarti.end());
  const float r = scarti[scarti.size() / 2] / 0.6745f;
  return {ordine[static_cast<std::size_t>((i0 + i1) / 2)].luce, r * r};
}

std::pair<Fascia, Fascia> attese(const platform::Plane& S, const platform::Plane& E) {
  std::vector<Campione> ordine;
  for (std::ptrdiff_t y = 8; y < S.height() - 8; y += 5)
    for (std::ptrdiff_t x = 8; x < S.width() - 8; x += 5)
      ordine.push_back({E.view()(x, y), std::fabs(S.view()(x, y) - E.view()(x, y))});
  std::stable_sort(ordine.begin(), ordine.end(),
                   [](const Campione& a, const Campione& b) { return a.luce < b.luce; });
  return {ordinata(ordine, 0.01, 0.06), ordinata(ordine, 0.55, 0.75)};
}

// How the levels of E are drawn.
enum class Livelli { Liberi, PochiConZeri, Negativi };

void riempi(platform::Plane& S, platform::Plane& E, Livelli livelli, unsigned seme) {
  std::mt19937 caso(seme);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (std::ptrdiff_t y = 0; y < S.height(); ++y)
    for (std::ptrdiff_t x = 0; x < S.width(); ++x) {
      float e = u(caso);
      if (livelli == Livelli::PochiConZeri) {
        const int k = static_cast<int>(e * 8);
        e = k == 0 ? -0.0f : k == 1 ? 0.0f : static_cast<float>(k) / 8;
      } else if (livelli == Livelli::Negativi) {
        e = e * 2 - 1.5f;
      }
      E.row(y)[x] = e;
      S.row(y)[x] = e + (u(caso) - 0.5f) * 0.1f;
    }
}

TEST(ZAClearRumoreTest, BandsAreThoseOfTheStableSortByLevel) {
  struct Lato {
    std::ptrdiff_t w, h;
  };
  // 1, 2 and 3 samples; a few hundred; more than 8192 spread over bins.
  for (const Lato lato : {Lato{17, 17}, Lato{17, 22}, Lato{27, 17}, Lato{120, 90}, Lato{600, 700}})
    for (Livelli livelli : {Livelli::Liberi, Livelli::PochiConZeri, Livelli::Negativi}) {
      platform::Plane S(lato.w, lato.h), E(lato.w, lato.h);
      riempi(S, E, livelli, static_cast<unsigned>(lato.w * 31 + lato.h));
      const auto [buia, media] = fasceRumore(S, E);
      const auto [buiaAttesa, mediaAttesa] = attese(S, E);
      for (const auto& [trovata, attesa] : {std::pair{buia, buiaAttesa}, {media, mediaAttesa}}) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(trovata.luce),
                  std::bit_cast<std::uint32_t>(attesa.luce))
            << lato.w << "x" << lato.h << " levels " << static_cast<int>(livelli);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(trovata.varianza),
                  std::bit_cast<std::uint32_t>(attesa.varianza))
            << lato.w << "x" << lato.h << " levels " << static_cast<int>(livelli);
      }
    }
}

// No side reaches past the frame of 8: no samples, both bands zero.
TEST(ZAClearRumoreTest, NoSamplesGiveZeroBands) {
  platform::Plane S(16, 40), E(16, 40);
  riempi(S, E, Livelli::Liberi, 3);
  const auto [buia, media] = fasceRumore(S, E);
  for (const Fascia& f : {buia, media}) {
    EXPECT_EQ(f.luce, 0.0f);
    EXPECT_EQ(f.varianza, 0.0f);
  }
}

}  // namespace
}  // namespace zafolvi::ZAClear::detail
