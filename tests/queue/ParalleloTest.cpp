/*
 * Checks how many conversions may run at once and how much memory they are expected to need. The
 * count comes from the cores unless the store holds a positive number; the estimates come from
 * pixel sizes or from a file, with a fixed fallback when no size can be had.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Defaults.h"
#include "queue/Parallelo.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

// Half the cores rounded down, kept between 1 and 8: 15 gives 7, 3 gives 1 and 24 stops at 8.
TEST(ParalleloTest, AutomaticCountByCores) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 2},
                                       {8, 4}, {10, 5}, {12, 6}, {15, 7}, {16, 8}, {24, 8}};
  for (auto [cores, count] : cases) EXPECT_EQ(Parallelo::automatico(cores), count) << cores;
  EXPECT_GE(Parallelo::automatico(), 1);
}

TEST(ParalleloTest, StoredCountWinsWhenPositive) {
  test::ScratchFolder dir;
  platform::Defaults store(dir.file("p.json"));
  EXPECT_EQ(Parallelo::massimo(store), Parallelo::automatico());
  store.set(Parallelo::key, 3);
  EXPECT_EQ(Parallelo::massimo(store), 3);
  store.set(Parallelo::key, 0);
  EXPECT_EQ(Parallelo::massimo(store), Parallelo::automatico());
  store.set(Parallelo::key, -2);
  EXPECT_EQ(Parallelo::massimo(store), Parallelo::automatico());
  // A text is not taken as a number, so the automatic count applies.
  store.set(Parallelo::key, "3");
  EXPECT_EQ(Parallelo::massimo(store), Parallelo::automatico());
}

TEST(ParalleloTest, MemoryEstimate) {
  // 24,000,000 pixels at 64 bytes make 1,536,000,000. Doubling the scale takes four times that,
  // but halving it still takes 0.4 of it, not a quarter.
  EXPECT_EQ(Parallelo::memoriaStimata(6000, 4000, 1.0), 1'536'000'000u);
  EXPECT_EQ(Parallelo::memoriaStimata(6000, 4000, 0.5), 614'400'000u);
  EXPECT_EQ(Parallelo::memoriaStimata(6000, 4000, 2.0), 6'144'000'000u);
  EXPECT_EQ(Parallelo::memoriaStimata(0, 4000, 1.0), 3'840'000'000u);
  test::ScratchFolder dir;
  std::ofstream(dir.file("x.CR2")) << "not a raw";
  EXPECT_EQ(Parallelo::memoriaStimata(dir.file("x.CR2"), 1.0), 3'840'000'000u);
  EXPECT_EQ(Parallelo::memoriaStimata(dir.file("x.CR2"), 0.5), 1'536'000'000u);
  EXPECT_EQ(Parallelo::memoriaStimata(dir.path(), 1.0), 3'840'000'000u);
  EXPECT_GT(Parallelo::memoriaDisponibile(), 0u);
  // The networks' working memory comes off the budget, never below nothing.
  const std::uint64_t gib = std::uint64_t(1) << 30;
  EXPECT_EQ(Parallelo::memoriaDisponibile(16 * gib, 0), 8 * gib);
  EXPECT_EQ(Parallelo::memoriaDisponibile(16 * gib, 3 * gib), 5 * gib);
  EXPECT_EQ(Parallelo::memoriaDisponibile(16 * gib, 20 * gib), 0u);
}

TEST(ParalleloTest, EstimateOfRealFilesUsesTheirSize) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  const auto estimate = Parallelo::memoriaStimata(test::sample("nikon-d1.nef"), 1.0);
  // Staying below the fallback shows that the size was read from the file.
  EXPECT_LT(estimate, 3'840'000'000u);
  EXPECT_GT(estimate, 64u * 1000 * 1000);
}

}  // namespace
}  // namespace zafolvi
