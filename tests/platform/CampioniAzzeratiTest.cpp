// Whole-image sample buffers come back with the size asked for and every
// sample zero, on the heap and where the pages are asked for as large pages
// (including a size that ends inside a page).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>

#include "platform/CampioniAzzerati.h"
#include "platform/Parallel.h"
#include "platform/RiservaMappe.h"

namespace zafolvi::platform {
namespace {

TEST(CampioniAzzeratiTest, SizeAskedAllZero) {
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4096},
                              (std::size_t{4} << 20) / 2, (std::size_t{24} << 20) / 2 + 3}) {
    auto v = campioniAzzerati(n);
    EXPECT_EQ(v.size(), n);
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](std::uint16_t s) { return s == 0; })) << n;
    if (n > 0) {
      v.back() = 7;
      EXPECT_EQ(v[n - 1], 7);
    }
    // The 8-bit buffer of as many bytes, past the large-page bound at the
    // same sizes.
    auto b = byteAzzerati(2 * n + 1);
    EXPECT_EQ(b.size(), 2 * n + 1);
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](std::uint8_t s) { return s == 0; })) << n;
  }
}

// Within a conversion the buffer takes the pages that planes left behind,
// whatever those held, and still comes back all zero.
TEST(CampioniAzzeratiTest, TakesKeptPagesAndStillComesBackZero) {
  for (const std::size_t piano : {std::size_t{8} << 20, std::size_t{40} << 20}) {
    const UsoRiserva conversione;
    void* m = prendiMappa(piano);
    std::memset(m, 0xA5, piano);
    rendiMappa(m, piano);
    ASSERT_EQ(byteRiservati(), piano);
    for (const std::size_t n : {(std::size_t{20} << 20) / 2 + 5, (std::size_t{5} << 20) / 2}) {
      const std::size_t prima = byteRiservati();
      auto v = campioniAzzerati(n);
      EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](std::uint16_t s) { return s == 0; }))
          << piano << " " << n;
      if (prima > 0) {
        EXPECT_LT(byteRiservati(), prima) << piano << " " << n;
      }
      v.back() = 7;
    }
  }
}

long faultsSoFar() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_minflt;
}

// The point of taking kept pages: the kernel faults in fewer fresh ones. A
// buffer past the heap's reach (always a fresh mapping) is made once outside
// a conversion and once over 48 MiB of kept pages: the second saves at
// least a fault per large page of those (with 4 KiB pages, far more).
TEST(CampioniAzzeratiTest, KeptPagesSpareFreshFaults) {
  constexpr std::size_t n = (std::size_t{64} << 20) / 2;
  constexpr std::size_t piano = std::size_t{48} << 20;
  long senza = 0, con = 0;
  withThreadLimit(1, [&] {
    {
      const long prima = faultsSoFar();
      auto v = campioniAzzerati(n);
      senza = faultsSoFar() - prima;
    }
    const UsoRiserva conversione;
    void* m = prendiMappa(piano);
    std::memset(m, 1, piano);
    rendiMappa(m, piano);
    const long prima = faultsSoFar();
    auto v = campioniAzzerati(n);
    con = faultsSoFar() - prima;
  });
  EXPECT_GE(senza - con, static_cast<long>(piano / kGranaMappa) / 2)
      << con << " faults over kept pages, " << senza << " without";
}

}  // namespace
}  // namespace zafolvi::platform
