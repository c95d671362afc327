// The model of the open menu: what opening writes, what closing keeps, and
// the order of closing and acting when a row is chosen.
#include <gtest/gtest.h>

#include "ui/kit/GestoreMenu.h"

using namespace zafolvi::ui;

namespace {

TEST(GestoreMenu, OpeningUnderAnAnchorOrAtAPoint) {
  GestoreMenu g;
  EXPECT_FALSE(g.aperto());
  EXPECT_EQ(g.finestra(), "principale");
  EXPECT_EQ(g.larghezzaMinima(), 200);
  int segnali = 0;
  // The handler runs inside the signal, so it sees the state at the moment of notification. The
  // condition fails just when the menu is open with no rows: the rows must be in place before
  // cambiato is emitted.
  QObject::connect(&g, &GestoreMenu::cambiato, [&] {
    ++segnali;
    EXPECT_TRUE(g.aperto() == !g.voci().empty() || !g.aperto());
  });

  g.apri({VoceMenu::voce("Uno", {})}, QRectF(100, 500, 180, 32), finestraImpostazioni);
  EXPECT_TRUE(g.aperto());
  // The menu starts 6 pixels below the anchor: 500 + 32 + 6 = 538, with the anchor's left edge as
  // x.
  EXPECT_EQ(g.punto(), QPointF(100, 538));
  EXPECT_EQ(g.ancora(), QRectF(100, 500, 180, 32));
  // With an anchor the minimum width is the anchor's own, even below the 200 used without one.
  EXPECT_EQ(g.larghezzaMinima(), 180);
  EXPECT_EQ(g.finestra(), "impostazioni");
  EXPECT_TRUE(g.apertoPer("impostazioni"));
  EXPECT_FALSE(g.apertoPer("principale"));

  // Opening again replaces it, in another window.
  g.apri({VoceMenu::voce("Due", {}), VoceMenu::voce("Tre", {})}, QPointF(40, 50));
  EXPECT_EQ(g.voci().size(), 2u);
  EXPECT_EQ(g.punto(), QPointF(40, 50));
  EXPECT_FALSE(g.ancora().has_value());
  EXPECT_EQ(g.larghezzaMinima(), 200);
  EXPECT_EQ(g.finestra(), "principale");
  // Replacing an open menu emits one signal, not a close followed by an open.
  EXPECT_EQ(segnali, 2);

  g.chiudi();
  EXPECT_FALSE(g.aperto());
  EXPECT_EQ(g.voci().size(), 2u);  // kept for the leaving panel
  EXPECT_EQ(g.punto(), QPointF(40, 50));
  EXPECT_EQ(g.finestra(), "principale");
  g.chiudi();
  EXPECT_EQ(segnali, 3);  // closing a closed menu changes nothing
}

TEST(GestoreMenu, ChoosingClosesFirstThenActs) {
  GestoreMenu g;
  bool apertoDuranteAzione = true;
  int azioni = 0;
  // The action records whether the menu is still open while it runs. The flag starts as true, so
  // the value false can come only from the action.
  const VoceMenu v = VoceMenu::voce("Uno", [&] {
    ++azioni;
    apertoDuranteAzione = g.aperto();
  });
  g.apri({v}, QPointF(0, 0));
  g.scegli(g.voci()[0]);
  EXPECT_EQ(azioni, 1);
  EXPECT_FALSE(apertoDuranteAzione);
  EXPECT_FALSE(g.aperto());
}

TEST(GestoreMenu, AnActionThatOpensAnotherMenuLeavesItOpen) {
  GestoreMenu g;
  const VoceMenu secondo = VoceMenu::voce("Secondo", {});
  // The action opens a second menu from inside scegli. If closing came after the action, it would
  // close this new menu instead of the old one.
  g.apri({VoceMenu::voce("Apri", [&] { g.apri({secondo}, QPointF(10, 10)); })}, QPointF(0, 0));
  g.scegli(g.voci()[0]);
  EXPECT_TRUE(g.aperto());
  ASSERT_EQ(g.voci().size(), 1u);
  // The row keeps its id when it is copied into the menu, so the id tells which row is open.
  EXPECT_EQ(g.voci()[0].id, secondo.id);
}

TEST(GestoreMenu, InactiveRowsTitlesAndSeparatorsDoNothing) {
  GestoreMenu g;
  int azioni = 0;
  auto conta = [&] { ++azioni; };
  VoceMenu titolo = VoceMenu::titolo("T");
  // The title and the separator get a real action on purpose: a count of zero then shows that
  // their type blocks it, not that there was nothing to run.
  titolo.azione = conta;
  VoceMenu separatore = VoceMenu::separatore();
  separatore.azione = conta;
  const std::vector<VoceMenu> voci{VoceMenu::voce("Spenta", conta, {.attiva = false}), titolo,
                                   separatore};
  g.apri(voci, QPointF(0, 0));
  for (const auto& v : voci) g.scegli(v);
  EXPECT_EQ(azioni, 0);
  // Choosing a row that cannot act must not close the menu either.
  EXPECT_TRUE(g.aperto());
}

TEST(VoceMenu, ConstructorsAndFreshIdentities) {
  const VoceMenu a = VoceMenu::voce("A", {}, {.spunta = true, .pericolo = true});
  EXPECT_EQ(a.tipo, VoceMenu::Tipo::voce);
  EXPECT_TRUE(a.spunta);
  EXPECT_TRUE(a.attiva);
  EXPECT_TRUE(a.pericolo);
  const VoceMenu t = VoceMenu::titolo("Sezione");
  EXPECT_EQ(t.tipo, VoceMenu::Tipo::titolo);
  EXPECT_EQ(t.testo, "Sezione");
  EXPECT_FALSE(t.spunta);
  EXPECT_TRUE(t.attiva);
  const VoceMenu s1 = VoceMenu::separatore(), s2 = VoceMenu::separatore();
  EXPECT_EQ(s1.tipo, VoceMenu::Tipo::separatore);
  EXPECT_TRUE(s1.testo.isEmpty());
  // Two separators have the same content, so their ids are what tells them apart.
  EXPECT_NE(s1.id, s2.id);
  // A default row is an active voce with an empty action. The action has to be tested before it is
  // called, because calling an empty std::function throws.
  const VoceMenu vuota;
  EXPECT_EQ(vuota.tipo, VoceMenu::Tipo::voce);
  EXPECT_TRUE(vuota.attiva);
  EXPECT_FALSE(vuota.azione);
}

}  // namespace
