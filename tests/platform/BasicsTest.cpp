// Environment switches, random identifiers and the checked byte reader.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>

#include "platform/ByteReader.h"
#include "platform/Environment.h"
#include "platform/Random.h"

namespace zafolvi::platform {
namespace {

TEST(EnvironmentTest, SwitchIsSetByPresenceAndNumbersMustParse) {
  unsetenv("ZAFOLVI_TEST_SWITCH");
  EXPECT_FALSE(envSwitch("ZAFOLVI_TEST_SWITCH"));
  // The whole text must be a number: 2,5 gives nothing rather than 2, and nan is refused although
  // strtod would accept it.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"", {}}, {"0", 0.0}, {"1.5", 1.5}, {"abc", {}}, {"nan", {}}, {"2,5", {}}};
  for (const auto& [value, number] : cases) {
    setenv("ZAFOLVI_TEST_SWITCH", value, 1);
    // Presence alone counts, so the empty text and 0 switch it on too.
    EXPECT_TRUE(envSwitch("ZAFOLVI_TEST_SWITCH")) << value;
    EXPECT_EQ(envNumber("ZAFOLVI_TEST_SWITCH"), number) << value;
  }
  unsetenv("ZAFOLVI_TEST_SWITCH");
  EXPECT_EQ(envNumber("ZAFOLVI_TEST_SWITCH"), std::nullopt);
}

TEST(RandomTest, UuidIsUpperCaseVersion4AndFresh) {
  // The 4 opening the third group is the version; 8, 9, A or B opening the fourth carries the
  // variant bits.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  const auto a = uuidText(), b = uuidText();
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  EXPECT_NE(a, b);
  EXPECT_EQ(randomBytes(16).size(), 16u);
}

TEST(ByteReaderTest, ReadsBothEndiansAndRefusesToRunOffTheEnd) {
  const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
  ByteReader r(bytes);
  // Little endian is the default, so 01 02 reads as 0x0201.
  EXPECT_EQ(r.u16(), 0x0201);
  r.setEndian(Endian::big);
  EXPECT_EQ(r.u16(), 0x0304);
  // One byte is left. The failed read must not move the position, as the next one still gets 0x05.
  EXPECT_THROW(r.u16(), Truncated);
  EXPECT_EQ(r.u8(), 0x05);
  EXPECT_THROW(r.u8(), Truncated);
  EXPECT_THROW(r.at(4, 2), Truncated);
  // The offset plus 2 wraps round to 1, which a plain comparison of the sum with the size would
  // accept.
  EXPECT_THROW(r.at(~0ull, 2), Truncated);
  EXPECT_THROW(r.seek(6), Truncated);
  // 2^40 times 2^30 is 2^70, too large for 64 bits.
  EXPECT_EQ(checkedMultiply(1ull << 40, 1ull << 30), std::nullopt);
  EXPECT_EQ(checkedMultiply(3, 4), 12u);
}

}  // namespace
}  // namespace zafolvi::platform
