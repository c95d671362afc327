/*
 * Checks that a scoped OpenMP team size nests, restores the earlier size on leaving, and applies
 * to the calling thread alone.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/OpenMPTeam.h"

namespace zafolvi::platform {
namespace {

TEST(OpenMPTeamTest, ScopesComeBackToTheSizeBeforeThem) {
  setOpenMPTeamSize(3);
  {
    ScopedOpenMPTeamSize outer(2);
    EXPECT_EQ(openMPTeamSize(), 2);
    {
      ScopedOpenMPTeamSize inner(1);
      EXPECT_EQ(openMPTeamSize(), 1);
      // set changes the size within the scope; the destructor must still restore 2, not 1.
      inner.set(4);
      EXPECT_EQ(openMPTeamSize(), 4);
    }
    EXPECT_EQ(openMPTeamSize(), 2);
  }
  EXPECT_EQ(openMPTeamSize(), 3);
}

TEST(OpenMPTeamTest, SizesBelowOneBecomeOne) {
  ScopedOpenMPTeamSize none(0);
  EXPECT_EQ(openMPTeamSize(), 1);
  none.set(-5);
  EXPECT_EQ(openMPTeamSize(), 1);
}

TEST(OpenMPTeamTest, TheSizeBelongsToTheCallingThread) {
  ScopedOpenMPTeamSize here(2);
  int there = 0;
  std::thread([&] {
    ScopedOpenMPTeamSize mine(5);
    there = openMPTeamSize();
  }).join();
  // Gtest compares after the join, so there is read without a race.
  EXPECT_EQ(there, 5);
  EXPECT_EQ(openMPTeamSize(), 2);
}

}  // namespace
}  // namespace zafolvi::platform
