// The menu panel's rows: sizes, places, text colours and backgrounds.
#include <gtest/gtest.h>

#include <QFont>

#include "ui/kit/PannelloMenu.h"

using namespace zafolvi::ui;
using namespace zafolvi::ui::menu;

namespace {

// Every text measures 10 per character and 16 high.
QSizeF misura(const VoceMenu& v) { return {10.0 * v.testo.size(), 16}; }

// The first row starts at the padding, 8, and the next tops follow 3 below the previous bottom: 8
// + 23 + 3 = 34, 34 + 30 + 3 = 67 and 67 + 9 + 3 = 79.
TEST(PannelloMenu, RowsStackWithPaddingAndShareTheListWidth) {
  const std::vector<VoceMenu> voci{VoceMenu::titolo("Modo"), VoceMenu::voce("Auto", {}),
                                   VoceMenu::separatore(), VoceMenu::voce("Superpixel", {})};
  const Lista l = disponi(voci, 0, misura);
  // Widest row: "Superpixel" 100 + 24; list: + 8 on each side.
  EXPECT_EQ(l.dimensione.width(), 124 + 16);
  // Indexing past the end would be undefined, so a wrong count must end the test here.
  ASSERT_EQ(l.righe.size(), 4u);
  EXPECT_EQ(l.righe[0], QRectF(8, 8, 124, 16 + 7));       // title: 6 above, 1 below
  EXPECT_EQ(l.righe[1], QRectF(8, 8 + 23 + 3, 124, 30));  // item: 7 above and below
  EXPECT_EQ(l.righe[2], QRectF(8, 34 + 30 + 3, 124, 9));  // separator: 1 + 4 + 4
  EXPECT_EQ(l.righe[3], QRectF(8, 67 + 9 + 3, 124, 30));
  EXPECT_EQ(l.dimensione.height(), 79 + 30 + 8);
}

TEST(PannelloMenu, AtLeastTheMinimumWidthAndEmptyIsPaddingOnly) {
  // "Uno" needs 30 + 24 + 16 = 70, so the minimum of 180 decides.
  EXPECT_EQ(disponi({VoceMenu::voce("Uno", {})}, 180, misura).dimensione.width(), 180);
  const Lista vuota = disponi({}, 200, misura);
  // No rows means no gaps either: the height is 8 + 8.
  EXPECT_EQ(vuota.dimensione, QSizeF(200, 16));
  EXPECT_TRUE(vuota.righe.empty());
  EXPECT_EQ(rigaIn(vuota, {100, 8}), -1);
}

TEST(PannelloMenu, HitRowsInsideTheirRoundedRectangles) {
  const Lista l = disponi({VoceMenu::voce("Uno", {}), VoceMenu::voce("Due", {})}, 200, misura);
  EXPECT_EQ(rigaIn(l, {100, 20}), 0);
  EXPECT_EQ(rigaIn(l, {100, 50}), 1);     // rows at 8…38 and 41…71
  EXPECT_EQ(rigaIn(l, {100, 39.5}), -1);  // the 3-pt gap
  EXPECT_EQ(rigaIn(l, {4, 20}), -1);      // the padding
  // This point lies within the row's bounding rectangle, which starts at (8, 8), so a plain
  // rectangle test would return 0.
  EXPECT_EQ(rigaIn(l, {8.5, 8.5}), -1);   // outside the rounded corner
}

// Text and background rank the flags differently. For the text, inactive beats checked, which
// beats destructive; for the background, checked beats inactive, which beats hovering. A checked,
// inactive, hovered row is therefore faint but still sunken.
TEST(PannelloMenu, TextColourAndBackgroundByTheFirstRuleThatApplies) {
  using F = Fondo;
  struct Caso {
    const char* nome;
    // An empty state means active, unchecked and not destructive; designated initialisers must
    // keep the order in which StatoVoce declares its fields.
    StatoVoce stato;
    bool sopra;
    ColoreRilievo colore;
    Fondo fondo;
  } casi[] = {
      {"plain", {}, false, Rilievo::testo, F::nessuno},
      {"plain, hovered", {}, true, Rilievo::testo, F::rilievo},
      {"checked", {.spunta = true}, false, Rilievo::arancioTesto, F::incavato},
      {"checked, hovered", {.spunta = true}, true, Rilievo::arancioTesto, F::incavato},
      {"inactive", {.attiva = false}, false, Rilievo::tenue, F::nessuno},
      {"inactive, hovered: no raise", {.attiva = false}, true, Rilievo::tenue, F::nessuno},
      {"checked and inactive: sunken, faint",
       {.spunta = true, .attiva = false},
       true,
       Rilievo::tenue,
       F::incavato},
      {"destructive", {.pericolo = true}, false, Rilievo::rosso, F::nessuno},
      {"destructive and checked: accent, not red",
       {.spunta = true, .pericolo = true},
       false,
       Rilievo::arancioTesto,
       F::incavato},
      {"destructive and inactive",
       {.attiva = false, .pericolo = true},
       false,
       Rilievo::tenue,
       F::nessuno},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const VoceMenu v = VoceMenu::voce("x", {}, c.stato);
    EXPECT_EQ(coloreTesto(v), c.colore);
    EXPECT_EQ(fondo(v, c.sopra), c.fondo);
  }
  // Titles and separators stay flat even under the pointer.
  EXPECT_EQ(fondo(VoceMenu::titolo("T"), true), F::nessuno);
  EXPECT_EQ(fondo(VoceMenu::separatore(), true), F::nessuno);
}

TEST(PannelloMenu, CheckedRowsAreSemiboldAndTitlesUpperCase) {
  EXPECT_EQ(fontRiga(VoceMenu::voce("a", {}, {.spunta = true})).weight(), QFont::DemiBold);
  EXPECT_EQ(fontRiga(VoceMenu::voce("a", {})).weight(), QFont::Normal);
  // Weight follows the check mark; being inactive changes the colour, not the font.
  EXPECT_EQ(fontRiga(VoceMenu::voce("a", {}, {.spunta = true, .attiva = false})).weight(),
            QFont::DemiBold);
  // The accented ù must be raised too, which a conversion limited to ASCII would miss.
  EXPECT_EQ(testoRiga(VoceMenu::titolo("Più recenti")), "PIÙ RECENTI");
  EXPECT_EQ(testoRiga(VoceMenu::voce("Più recenti", {})), "Più recenti");
  // QFont stores letter spacing in sixty-fourths, so 1.2 may come back as 76/64 = 1.1875.
  EXPECT_NEAR(fontRiga(VoceMenu::titolo("t")).letterSpacing(), 1.2, 1.0 / 64);
}

}  // namespace
