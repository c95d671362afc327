/*
 * Checks how the order of the side panel's six groups is read from a comma-separated text, changed
 * by moves and drops, and kept in the settings store with each group's open flag. The first tests
 * call the Gruppi functions, which take the stored text and give back an order, a new text or the
 * possible moves, with no store involved. The later ones go through StatoGruppi over a store in a
 * scratch folder, where each change must also be found under its key.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Defaults.h"
#include "tests/tools/TestData.h"
#include "ui/windows/GruppoPannello.h"
#include "ui/windows/StatoGruppi.h"

namespace zafolvi::ui {
namespace {

using G = GruppoPannello;

std::string nomi(const OrdineGruppi& o) { return Gruppi::testo(o); }

// Known names keep the place of their first appearance; empty, unknown and repeated ones are
// dropped, and missing groups follow in the initial order. Matching is exact: in "formato
// ,Immagine,immagine" the space and the capital spoil the first two, so only immagine leads.
TEST(GruppoPannello, StoredOrderIsRepairedIntoAllSixGroups) {
  struct Caso {
    const char* salvato;
    const char* atteso;
  } casi[] = {
      {"", "cartella,formato,demosaic,denoise,immagine,dettaglio"},
      {"dettaglio,formato", "dettaglio,formato,cartella,demosaic,denoise,immagine"},
      {"formato,,xyz,formato,denoise", "formato,denoise,cartella,demosaic,immagine,dettaglio"},
      {" formato", "cartella,formato,demosaic,denoise,immagine,dettaglio"},
      {"formato ,Immagine,immagine", "immagine,cartella,formato,demosaic,denoise,dettaglio"},
      {",,,", "cartella,formato,demosaic,denoise,immagine,dettaglio"},
      {"dettaglio,immagine,denoise,demosaic,formato,cartella,dettaglio",
       "dettaglio,immagine,denoise,demosaic,formato,cartella"},
      {"immagine,", "immagine,cartella,formato,demosaic,denoise,dettaglio"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.salvato);
    EXPECT_EQ(nomi(Gruppi::ordine(c.salvato)), c.atteso);
  }
}

// verso is the index the group ends at, limited to 0..5: cartella to 2 lands third, 99 becomes 5
// and -3 becomes 0.
TEST(GruppoPannello, MovesStoreTheWholeOrder) {
  struct Caso {
    const char* salvato;
    G gruppo;
    int verso;
    const char* atteso;
  } casi[] = {
      {"", G::cartella, 2, "formato,demosaic,cartella,denoise,immagine,dettaglio"},
      // Past the end: the order stays but is now stored explicitly.
      {"", G::dettaglio, 99, "cartella,formato,demosaic,denoise,immagine,dettaglio"},
      {"", G::immagine, -3, "immagine,cartella,formato,demosaic,denoise,dettaglio"},
      {"dettaglio,formato", G::formato, 0, "formato,dettaglio,cartella,demosaic,denoise,immagine"},
      {"xyz", G::denoise, 5, "cartella,formato,demosaic,immagine,dettaglio,denoise"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.salvato) + " " + std::string(rawValue(c.gruppo)));
    EXPECT_EQ(Gruppi::sposta(c.salvato, c.gruppo, c.verso), c.atteso);
  }
}

// Only the first dragged entry counts, and it takes the target's index. Going up it lands before
// the target, going down after it: formato dropped on immagine, index 4, ends at 4 with immagine
// now at 3. nullopt means nothing to store.
TEST(GruppoPannello, DropsMoveTheDraggedGroupToTheTargetsPlace) {
  struct Caso {
    std::vector<std::string> voci;
    G bersaglio;
    std::optional<std::string> atteso;
  } casi[] = {
      {{"immagine"}, G::formato, "cartella,immagine,formato,demosaic,denoise,dettaglio"},
      {{"formato"}, G::immagine, "cartella,demosaic,denoise,immagine,formato,dettaglio"},
      {{"cartella", "dettaglio"},
       G::dettaglio,
       "formato,demosaic,denoise,immagine,dettaglio,cartella"},
      {{}, G::formato, std::nullopt},
      {{"formato"}, G::formato, std::nullopt},
      {{"Formato"}, G::cartella, std::nullopt},
      {{"", "formato"}, G::cartella, std::nullopt},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.voci.empty() ? "(none)" : c.voci.front());
    EXPECT_EQ(Gruppi::rilascio("", c.voci, c.bersaglio), c.atteso);
  }
}

// The reset depends on whether an order is stored, not on whether it differs from the initial one.
TEST(GruppoPannello, HeaderMenuEnablesOnlyPossibleMoves) {
  for (G g : Gruppi::iniziale()) {
    SCOPED_TRACE(std::string(rawValue(g)));
    const auto m = Gruppi::mosse("", g);
    EXPECT_EQ(m.su, g != G::cartella);
    EXPECT_EQ(m.giu, g != G::dettaglio);
    EXPECT_FALSE(m.iniziale);
  }
  const auto m = Gruppi::mosse("dettaglio", G::dettaglio);
  EXPECT_FALSE(m.su);
  EXPECT_TRUE(m.giu);
  EXPECT_TRUE(m.iniziale);
  // A stored text that repeats the initial order still enables the reset.
  EXPECT_TRUE(Gruppi::mosse(Gruppi::sposta("", G::dettaglio, 99), G::formato).iniziale);
}

class StatoGruppiTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the store needs the folder's path,
  // and stato works on the store.
  test::ScratchFolder dir;
  platform::Defaults store{dir.file("preferenze.json")};
  StatoGruppi stato{store};
};

TEST_F(StatoGruppiTest, OpenFlagsHaveTheirKeysAndDefaults) {
  struct Caso {
    G gruppo;
    const char* chiave;
    bool iniziale;
  } casi[] = {
      {G::formato, "gruppoFormato", true},      {G::demosaic, "gruppoDemosaic", true},
      {G::denoise, "gruppoDenoise", true},      {G::immagine, "gruppoImmagine", true},
      {G::dettaglio, "gruppoDettaglio", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.chiave);
    EXPECT_EQ(stato.aperto(c.gruppo), c.iniziale);
    // The opposite of the default is written, so reading it back cannot be mistaken for the
    // fallback.
    stato.impostaAperto(c.gruppo, !c.iniziale);
    EXPECT_EQ(store.value(c.chiave), platform::Value(!c.iniziale));
    EXPECT_EQ(stato.aperto(c.gruppo), !c.iniziale);
    store.set(c.chiave, "sì");  // a value of another type reads as the default
    EXPECT_EQ(stato.aperto(c.gruppo), c.iniziale);
  }
}

TEST_F(StatoGruppiTest, OutputFolderIsAlwaysOpenAndWritesNothing) {
  stato.impostaAperto(G::cartella, false);
  EXPECT_TRUE(stato.aperto(G::cartella));
  EXPECT_EQ(store.value("gruppoCartella"), std::nullopt);
}

TEST_F(StatoGruppiTest, OrderPersistsAcrossStoresAndResets) {
  EXPECT_EQ(stato.ordineSalvato(), "");
  // Gives dettaglio, cartella, formato and the rest; immagine then takes formato's index 2. The
  // refused drop leaves that text alone.
  stato.sposta(G::dettaglio, 0);
  EXPECT_TRUE(stato.rilascia({"immagine"}, G::formato));
  EXPECT_FALSE(stato.rilascia({"nessuno"}, G::formato));
  {
    platform::Defaults riletto(dir.file("preferenze.json"));
    EXPECT_EQ(StatoGruppi(riletto).ordineSalvato(),
              "dettaglio,cartella,immagine,formato,demosaic,denoise");
  }
  EXPECT_TRUE(stato.mosse(G::cartella).iniziale);
  stato.ripristinaOrdine();
  // A reset stores an empty text, which reads as the initial order.
  EXPECT_EQ(store.value(Gruppi::chiaveOrdine), platform::Value(""));
  EXPECT_EQ(nomi(stato.ordine()), nomi(Gruppi::iniziale()));
  EXPECT_FALSE(stato.mosse(G::cartella).iniziale);
}

}  // namespace
}  // namespace zafolvi::ui
