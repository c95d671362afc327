#include <gtest/gtest.h>

#include "queue/SalvataggioDiradato.h"
#include "tests/queue/FintoMotore.h"

namespace zafolvi::test {
namespace {

using namespace std::chrono_literals;

TEST(SalvataggioDiradato, FirstChangeAtOnceTheRestTogetherAtTheEnd) {
  int scritture = 0;
  {
    SalvataggioDiradato s([&] { ++scritture; }, 1h);
    s.richiedi();
    EXPECT_EQ(scritture, 1);
    EXPECT_FALSE(s.inAttesa());
    for (int i = 0; i < 100; ++i) s.richiedi();
    EXPECT_EQ(scritture, 1);
    EXPECT_TRUE(s.inAttesa());
    s.svuota();
    EXPECT_EQ(scritture, 2);
    s.svuota();  // nothing waits any more
    EXPECT_EQ(scritture, 2);
    s.richiedi();  // a flush ends the interval: the next change is written at once
    EXPECT_EQ(scritture, 3);
    s.richiedi();
    EXPECT_EQ(scritture, 3);
  }
  EXPECT_EQ(scritture, 4);  // what waited is written on destruction
}

TEST(SalvataggioDiradato, TheIntervalsEndWritesWhatWaitsAndAQuietSpellWritesAtOnce) {
  int scritture = 0;
  SalvataggioDiradato s([&] { ++scritture; }, 1ms);
  s.richiedi();
  s.richiedi();
  s.richiedi();
  ASSERT_TRUE(aspetta([&] { return scritture == 2; }));
  EXPECT_FALSE(s.inAttesa());
  // One more interval passes with nothing to write; then a change is written at once.
  ASSERT_TRUE(aspetta([&] {
    s.richiedi();
    return scritture >= 3;
  }));
}

}  // namespace
}  // namespace zafolvi::test
