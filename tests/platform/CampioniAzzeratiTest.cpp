// Whole-image sample buffers come back with the size asked for and every
// sample zero, on the heap and where the pages are asked for as large pages
// (including a size that ends inside a page).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/CampioniAzzerati.h"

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
  }
}

}  // namespace
}  // namespace zafolvi::platform
