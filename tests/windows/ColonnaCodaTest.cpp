/*
 * Checks how the queue list divides its width among columns, and what the columns are called. A
 * table of widths pins down which columns remain and how wide each one is, and a sweep over many
 * widths then confirms that nothing is left over. The titles are compared in Italian and in
 * English.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/windows/Lingue.h"
#include "ui/windows/ColonnaCoda.h"

using namespace zafolvi::ui;
using C = ColonnaCoda;

namespace {

// A list width and the columns expected at it, from left to right.
struct Caso {
  double w;
  std::vector<std::pair<C, double>> atteso;
};

TEST(ColonnaCoda, LayoutDropsColumnsInOrderAndSharesTheSpareWidthByWeight) {
  // As the list narrows, uscita goes first, then spazioRaw, data and formato. At 1201 the seven
  // remaining minimums add up to 990 and their six gaps of 6 to 36, which leaves 1201 - 1026 = 175
  // to share.
  const Caso casi[] = {
      // Everything at its minimum: exactly the width all eight need.
      {1202,
       {{C::nome, 190},
        {C::iso, 56},
        {C::spazioRaw, 140},
        {C::data, 140},
        {C::formato, 74},
        {C::demosaic, 200},
        {C::stato, 190},
        {C::uscita, 170}}},
      // One point less: the converted name goes and 175 points are shared over 6.2.
      {1201,
       {{C::nome, 190 + 175 * 2 / 6.2},
        {C::iso, 56},
        {C::spazioRaw, 140 + 175 * 0.8 / 6.2},
        {C::data, 140 + 175 / 6.2},
        {C::formato, 74},
        {C::demosaic, 200 + 175 / 6.2},
        {C::stato, 190 + 175 * 1.4 / 6.2}}},
      {1025,
       {{C::nome, 190 + 145 * 2 / 5.4},
        {C::iso, 56},
        {C::data, 140 + 145 / 5.4},
        {C::formato, 74},
        {C::demosaic, 200 + 145 / 5.4},
        {C::stato, 190 + 145 * 1.4 / 5.4}}},
      {879,
       {{C::nome, 190 + 145 * 2 / 4.4},
        {C::iso, 56},
        {C::formato, 74},
        {C::demosaic, 200 + 145 / 4.4},
        {C::stato, 190 + 145 * 1.4 / 4.4}}},
      {733,
       {{C::nome, 190 + 79 * 2 / 4.4},
        {C::iso, 56},
        {C::demosaic, 200 + 79 / 4.4},
        {C::stato, 190 + 79 * 1.4 / 4.4}}},
      {700, {{C::nome, 210.91}, {C::iso, 56}, {C::demosaic, 210.45}, {C::stato, 204.64}}},
      // The four that always stay keep their minimum widths, wider than the list.
      {654, {{C::nome, 190}, {C::iso, 56}, {C::demosaic, 200}, {C::stato, 190}}},
      {500, {{C::nome, 190}, {C::iso, 56}, {C::demosaic, 200}, {C::stato, 190}}},
      {0, {{C::nome, 190}, {C::iso, 56}, {C::demosaic, 200}, {C::stato, 190}}},
      // A wide list keeps all eight and grows the weighted ones.
      {1980,
       {{C::nome, 190 + 778 * 2 / 7.8},
        {C::iso, 56},
        {C::spazioRaw, 140 + 778 * 0.8 / 7.8},
        {C::data, 140 + 778 / 7.8},
        {C::formato, 74},
        {C::demosaic, 200 + 778 / 7.8},
        {C::stato, 190 + 778 * 1.4 / 7.8},
        {C::uscita, 170 + 778 * 1.6 / 7.8}}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.w);
    const auto d = disposizione(c.w);
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(d.size(), c.atteso.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
      EXPECT_EQ(d[i].colonna, c.atteso[i].first) << i;
      // The 700 row is written to two decimals (46 * 2 / 4.4 = 20.909 becomes 210.91), so the
      // tolerance has to cover that rounding.
      EXPECT_NEAR(d[i].larghezza, c.atteso[i].second, 0.006) << i;
    }
  }
}

TEST(ColonnaCoda, FromTheNarrowestFullLayoutOnTheWidthsAndGapsFillTheWidthExactly) {
  // Starts at 654 because below it the four fixed columns are wider than the list. Half-point
  // steps also land between the whole widths at which a column drops.
  for (double w = 654; w <= 2400; w += 0.5) {
    const auto d = disposizione(w);
    // The 0.0 start value keeps the sum in double; n columns have n - 1 gaps.
    const double somma =
        std::accumulate(d.begin(), d.end(), 0.0,
                        [](double s, const LarghezzaColonna& l) { return s + l.larghezza; }) +
        Colonne::spazio * double(d.size() - 1);
    ASSERT_NEAR(somma, w, 1e-9) << w;
  }
}

TEST(ColonnaCoda, TitlesInBothLanguages) {
  EXPECT_EQ(Colonne::titolo(C::nome), "Nome file");
  EXPECT_EQ(Colonne::titolo(C::spazioRaw), "Spazio colore RAW");
  EXPECT_EQ(Colonne::titolo(C::iso), "ISO");
  EXPECT_EQ(Colonne::titolo(C::uscita), "File convertito");
  // The Italian titles must be checked before this line, which switches the language.
  zafolvi::test::InLingua inglese("en");
  const std::pair<C, const char*> inglesi[] = {{C::nome, "File name"},
                                               {C::iso, "ISO"},
                                               {C::spazioRaw, "RAW color space"},
                                               {C::data, "Shooting date"},
                                               {C::formato, "Format"},
                                               {C::demosaic, "Demosaicing"},
                                               {C::stato, "Status"},
                                               {C::uscita, "Converted file"}};
  for (const auto& [c, t] : inglesi) EXPECT_EQ(Colonne::titolo(c), t);
}

}  // namespace
