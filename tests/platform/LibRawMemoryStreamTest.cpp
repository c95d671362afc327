#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "platform/LibRawMemoryStream.h"

namespace zafolvi::platform {
namespace {

// "ab" "cde" "" "fgh\nij": reads cross the parts as one file.
struct Parti {
  std::string a = "ab", b = "cde", c, d = "fgh\nij";
  MemoryFile file() const {
    MemoryFile f;
    for (const std::string* s : {&a, &b, &c, &d})
      f.parts.emplace_back(reinterpret_cast<const std::uint8_t*>(s->data()), s->size());
    return f;
  }
};

TEST(LibRawMemoryStreamTest, ReadsSeeksAndEndsAsOneFile) {
  const Parti p;
  const MemoryFile f = p.file();
  LibRawMemoryStream s(f);
  EXPECT_EQ(s.size(), 11);
  struct Caso {
    long long posizione;
    size_t dimensione, quanti;
    int letti;           // whole items read
    const char* atteso;  // the bytes copied
    long long dopo;      // position after
  };
  for (const Caso c :
       {Caso{0, 1, 4, 4, "abcd", 4}, Caso{1, 2, 3, 3, "bcdefg", 7}, Caso{9, 1, 5, 2, "ij", 11},
        Caso{8, 2, 2, 1, "\nij", 11}, Caso{11, 1, 1, 0, "", 11}}) {
    ASSERT_EQ(s.seek(c.posizione, SEEK_SET), 0);
    char buf[16] = {};
    EXPECT_EQ(s.read(buf, c.dimensione, c.quanti), c.letti) << c.posizione;
    EXPECT_EQ(std::string(buf), c.atteso) << c.posizione;
    EXPECT_EQ(s.tell(), c.dopo) << c.posizione;
  }
  s.seek(-3, SEEK_END);
  EXPECT_EQ(s.get_char(), '\n');
  s.seek(-2, SEEK_CUR);
  EXPECT_EQ(s.get_char(), 'h');
  s.seek(100, SEEK_SET);  // clamped to the end
  EXPECT_TRUE(s.eof());
  EXPECT_EQ(s.get_char(), -1);
  s.seek(-100, SEEK_CUR);  // clamped to the start
  EXPECT_EQ(s.tell(), 0);
  // Offsets whose sum with the position does not fit: still clamped, never
  // wrapped around to the other end.
  s.seek(5, SEEK_SET);
  s.seek(std::numeric_limits<INT64>::max(), SEEK_CUR);
  EXPECT_EQ(s.tell(), 11);
  s.seek(std::numeric_limits<INT64>::min(), SEEK_END);
  EXPECT_EQ(s.tell(), 0);
  // A count whose byte total does not fit copies what is left.
  s.seek(9, SEEK_SET);
  char buf[4] = {};
  EXPECT_EQ(s.read(buf, 2, std::numeric_limits<size_t>::max() / 2 + 1), 1);
  EXPECT_EQ(std::string(buf), "ij");
}

TEST(LibRawMemoryStreamTest, LinesAndNumbers) {
  Parti p;
  p.a = "12";
  p.b = " 34";
  p.d = " x\nrest";
  const MemoryFile f = p.file();
  LibRawMemoryStream s(f);
  int n = 0;
  EXPECT_EQ(s.scanf_one("%d", &n), 1);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(s.scanf_one("%d", &n), 1);
  EXPECT_EQ(n, 34);
  EXPECT_EQ(s.scanf_one("%d", &n), 0);  // "x" is no number; nothing taken
  char line[8];
  ASSERT_TRUE(s.gets(line, sizeof line));
  EXPECT_EQ(std::string(line), "x\n");
  ASSERT_TRUE(s.gets(line, 3));  // at most size - 1 bytes
  EXPECT_EQ(std::string(line), "re");
  ASSERT_TRUE(s.gets(line, sizeof line));
  EXPECT_EQ(std::string(line), "st");
  EXPECT_EQ(s.gets(line, sizeof line), nullptr);
}

}  // namespace
}  // namespace zafolvi::platform
