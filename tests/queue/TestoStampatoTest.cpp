#include <gtest/gtest.h>

#include "queue/TestoStampato.h"

namespace zafolvi {
namespace {

TEST(TestoStampatoTest, ControlCharactersBecomeEscapesAndEverythingElseStays) {
  const std::pair<std::string, std::string> casi[] = {
      {"/foto/IMG_0001.dng", "/foto/IMG_0001.dng"},
      {"/foto/città è.dng", "/foto/città è.dng"},
      {"/a\nOK /b.dng", "/a\\nOK /b.dng"},
      {"/a\r\tb", "/a\\r\\tb"},
      {"/a\x1b[2Jb", "/a\\x1B[2Jb"},
      {std::string("/a\0b", 4), "/a\\x00b"},
      {"/a\x7f", "/a\\x7F"},
      {"/a\xc2\x9b"
       "b",
       "/a\\xC2\\x9Bb"},  // C1 control in UTF-8
      {"/a\xc2\xa0"
       "b",
       "/a\xc2\xa0"
       "b"},                       // a no-break space is printable
      {"/Foto\xe8", "/Foto\xe8"},  // not UTF-8, yet no control
      {"/a\\nb", "/a\\\\nb"},      // a real backslash stays told apart
      {"/fine\xc2", "/fine\xc2"},
  };
  for (const auto& [percorso, atteso] : casi) EXPECT_EQ(testoStampato(percorso), atteso) << atteso;
}

}  // namespace
}  // namespace zafolvi
