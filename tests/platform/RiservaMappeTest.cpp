// The kept mappings of the planes: what a conversion hands back comes out
// again zero-filled (whole, cut from a larger piece, or put together from
// smaller ones), nothing is kept outside a conversion or past the bound, all
// of it goes back when the last conversion ends, and threads that take and
// give back at once each get samples of their own; a buffer allocated
// elsewhere can take kept pieces with their pages.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Plane.h"
#include "platform/RiservaMappe.h"

namespace zafolvi::platform {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

bool tuttoZero(const void* dati, std::size_t byte) {
  const auto* b = static_cast<const unsigned char*>(dati);
  return std::all_of(b, b + byte, [](unsigned char c) { return c == 0; });
}

// A mapping taken, filled with non-zero bytes and given back.
void sporcaERendi(std::size_t byte) {
  void* m = prendiMappa(byte);
  std::memset(m, 0xA5, byte);
  rendiMappa(m, byte);
}

TEST(RiservaMappeTest, KeptPagesComeBackZeroFilled) {
  struct Caso {
    const char* nome;
    std::vector<std::size_t> resi;  // given back first, in this order
    std::size_t chiesto;
  };
  const Caso casi[] = {
      {"the same size", {6 * MiB}, 6 * MiB},
      {"a smaller size, cut from a larger piece", {8 * MiB}, 3 * MiB + 5},
      {"a larger size, put together from smaller pieces", {4 * MiB, 6 * MiB, 2 * MiB}, 11 * MiB},
      {"a size past everything kept", {2 * MiB}, 9 * MiB + 1},
  };
  for (const Caso& c : casi) {
    const UsoRiserva uso;
    // Live mappings as large as all of them at once set the bound, so that
    // each one given back may be kept.
    std::vector<void*> vivi;
    for (const std::size_t b : c.resi) vivi.push_back(prendiMappa(b));
    for (std::size_t i = 0; i < vivi.size(); ++i) {
      std::memset(vivi[i], 0xA5, c.resi[i]);
      rendiMappa(vivi[i], c.resi[i]);
    }
    EXPECT_GT(byteRiservati(), 0u) << c.nome;
    void* m = prendiMappa(c.chiesto);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m) % kGranaMappa, 0u) << c.nome;
    EXPECT_TRUE(tuttoZero(m, c.chiesto)) << c.nome;
    std::memset(m, 0x5A, c.chiesto);  // every byte asked for may be written
    rendiMappa(m, c.chiesto);
  }
  EXPECT_EQ(byteRiservati(), 0u);
}

// A buffer allocated elsewhere takes kept pieces with their pages (the old
// bytes show it: fresh pages would read zero), as many whole granules as fit
// from its start; the rest of a piece stays kept and usable, and what the
// move does not cover stays the buffer's own.
TEST(RiservaMappeTest, KeptPiecesMoveIntoABufferWithTheirPages) {
  const UsoRiserva uso;
  {
    std::vector<void*> vivi{prendiMappa(6 * MiB), prendiMappa(4 * MiB)};
    std::memset(vivi[0], 0xA5, 6 * MiB);
    std::memset(vivi[1], 0xA5, 4 * MiB);
    rendiMappa(vivi[0], 6 * MiB);
    rendiMappa(vivi[1], 4 * MiB);
  }
  ASSERT_EQ(byteRiservati(), 10 * MiB);
  const std::size_t lungo = 7 * MiB + 4096;  // not a whole number of granules
  auto* buffer = static_cast<unsigned char*>(
      ::mmap(nullptr, lungo + 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(buffer, MAP_FAILED);
  unsigned char* inizio = buffer + 4096;  // page-aligned, not granule-aligned
  buffer[0] = 9;
  const std::size_t coperti = cediPezzi(inizio, lungo);
  EXPECT_EQ(coperti, 6 * MiB);
  EXPECT_EQ(byteRiservati(), 4 * MiB);
  EXPECT_TRUE(std::all_of(inizio, inizio + coperti, [](unsigned char c) { return c == 0xA5; }));
  EXPECT_TRUE(tuttoZero(inizio + coperti, lungo - coperti));
  EXPECT_EQ(buffer[0], 9);
  std::memset(inizio, 1, lungo);
  ::munmap(buffer, lungo + 4096);
  // Nothing kept covers nothing; a range under a granule takes nothing.
  unsigned char piccolo[16];
  EXPECT_EQ(cediPezzi(piccolo, sizeof piccolo), 0u);
  void* m = prendiMappa(4 * MiB);
  EXPECT_TRUE(tuttoZero(m, 4 * MiB));
  rendiMappa(m, 4 * MiB);
}

TEST(RiservaMappeTest, KeepsNothingOutsideAConversionAndAllOfItUntilTheLastEnds) {
  sporcaERendi(4 * MiB);
  EXPECT_EQ(byteRiservati(), 0u);
  {
    const UsoRiserva prima;
    {
      const UsoRiserva seconda;
      sporcaERendi(4 * MiB);
      EXPECT_EQ(byteRiservati(), 4 * MiB);
    }
    EXPECT_EQ(byteRiservati(), 4 * MiB);  // the first conversion still runs
  }
  EXPECT_EQ(byteRiservati(), 0u);
}

TEST(RiservaMappeTest, KeepsNoMoreThanThePeakLeavesRoomFor) {
  const UsoRiserva uso;
  void* a = prendiMappa(4 * MiB);
  void* b = prendiMappa(4 * MiB);
  rendiMappa(a, 4 * MiB);
  EXPECT_EQ(byteRiservati(), 4 * MiB);
  // A buffer of the conversion's own takes the room of what is kept.
  annotaBufferEsterno(2 * MiB);
  EXPECT_EQ(byteRiservati(), 0u);
  rendiMappa(b, 4 * MiB);
  EXPECT_EQ(byteRiservati(), 4 * MiB);  // 8 at the peak, 2 still elsewhere: room for 4 of 4
}

TEST(RiservaMappeTest, ConcurrentTakersGetZeroedSamplesOfTheirOwn) {
  const UsoRiserva uso;
  std::vector<std::thread> fili;
  std::vector<int> errori(6, 0);
  for (int f = 0; f < 6; ++f)
    fili.emplace_back([f, &errori] {
      for (int giro = 0; giro < 20; ++giro) {
        const std::ptrdiff_t lato = 512 + 128 * ((f + giro) % 5);  // 1 to 3.1 MiB of floats
        Plane p(lato, lato);
        const float segno = static_cast<float>(f + 1);
        for (std::ptrdiff_t i = 0; i < p.size(); ++i) {
          if (p[i] != 0.0f) ++errori[static_cast<std::size_t>(f)];
          p[i] = segno;
        }
        std::this_thread::yield();
        for (std::ptrdiff_t i = 0; i < p.size(); ++i)
          if (p[i] != segno) ++errori[static_cast<std::size_t>(f)];
      }
    });
  for (auto& t : fili) t.join();
  for (int f = 0; f < 6; ++f) EXPECT_EQ(errori[static_cast<std::size_t>(f)], 0) << "thread " << f;
}

}  // namespace
}  // namespace zafolvi::platform
