/*
 * Checks the admission rule for new jobs: entra() weighs an estimate against the running count and
 * the memory left, while prenota() and libera() book and give back a name, a slot and memory. The
 * tests release each booking with the name and estimate it was made with.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "queue/Pianificatore.h"

namespace zafolvi {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

struct Caso {
  const char* nome;
  int limite;
  std::uint64_t budget;
  std::vector<std::uint64_t> inCorso;  // estimates of the files already running
  std::uint64_t stima;
  bool entra;
};

// A budget of 100 with 60 booked admits 40 but not 41. In the last case 10 + kMax would wrap round
// to 9 and seem to fit.
TEST(PianificatoreTest, AdmitsWithinTheCountAndTheMemory) {
  const Caso casi[] = {
      {"a file alone starts over budget", 2, 100, {}, 500, true},
      {"fits the budget left", 3, 100, {60}, 40, true},
      {"over the budget left", 3, 100, {60}, 41, false},
      {"count limit reached", 2, 1000, {1, 1}, 1, false},
      {"budget already overdrawn", 3, 100, {150}, 0, false},
      {"huge estimate does not wrap", 3, 100, {10}, kMax, false},
  };
  for (const Caso& c : casi) {
    Pianificatore p(c.limite, c.budget);
    for (std::size_t i = 0; i < c.inCorso.size(); ++i)
      p.prenota(std::to_string(i) + ".tif", c.inCorso[i]);
    EXPECT_EQ(p.entra(c.stima), c.entra) << c.nome;
  }
}

TEST(PianificatoreTest, ReleasingGivesBackTheNameTheMemoryAndTheSlot) {
  Pianificatore p(1, 100);
  p.prenota("a.tif", 80);
  EXPECT_TRUE(p.riservati().count("a.tif"));
  // 80 + 10 fits the budget; the single slot is what refuses it.
  EXPECT_FALSE(p.entra(10));
  p.libera("a.tif", 80);
  EXPECT_EQ(p.inVolo(), 0);
  EXPECT_TRUE(p.riservati().empty());
  p.prenota("b.tif", 10);
  p.libera("b.tif", 10);
  Pianificatore q(2, 100);
  q.prenota("c.tif", 90);
  q.libera("c.tif", 90);
  EXPECT_TRUE(q.entra(100));  // the whole budget is free again
}

}  // namespace
}  // namespace zafolvi
