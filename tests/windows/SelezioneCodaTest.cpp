/*
 * Runs the queue's selection rules as a pure function: riduci takes the previous state, the rows
 * in order and an action, and returns the new state, an effect for the window to carry out and the
 * rows it concerns. The fixture lets cases be written with row numbers and turns them into
 * identifiers. Where two inputs belong together, as in a double click or two presses of Escape,
 * the state from the first call is fed into the second.
 */
#include <gtest/gtest.h>

#include "ui/windows/SelezioneCoda.h"

using namespace zafolvi::ui;
using Effetto = EsitoSelezione::Effetto;

namespace {

// Six rows r[0]..r[5]; sets are written as row numbers.
class SelezioneCoda : public ::testing::Test {
 protected:
  // The order here is the queue order given to riduci, and shift ranges are counted along it.
  std::vector<QUuid> r;
  SelezioneCoda() {
    for (int i = 0; i < 6; ++i) r.push_back(QUuid::createUuid());
  }
  // A set, so the order of the numbers does not matter. They index r unchecked and must stay
  // within 0 to 5.
  QSet<QUuid> righe(std::initializer_list<int> n) const {
    QSet<QUuid> s;
    for (int i : n) s.insert(r[i]);
    return s;
  }
  // No number for ancora means no anchor at all, which differs from an anchor whose row is gone.
  StatoSelezione stato(std::initializer_list<int> sel, std::optional<int> ancora) const {
    return {righe(sel), ancora ? std::optional<QUuid>(r[*ancora]) : std::nullopt};
  }
  // conteggio is 1 for a single click and 2 for the second press of a double click.
  azione::Clic clic(int i, bool ctrl = false, bool shift = false, int conteggio = 1) const {
    return {r[i], ctrl, shift, conteggio};
  }
};

// The anchor need not be selected: ctrl on row 4 removes it and still anchors there. A shift click
// replaces the old range: with anchor 2 and rows 2 to 5 selected, shift on row 1 leaves only 1 and
// 2. A missing or vanished anchor turns it into a plain click.
TEST_F(SelezioneCoda, ClicksWithEveryModifier) {
  const QUuid fuori = QUuid::createUuid();  // an anchor whose row left the queue
  struct Caso {
    const char* nome;
    StatoSelezione prima;
    AzioneSelezione azione;
    StatoSelezione dopo;
  };
  const Caso casi[] = {
      {"plain click selects the row alone", stato({1, 3}, 1), clic(4), stato({4}, 4)},
      {"plain click on a selected row", stato({1, 3}, 1), clic(3), stato({3}, 3)},
      {"ctrl adds and anchors", stato({1}, 1), clic(4, true), stato({1, 4}, 4)},
      {"ctrl removes a selected row and anchors it", stato({1, 4}, 1), clic(4, true),
       stato({1}, 4)},
      {"ctrl wins over shift", stato({1}, 1), clic(3, true, true), stato({1, 3}, 3)},
      {"shift takes the range down", stato({2}, 2), clic(5, false, true), stato({2, 3, 4, 5}, 2)},
      {"shift takes the range up, replacing", stato({2, 3, 4, 5}, 2), clic(1, false, true),
       stato({1, 2}, 2)},
      {"shift on the anchor itself", stato({0, 5}, 2), clic(2, false, true), stato({2}, 2)},
      {"shift without an anchor is a plain click", stato({1}, std::nullopt), clic(3, false, true),
       stato({3}, 3)},
      {"shift with a vanished anchor is a plain click",
       {righe({1}), fuori},
       clic(3, false, true),
       stato({3}, 3)},
      {"ctrl+a selects every row and keeps the anchor", stato({1}, 1), azione::SelezionaTutto{},
       stato({0, 1, 2, 3, 4, 5}, 1)},
      {"a click on the empty strip empties and keeps the anchor", stato({1, 2}, 2),
       azione::ClicVuoto{}, stato({}, 2)},
      {"escape without a menu empties and keeps the anchor", stato({1, 2}, 2), azione::Esc{false},
       stato({}, 2)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto esito = riduci(c.prima, r, c.azione);
    EXPECT_EQ(esito.stato, c.dopo);
    EXPECT_EQ(esito.effetto, Effetto::nessuno);
  }
}

// The first press already reduces the selection to row 3; the second changes nothing and only asks
// to reveal that row.
TEST_F(SelezioneCoda, DoubleClickRevealsTheRowAndLeavesWhatTheFirstClickDid) {
  const auto primo = riduci(stato({0, 1}, 0), r, clic(3));
  const auto secondo = riduci(primo.stato, r, clic(3, false, false, 2));
  EXPECT_EQ(secondo.stato, stato({3}, 3));
  EXPECT_EQ(secondo.effetto, Effetto::rivela);
  EXPECT_EQ(secondo.ids, righe({3}));
}

// Outside the selection, row 4 becomes both selection and anchor before the menu opens. Inside it,
// the anchor stays at 0 and does not move to the clicked row 1, and ids holds all three rows.
TEST_F(SelezioneCoda, RightClickOutsideTheSelectionSelectsTheRowInsideKeepsIt) {
  const auto fuori = riduci(stato({0, 1, 2}, 0), r, azione::TastoDestro{r[4]});
  EXPECT_EQ(fuori.stato, stato({4}, 4));
  EXPECT_EQ(fuori.effetto, Effetto::apriMenu);
  EXPECT_EQ(fuori.ids, righe({4}));

  const auto dentro = riduci(stato({0, 1, 2}, 0), r, azione::TastoDestro{r[1]});
  EXPECT_EQ(dentro.stato, stato({0, 1, 2}, 0));
  EXPECT_EQ(dentro.effetto, Effetto::apriMenu);
  EXPECT_EQ(dentro.ids, righe({0, 1, 2}));
}

// The flag says whether a menu is open. The first press only asks to close it and leaves the
// selection alone; the second empties the selection but keeps the anchor at 2.
TEST_F(SelezioneCoda, EscapeClosesAnOpenMenuFirstThenEmpties) {
  const auto primo = riduci(stato({1, 2}, 2), r, azione::Esc{true});
  EXPECT_EQ(primo.effetto, Effetto::chiudiMenu);
  EXPECT_EQ(primo.stato, stato({1, 2}, 2));
  const auto secondo = riduci(primo.stato, r, azione::Esc{false});
  EXPECT_EQ(secondo.stato, stato({}, 2));
}

}  // namespace
