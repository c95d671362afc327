/*
 * Checks that number parsing accepts a whole text or nothing, whatever the process locale, and
 * that narrowing to float limits large values. An empty optional stands for refused text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/Numbers.h"

namespace zafolvi::platform {
namespace {

struct DecimalCase {
  const char* text;
  std::optional<double> value;
};

TEST(NumbersTest, ParsesPlainDecimalsOnly) {
  // Spaces, hexadecimal, nan and infinity are refused, as is 1e400, which overflows a double.
  const DecimalCase cases[] = {
      {"12", 12.0},      {"-0.5", -0.5}, {"+3.", 3.0}, {".25", 0.25}, {"1e-3", 0.001},
      {"2E2", 200.0},    {"", {}},       {"nan", {}},  {"NaN", {}},   {"inf", {}},
      {"-infinity", {}}, {"0x10", {}},   {"1,5", {}},  {" 2", {}},    {"2 ", {}},
      {"1e", {}},        {".", {}},      {"-", {}},    {"1e400", {}}, {"1.2.3", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseDecimal(c.text), c.value) << "text: '" << c.text << "'";
}

TEST(NumbersTest, IgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  std::string saved = old ? old : "C";
  ASSERT_TRUE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"))
      << "the it_IT.UTF-8 locale is missing (scripts/setup generates it)";
  EXPECT_EQ(parseDecimal("0.75"), 0.75);
  EXPECT_EQ(parseDecimal("0,75"), std::nullopt);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumbersTest, ParsesIntegers) {
  // INT64_MAX is the largest text accepted; twenty nines overflow and give no value rather than a
  // limited one. A second sign is refused.
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"1600", 1600}, {"-4", -4},  {"+7", 7},   {"", {}},
      {"-", {}},      {"12a", {}}, {"1.0", {}}, {"99999999999999999999", {}},
      {"+-5", {}},    {"--5", {}}, {"-+5", {}}, {"9223372036854775807", INT64_MAX},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseInteger(text), value) << text;
}

TEST(NumbersTest, FloatsOutsideTheRangeAreLimited) {
  EXPECT_EQ(toFloatClamped(1e300), std::numeric_limits<float>::max());
  EXPECT_EQ(toFloatClamped(-1e300), -std::numeric_limits<float>::max());
  EXPECT_EQ(toFloatClamped(0.5), 0.5f);
  // NaN has no nearest limit, so it stays NaN.
  EXPECT_TRUE(std::isnan(toFloatClamped(std::nan(""))));
}

}  // namespace
}  // namespace zafolvi::platform
