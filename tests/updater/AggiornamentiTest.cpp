/*
 * Pins down the rules by which the updater picks a version, through static functions that need no
 * network or running application. Version text is split into numbers, numbers are compared, and a
 * folder listing is searched for the greatest archive newer than the running version. Further
 * tests fix which addresses may be contacted and how requests identify themselves. Most tests walk
 * a table of cases, with a trace that names the failing row.
 */
#include <gtest/gtest.h>

#include "updater/Aggiornamenti.h"

using zafolvi::Aggiornamenti;

namespace {

TEST(Aggiornamenti, VersionPartsAreReadPieceByPiece) {
  // Pieces are split at the dots and empty ones are dropped, so "1..2" gives 1 and 2. A piece that
  // can't be read as a number still holds its place as 0, as in "1.x". The largest signed 64-bit
  // value is kept as it is; a larger one becomes 0.
  struct Caso {
    const char* testo;
    std::vector<qint64> parti;
  } casi[] = {
      {"1.4.2", {1, 4, 2}},
      {"1.2.0b3", {1, 2, 3}},  // the piece 0b3 reads as its numbers, 03
      {"v2", {2}},
      {"1..2", {1, 2}},
      {".1.2.", {1, 2}},
      {"", {}},
      {"1.x", {1, 0}},
      {"1.99999999999999999999", {1, 0}},  // beyond a 64-bit integer
      {"1.9223372036854775807", {1, 9223372036854775807}},
      {"1.2\u00B2", {1, 0}},  // a superscript counts as a number but is no digit
      {"1.\u0663", {1, 0}},   // another script's digit
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    // The superscript and the Arabic-Indic digit take several bytes in UTF-8, so the text has to
    // be decoded as such to reach the parser as single characters.
    EXPECT_EQ(Aggiornamenti::parti(QString::fromUtf8(c.testo)), c.parti);
  }
}

TEST(Aggiornamenti, NewerComparesNumbersNotText) {
  // Missing trailing numbers count as zero, so 1.2 and 1.2.0 are equal and neither is newer in
  // either order. 1.10 beats 1.9 because 10 > 9, although as text it would sort first.
  struct Caso {
    const char* a;
    const char* b;
    bool piuRecente;
  } casi[] = {
      {"1.10", "1.9", true},   {"1.9", "1.10", false},   {"1.2", "1.2.0", false},
      {"1.2.0", "1.2", false}, {"2", "1.9.9", true},     {"1.4.1", "1.4", true},
      {"1.4", "1.4.1", false}, {"0.0.1", "0.0.0", true}, {"1.0", "1.0", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.a) + " > " + c.b);
    EXPECT_EQ(Aggiornamenti::piuRecente(c.a, c.b), c.piuRecente);
  }
}

TEST(Aggiornamenti, TheListingsGreatestNewerArchiveIsChosen) {
  const QString cartella = "https://host.example/cartella/";
  // The accepted name needs two to four numbers, an optional v and the linux-x86_64 ending, in
  // upper or lower case. The listing is searched as text, so a name matches inside a link or
  // outside one.
  struct Caso {
    const char* nome;
    const char* elenco;
    const char* versioneApp;
    std::optional<std::pair<const char*, const char*>> attesa;  // numero, url
  } casi[] = {
      {"several versions",
       R"(<a href="ZAFolvi-v1.9.3-linux-x86_64.tar.xz">x</a> <a href="ZAFolvi-v1.10.0-linux-x86_64.tar.xz">)",
       "1.0",
       {{"1.10.0", "https://host.example/cartella/ZAFolvi-v1.10.0-linux-x86_64.tar.xz"}}},
      {"case and the optional v",
       "zafolvi-1.5-LINUX-X86_64.TAR.XZ",
       "1.0",
       {{"1.5", "https://host.example/cartella/zafolvi-1.5-LINUX-X86_64.TAR.XZ"}}},
      {"one number does not match", "ZAFolvi-v2-linux-x86_64.tar.xz", "0.0.0", std::nullopt},
      {"five numbers do not match", "ZAFolvi-v1.2.3.4.5-linux-x86_64.tar.xz", "0.0.0",
       std::nullopt},
      {"four numbers match",
       "ZAFolvi-v1.2.3.4-linux-x86_64.tar.xz",
       "0.0.0",
       {{"1.2.3.4", "https://host.example/cartella/ZAFolvi-v1.2.3.4-linux-x86_64.tar.xz"}}},
      {"another platform's archive", "ZAFolvi-v3.0.dmg ZAFolvi-v3.0-linux-aarch64.tar.xz", "1.0",
       std::nullopt},
      {"listed twice, link and text",
       R"(<a href="ZAFolvi-v1.6-linux-x86_64.tar.xz">ZAFolvi-v1.6-linux-x86_64.tar.xz</a>)",
       "1.0",
       {{"1.6", "https://host.example/cartella/ZAFolvi-v1.6-linux-x86_64.tar.xz"}}},
      {"equal versions: the first stays",
       "ZAFolvi-1.2-linux-x86_64.tar.xz ZAFolvi-v1.2.0-linux-x86_64.tar.xz",
       "1.0",
       {{"1.2", "https://host.example/cartella/ZAFolvi-1.2-linux-x86_64.tar.xz"}}},
      {"equal to the running one", "ZAFolvi-v1.4.0-linux-x86_64.tar.xz", "1.4", std::nullopt},
      {"older than the running one", "ZAFolvi-v1.3.9-linux-x86_64.tar.xz", "1.4", std::nullopt},
      {"no version text in the build",
       "ZAFolvi-v0.1-linux-x86_64.tar.xz",
       "0.0.0",
       {{"0.1", "https://host.example/cartella/ZAFolvi-v0.1-linux-x86_64.tar.xz"}}},
      {"nothing listed", "<html></html>", "1.0", std::nullopt},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto v = Aggiornamenti::scegli(QString::fromUtf8(c.elenco), cartella, c.versioneApp);
    // Both sides must agree on having a result before either is read; rows that expect none stop
    // at the continue below.
    ASSERT_EQ(v.has_value(), c.attesa.has_value());
    if (!v) continue;
    // The number keeps the text of the listing without the v, so 1.2 listed before v1.2.0 is
    // reported as "1.2", and the address keeps the letter case of the listed name.
    EXPECT_EQ(v->numero, c.attesa->first);
    EXPECT_EQ(v->url, c.attesa->second);
  }
}

TEST(Aggiornamenti, AFolderWithoutTheFinalSlashGluesTheName) {
  // Folder and file name are joined as plain text, so whoever supplies the folder has to end it
  // with a slash.
  const auto v =
      Aggiornamenti::scegli("ZAFolvi-v2.0-linux-x86_64.tar.xz", "https://h.example/c", "1.0");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->url, "https://h.example/cZAFolvi-v2.0-linux-x86_64.tar.xz");
}

TEST(Aggiornamenti, RequestsGoOverHttpsOrToLoopbackOnly) {
  // Plain http passes only for a literal loopback address, anywhere in 127.x.x.x or ::1. The name
  // localhost is refused, as is https without a host. Capitals in the scheme make no difference.
  struct Caso {
    const char* url;
    bool ammesso;
  } casi[] = {
      {"https://host.example/a/", true}, {"http://127.0.0.1:8080/", true},
      {"http://127.4.5.6/", true},       {"http://[::1]:9/", true},
      {"http://host.example/a/", false}, {"http://10.0.0.1/", false},
      {"http://localhost/", false},      {"ftp://host.example/", false},
      {"file:///etc/passwd", false},     {"https://", false},
      {"HTTPS://HOST.EXAMPLE/", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Aggiornamenti::indirizzoAmmesso(QUrl(c.url)), c.ammesso);
  }
}

TEST(Aggiornamenti, TheUserAgentNamesTheVersionAndLinux) {
  EXPECT_EQ(Aggiornamenti::userAgent("1.4.2"), "ZAFolvi/1.4.2 (Linux)");
}

}  // namespace
