// The message between two launches: what is written and what the reader
// accepts, byte by byte.
#include <gtest/gtest.h>

#include "ui/windows/MessaggioIstanza.h"

namespace zafolvi::ui {
namespace {

using namespace MessaggioIstanza;

// Builds a header by hand, independently of componi, so that the refusal cases can announce any
// length they like.
std::string intestazioneCon(std::uint32_t n) {
  std::string m(etichetta);
  // The length follows the tag as four bytes, highest first: 7 becomes 00 00 00 07.
  for (int s = 24; s >= 0; s -= 8) m.push_back(char((n >> s) & 0xff));
  return m;
}

// A reader fed piece by piece must be able to tell "wait for more" from "refuse", so each cut,
// from zero bytes to one short of the end, has to be incomplete. The newline in the third path
// shows that it does not separate paths.
TEST(MessaggioIstanza, RoundTripAndEveryPrefixIsIncomplete) {
  const std::vector<std::string> percorsi{"/a/b.nef", "/c d/é.CR2", "/x\ny"};
  const auto messaggi = componi(percorsi);
  ASSERT_EQ(messaggi.size(), 1u);
  const std::string& m = messaggi[0];
  for (std::size_t n = 0; n < m.size(); ++n)
    EXPECT_EQ(leggi(std::string_view(m).substr(0, n)).stato, Stato::incompleto) << n;
  const auto l = leggi(m);
  EXPECT_EQ(l.stato, Stato::completo);
  EXPECT_EQ(l.percorsi, percorsi);
}

TEST(MessaggioIstanza, RelativePathsAreNotSentAndNoFilesStillMakeOneMessage) {
  const auto m = componi({"relativo.nef", "", "/assoluto.nef"});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(leggi(m[0]).percorsi, std::vector<std::string>{"/assoluto.nef"});
  const auto vuoto = componi({});
  ASSERT_EQ(vuoto.size(), 1u);
  EXPECT_EQ(leggi(vuoto[0]).stato, Stato::completo);
  EXPECT_TRUE(leggi(vuoto[0]).percorsi.empty());
}

TEST(MessaggioIstanza, LongListsGoInSeveralMessagesWithinTheCap) {
  std::vector<std::string> percorsi;
  // Each path takes 702 to 705 bytes, over two million in all, and its number makes a lost or
  // swapped one visible.
  for (int i = 0; i < 3000; ++i)
    percorsi.push_back("/" + std::string(700, 'a') + std::to_string(i));
  const auto messaggi = componi(percorsi);
  ASSERT_GT(messaggi.size(), 1u);
  std::vector<std::string> letti;
  for (const auto& m : messaggi) {
    // The cap counts the payload alone, so the header is added to it.
    EXPECT_LE(m.size(), intestazione + massimo);
    const auto l = leggi(m);
    ASSERT_EQ(l.stato, Stato::completo);
    letti.insert(letti.end(), l.percorsi.begin(), l.percorsi.end());
  }
  EXPECT_EQ(letti, percorsi);
}

// One bad path spoils the whole message, even after a good one. An excessive length is refused
// from the header alone, before any payload arrives.
TEST(MessaggioIstanza, MalformedMessagesAreRefusedWhole) {
  // The terminator is appended as a char because a zero inside the literal would end the string
  // early. The result is 7 bytes long.
  const std::string buono = std::string("/a.nef") + '\0';
  struct Caso {
    const char* nome;
    std::string dati;
  } casi[] = {
      {"wrong tag", "ZAFOLVX\x01" + intestazioneCon(0).substr(8)},
      {"other program", "GET / HTTP/1.1\r\n"},
      {"length over the cap", intestazioneCon(std::uint32_t(massimo + 1))},
      {"bytes after the payload", intestazioneCon(std::uint32_t(buono.size())) + buono + "x"},
      {"relative path", intestazioneCon(7) + std::string("a/b.nf") + '\0'},
      {"empty path", intestazioneCon(std::uint32_t(buono.size() + 1)) + buono + '\0'},
      {"unterminated path", intestazioneCon(6) + "/a.nef"},
  };
  for (const auto& c : casi) EXPECT_EQ(leggi(c.dati).stato, Stato::invalido) << c.nome;
}

}  // namespace
}  // namespace zafolvi::ui
