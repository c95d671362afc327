/*
 * Checks the rules behind the colour-space chooser against a real store of imported profiles: menu
 * entries, when removal is offered, which notice appears and what an import run reports. Test
 * files are written outside the store, imported, and read back with ProfiliImportati::elenco().
 * The menu, removal and notice functions work on the list handed to them, so a list has to be
 * fetched after the imports it should reflect.
 */
#include <gtest/gtest.h>

#include "core/ProfiliImportati.h"
#include "core/ProfiloICC.h"
#include "tests/windows/Lingue.h"
#include "tests/windows/ProfiliDiProva.h"
#include "ui/windows/RegoleSpazioColore.h"

namespace zafolvi::ui {
namespace {

using SpazioColore::menu;

// Besides collecting the texts it expects every entry to be enabled. EXPECT lets the loop go on,
// so the caller still gets the full list to compare.
std::vector<std::string> testi(const SpazioColore::Menu& m) {
  std::vector<std::string> t;
  for (const auto& v : m.voci) {
    EXPECT_TRUE(v.attiva) << v.testo;
    t.push_back(v.testo);
  }
  return t;
}

class RegoleSpazioColoreTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with an empty store and its own
  // name prefix.
  test::ProfiliDiProva profili;
};

TEST_F(RegoleSpazioColoreTest, WithoutImportedProfilesTheMenuHoldsTheFiveBuiltIns) {
  const auto m = menu(ProfiliImportati::elenco(), OutputColorSpace::sRGB());
  EXPECT_EQ(testi(m), (std::vector<std::string>{"sRGB", "Adobe RGB", "Display P3", "ProPhoto RGB",
                                                "Rec. 2020"}));
  // Ties a text to its identifier: index 3 is "ProPhoto RGB" in the list above.
  EXPECT_EQ(m.voci[3].id, OutputColorSpace::proPhoto());
  EXPECT_TRUE(m.separaPrima.empty());
  EXPECT_FALSE(SpazioColore::mostraRimuovi(OutputColorSpace::sRGB(), {}));
  EXPECT_EQ(SpazioColore::notizia(std::nullopt, OutputColorSpace::sRGB(), {}), std::nullopt);
}

TEST_F(RegoleSpazioColoreTest, ImportedProfilesFollowASeparatorInLabelOrder) {
  const auto b = ProfiliImportati::importa(profili.file("b.icc", profili.valido()));
  const auto a = ProfiliImportati::importa(profili.file("a.icm", profili.valido()));
  const auto importati = ProfiliImportati::elenco();
  // Fatal on purpose, because importati[0] is read below.
  ASSERT_EQ(importati.size(), 2u);  // same description: the listing order decides between them
  const auto m = menu(importati, b);
  const auto t = testi(m);
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[4], "Rec. 2020");
  EXPECT_EQ(t[5], "Adobe RGB (1998)");
  // The built-ins take indexes 0 to 4, so the first import sits at 5 and two imports make seven
  // entries. The separator is stored as the identifier it precedes, and only the first import has
  // one.
  EXPECT_EQ(m.voci[5].id, importati[0]);
  EXPECT_EQ(m.separaPrima, std::vector<OutputColorSpace>{importati[0]});
  EXPECT_TRUE(SpazioColore::mostraRimuovi(a, importati));
  EXPECT_TRUE(SpazioColore::mostraRimuovi(b, importati));
  EXPECT_FALSE(SpazioColore::mostraRimuovi(OutputColorSpace::adobeRGB(), importati));
}

// The identifier is "icc:" plus a file name, and nothing was imported under it. The menu text is
// that name without the prefix, and removal is not offered because there is nothing in the list to
// remove.
TEST_F(RegoleSpazioColoreTest, AChosenProfileThatIsGoneShowsItsFileNameAndTheNotice) {
  const OutputColorSpace perso{"icc:" + profili.unico("perso.icc")};
  const auto m = menu({}, perso);
  EXPECT_EQ(m.testoFuoriElenco, profili.unico("perso.icc"));
  EXPECT_FALSE(SpazioColore::mostraRimuovi(perso, {}));
  for (bool inglese : {false, true}) {
    test::InLingua lingua(inglese ? "en" : "it");
    EXPECT_EQ(SpazioColore::notizia(std::nullopt, perso, {}),
              inglese ? "This profile is no longer there: sRGB is used."
                      : "Questo profilo non c'è più: si usa sRGB.");
  }
  // An import error goes first.
  EXPECT_EQ(SpazioColore::notizia(std::string("x.icc: no"), perso, {}), "x.icc: no");
}

// Success and failure are kept separately. The first run returns both; the second has two failures
// and reports only the last, rotto.icc.
TEST_F(RegoleSpazioColoreTest, AnImportRunKeepsTheLastSuccessAndTheLastFailure) {
  const std::string buono = profili.file("buono.icc", profili.valido());
  const std::string stampa = profili.file("stampa.icc", profili.stampante());
  const std::string rotto = profili.file("rotto.icc", profili.rotto());

  const auto esito = SpazioColore::importa({buono, stampa});
  EXPECT_EQ(esito.scelta, OutputColorSpace{"icc:" + profili.unico("buono.icc")});
  EXPECT_EQ(esito.errore, profili.unico("stampa.icc") + ": " +
                              ErroreProfilo(ErroreProfilo::aTabelle).messaggio());

  const auto soloErrori = SpazioColore::importa({stampa, rotto});
  EXPECT_EQ(soloErrori.scelta, std::nullopt);
  EXPECT_EQ(soloErrori.errore,
            profili.unico("rotto.icc") + ": " + ErroreProfilo(ErroreProfilo::nonICC).messaggio());

  // A later success does not clear an earlier failure.
  const auto poi = SpazioColore::importa({rotto, buono});
  EXPECT_TRUE(poi.scelta);
  EXPECT_TRUE(poi.errore);

  // buono.icc went through two runs and is listed once, and the refused files left no entry.
  EXPECT_EQ(ProfiliImportati::elenco(),
            std::vector<OutputColorSpace>{OutputColorSpace{"icc:" + profili.unico("buono.icc")}});
}

TEST_F(RegoleSpazioColoreTest, AFileThatCannotBeReadIsReportedByName) {
  const auto esito = SpazioColore::importa({"/nessuna/cartella/manca.icc"});
  EXPECT_EQ(esito.scelta, std::nullopt);
  ASSERT_TRUE(esito.errore);
  // rfind with position 0 tests for a prefix: the message starts with the bare file name, without
  // its folder. The wording after it is left open.
  EXPECT_EQ(esito.errore->rfind("manca.icc: ", 0), 0u) << *esito.errore;
}

}  // namespace
}  // namespace zafolvi::ui
