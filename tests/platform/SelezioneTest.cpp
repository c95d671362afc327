// Selection by rank gives the key std::nth_element puts at each rank: short
// lists (ordered directly), long ones spread over many bins, long ones
// crowded into one bin or one value (the next digits, then the last), ranks
// at both ends, in one bin or spread over several, repeated and unsorted.
// The float keys keep the order of < with -0 and +0 as one key.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Selezione.h"

namespace zafolvi::platform {
namespace {

template <class K>
std::vector<K> attese(std::vector<K> chiavi, const std::vector<std::size_t>& ranghi) {
  std::vector<K> esiti;
  for (std::size_t r : ranghi) {
    std::nth_element(chiavi.begin(), chiavi.begin() + static_cast<std::ptrdiff_t>(r), chiavi.end());
    esiti.push_back(chiavi[r]);
  }
  return esiti;
}

// The ranks asked of a list of n keys.
enum class Ranghi { Nessuno, Estremi, Sparsi, Vicini, Ripetuti };

std::vector<std::size_t> ranghi(Ranghi quali, std::size_t n) {
  switch (quali) {
    case Ranghi::Nessuno:
      return {};
    case Ranghi::Estremi:
      return {n - 1, 0};
    case Ranghi::Sparsi:
      return {n / 2, n / 100, n - 1, 0, n / 4 * 3, n / 3};
    case Ranghi::Vicini:
      return {n / 2, std::min(n / 2 + 1, n - 1), std::max<std::size_t>(n / 2, 1) - 1,
              std::min(n / 2 + 2, n - 1)};
    case Ranghi::Ripetuti:
      return {n / 2, n / 2, 0, 0, n - 1};
  }
  return {};
}

// How the keys are drawn: a fixed seed, so that a failure comes back.
enum class Chiavi { Libere, PochiValori, TuttiUguali, UnaCasella, Crescenti, Decrescenti };

template <class K>
std::vector<K> chiavi(Chiavi come, std::size_t n) {
  std::mt19937_64 caso(n * 7 + static_cast<std::size_t>(come));
  std::vector<K> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto libera = static_cast<K>(caso());
    switch (come) {
      case Chiavi::Libere:
        v[i] = libera;
        break;
      case Chiavi::PochiValori:
        // Five values far apart, each with a neighbour one above.
        v[i] = static_cast<K>((libera % 5) << (8 * sizeof(K) - 4)) | (libera % 7 == 0);
        break;
      case Chiavi::TuttiUguali:
        v[i] = static_cast<K>(0x1234567812345678u);
        break;
      case Chiavi::UnaCasella:
        // The leading 16 bits alike, the rest free.
        v[i] = static_cast<K>(K{0xabcd} << (8 * sizeof(K) - 16)) |
               (libera >> 16 & (std::numeric_limits<K>::max() >> 16));
        break;
      case Chiavi::Crescenti:
        v[i] = static_cast<K>(i * 3);
        break;
      case Chiavi::Decrescenti:
        v[i] = std::numeric_limits<K>::max() - static_cast<K>(i);
        break;
    }
  }
  return v;
}

template <class K>
void confronta(const char* tipo) {
  for (std::size_t n : {0, 1, 2, 3, 100, 32768, 32769, 70000, 300001})
    for (Chiavi come : {Chiavi::Libere, Chiavi::PochiValori, Chiavi::TuttiUguali,
                        Chiavi::UnaCasella, Chiavi::Crescenti, Chiavi::Decrescenti})
      for (Ranghi quali :
           {Ranghi::Nessuno, Ranghi::Estremi, Ranghi::Sparsi, Ranghi::Vicini, Ranghi::Ripetuti}) {
        if (n == 0 && quali != Ranghi::Nessuno) continue;
        const std::vector<K> v = chiavi<K>(come, n);
        const std::vector<std::size_t> r = ranghi(quali, n);
        EXPECT_EQ(chiaviAiRanghi(std::span<const K>(v), r), attese(v, r))
            << tipo << " n " << n << " keys " << static_cast<int>(come) << " ranks "
            << static_cast<int>(quali);
      }
}

TEST(SelezioneTest, KeysAtTheRanksAreThoseOfNthElement) {
  confronta<std::uint32_t>("32-bit");
  confronta<std::uint64_t>("64-bit");
}

TEST(SelezioneTest, FloatKeysKeepTheOrderAndTheValue) {
  const float f[] = {-std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::lowest(),
                     -1.5f,
                     -std::numeric_limits<float>::min(),
                     -std::numeric_limits<float>::denorm_min(),
                     0.0f,
                     std::numeric_limits<float>::denorm_min(),
                     std::numeric_limits<float>::min(),
                     1.0f,
                     1.0000001f,
                     std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < std::size(f); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(valoreDellaChiave(chiaveOrdinata(f[i]))),
              std::bit_cast<std::uint32_t>(f[i]))
        << f[i];
    if (i > 0) {
      EXPECT_LT(chiaveOrdinata(f[i - 1]), chiaveOrdinata(f[i])) << f[i];
    }
  }
  EXPECT_EQ(chiaveOrdinata(-0.0f), chiaveOrdinata(0.0f));
  EXPECT_FALSE(std::signbit(valoreDellaChiave(chiaveOrdinata(-0.0f))));
}

// Signed zeros among many equal and nearby levels: the key of the median is
// that of either zero, and the value of the key is +0.
TEST(SelezioneTest, MedianOfFloatsWithBothZeros) {
  for (std::size_t n : {5, 40001, 200000}) {
    std::vector<float> livelli;
    for (std::size_t i = 0; i < n; ++i)
      livelli.push_back(i % 3 == 0 ? -0.0f : i % 3 == 1 ? 0.0f : (i % 2 ? 1e-30f : -1e-30f));
    std::vector<std::uint32_t> k;
    for (float v : livelli) k.push_back(chiaveOrdinata(v));
    const std::vector<std::size_t> mezzo{n / 2};
    const float trovato = valoreDellaChiave(chiaviAiRanghi(k, mezzo)[0]);
    std::nth_element(livelli.begin(), livelli.begin() + static_cast<std::ptrdiff_t>(n / 2),
                     livelli.end());
    EXPECT_EQ(trovato, livelli[n / 2]) << n;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(trovato), 0u) << n;
  }
}

}  // namespace
}  // namespace zafolvi::platform
