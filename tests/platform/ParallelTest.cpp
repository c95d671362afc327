/*
 * Runs parallel loops over atomic counters, since bodies may run at the same time, and checks the
 * totals once each call has returned. Coverage, strip bounds, error handling, the thread limit and
 * nesting are tested.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "platform/Parallel.h"

namespace zafolvi::platform {
namespace {

TEST(ParallelTest, EveryIndexRunsOnce) {
  std::vector<std::atomic<int>> hits(1000);
  parallelFor(1000, [&](std::ptrdiff_t i) { hits[static_cast<std::size_t>(i)]++; });
  for (auto& h : hits) EXPECT_EQ(h.load(), 1);
}

TEST(ParallelTest, StripsCoverTheRangeWithTheGivenStep) {
  // Covers an empty range, a short one, an exact fit and a remainder: 49 by 48 gives two strips,
  // the last of one index, and 0 gives none.
  const std::pair<std::ptrdiff_t, std::ptrdiff_t> cases[] = {
      {0, 48}, {1, 48}, {48, 48}, {49, 48}, {1000, 32}};
  for (auto [count, step] : cases) {
    std::vector<std::atomic<int>> hits(static_cast<std::size_t>(count));
    std::atomic<int> strips{0};
    parallelStrips(count, step, [&](std::ptrdiff_t b, std::ptrdiff_t e) {
      EXPECT_EQ(b % step, 0);
      EXPECT_LE(e - b, step);
      strips++;
      for (auto i = b; i < e; ++i) hits[static_cast<std::size_t>(i)]++;
    });
    EXPECT_EQ(strips.load(), (count + step - 1) / step);
    for (auto& h : hits) EXPECT_EQ(h.load(), 1);
  }
}

TEST(ParallelTest, FirstErrorIsRethrownAfterAllChunks) {
  std::atomic<int> ran{0};
  EXPECT_THROW(parallelFor(64,
                           [&](std::ptrdiff_t i) {
                             ran++;
                             if (i % 7 == 3) throw std::runtime_error("chunk");
                           }),
               std::runtime_error);
  // Index 3 throws, as do eight others up to 59, yet all 64 bodies must run before the error
  // surfaces.
  EXPECT_EQ(ran.load(), 64);
}

TEST(ParallelTest, ThreadLimitIsHonouredAndNestingWorks) {
  withThreadLimit(1, [] { EXPECT_EQ(parallelism(), 1); });
  std::atomic<long> sum{0};
  parallelFor(8, [&](std::ptrdiff_t) { parallelFor(100, [&](std::ptrdiff_t j) { sum += j; }); });
  // Each inner loop adds 0 to 99, which is 4950.
  EXPECT_EQ(sum.load(), 8 * 4950);
}

}  // namespace
}  // namespace zafolvi::platform
