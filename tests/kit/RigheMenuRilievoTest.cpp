// The pop-up field's text and the rows it opens.
#include <gtest/gtest.h>

#include "ui/kit/RigheMenuRilievo.h"

using namespace zafolvi::ui;

namespace {

// The part of a VoceMenu that a table can predict. The identity differs from row to row, so it is
// left out, and actions have their own test below.
struct Riga {
  VoceMenu::Tipo tipo;
  QString testo;
  bool spunta, attiva;
  bool operator==(const Riga&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Riga's namespace; without
// it a failure would print raw bytes.
void PrintTo(const Riga& r, std::ostream* os) {
  *os << int(r.tipo) << " '" << r.testo.toStdString() << "' spunta " << r.spunta << " attiva "
      << r.attiva;
}

std::vector<Riga> righe(const std::vector<VoceMenu>& v) {
  std::vector<Riga> r;
  for (const auto& x : v) {
    // Riga has no field for this flag, so the rule that these rows are not destructive is checked
    // during the copy.
    EXPECT_FALSE(x.pericolo);
    r.push_back({x.tipo, x.testo, x.spunta, x.attiva});
  }
  return r;
}

constexpr auto V = VoceMenu::Tipo::voce;
constexpr auto S = VoceMenu::Tipo::separatore;

// The field shows the text of the first entry equal to the value, else the out-of-list text, else
// nothing. Check marks come from comparing each entry with the value, so duplicates are both
// checked. A separator goes before an entry whose value is in separaPrima; 7 matches no entry and
// so has no place to go.
TEST(RigheMenuRilievo, FieldTextAndRowsForEachCase) {
  const std::vector<VoceScelta<int>> tre{{1, "Uno"}, {2, "Due"}, {3, "Tre"}};
  struct Caso {
    const char* nome;
    std::vector<VoceScelta<int>> voci;
    int valore;
    std::vector<int> separaPrima;
    std::optional<QString> fuori;
    QString testo;
    std::vector<Riga> righe;
  } casi[] = {
      {"a match",
       tre,
       2,
       {},
       std::nullopt,
       "Due",
       {{V, "Uno", false, true}, {V, "Due", true, true}, {V, "Tre", false, true}}},
      {"no match, no out-of-list text: empty, nothing checked",
       tre,
       9,
       {},
       std::nullopt,
       "",
       {{V, "Uno", false, true}, {V, "Due", false, true}, {V, "Tre", false, true}}},
      {"no match with an out-of-list text",
       tre,
       9,
       {},
       QString("Altro"),
       "Altro",
       {{V, "Uno", false, true}, {V, "Due", false, true}, {V, "Tre", false, true}}},
      {"duplicates: the first text, both checked",
       {{1, "Primo"}, {2, "Due"}, {1, "Bis"}},
       1,
       {},
       std::nullopt,
       "Primo",
       {{V, "Primo", true, true}, {V, "Due", false, true}, {V, "Bis", true, true}}},
      {"inactive current entry: shown and checked, not choosable",
       {{1, "Uno"}, {2, "Due", false}},
       2,
       {},
       std::nullopt,
       "Due",
       {{V, "Uno", false, true}, {V, "Due", true, false}}},
      {"separator first and in the middle",
       tre,
       1,
       {1, 3},
       std::nullopt,
       "Uno",
       {{S, "", false, true},
        {V, "Uno", true, true},
        {V, "Due", false, true},
        {S, "", false, true},
        {V, "Tre", false, true}}},
      {"a separator value that is no entry adds nothing",
       tre,
       1,
       {7},
       std::nullopt,
       "Uno",
       {{V, "Uno", true, true}, {V, "Due", false, true}, {V, "Tre", false, true}}},
      {"no entries", {}, 1, {}, std::nullopt, "", {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(testoMostrato(c.voci, c.valore, c.fuori), c.testo);
    // Actions are not run here, so the writer may be left empty.
    EXPECT_EQ(righe(righeMenu<int>(c.voci, c.valore, c.separaPrima, {})), c.righe);
  }
}

// The separator before 2 makes three rows, so the actions sit at 0 and 2 and write the entries'
// values, not row numbers. The braced entries are temporaries gone before azione runs; an action
// must not refer back to them.
TEST(RigheMenuRilievo, ChoosingARowWritesItsValue) {
  std::vector<int> scritti;
  const auto r =
      righeMenu<int>({{1, "Uno"}, {2, "Due"}}, 1, {2}, [&](int v) { scritti.push_back(v); });
  ASSERT_EQ(r.size(), 3u);
  r[2].azione();
  r[0].azione();
  EXPECT_EQ(scritti, (std::vector<int>{2, 1}));
  EXPECT_FALSE(r[1].azione);  // a separator does nothing
  // Every row has its own identity.
  EXPECT_NE(r[0].id, r[1].id);
  EXPECT_NE(r[1].id, r[2].id);
}

}  // namespace
