// The segmented control's layout, hit areas and keyboard moves.
#include <gtest/gtest.h>

#include "ui/kit/RegoleSegmenti.h"

using namespace zafolvi::ui::segmenti;

namespace {

std::vector<double> larghezze(const std::vector<QRectF>& r) {
  std::vector<double> w;
  for (const auto& q : r) w.push_back(q.width());
  return w;
}

// Padding takes 3 at each side and 3 between neighbours; the rest is shared equally except where
// an ideal is wider. For {40, 100, 30} and 180 free, the equal share is 60, so 100 stays and the
// remaining 80 gives the others 40 each. Ideals are a minimum: at width 50 the row runs past the
// control.
TEST(RegoleSegmenti, ExtraWidthGoesToTheNarrowSegmentsFirst) {
  struct Caso {
    const char* nome;
    std::vector<double> ideali;
    double larghezza;
    std::vector<double> attese;
  } casi[] = {
      {"ideal size", {40, 60, 30}, larghezzaIdeale({40, 60, 30}), {40, 60, 30}},
      {"room for equal widths", {40, 60, 30}, 6 + 6 + 3 * 100, {100, 100, 100}},
      {"the wide one keeps its width, the others share", {40, 100, 30}, 6 + 6 + 180, {40, 100, 40}},
      {"less than ideal: each keeps its ideal", {40, 60}, 50, {40, 60}},
      {"one segment takes it all", {40}, 206, {200}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto r = disponi(c.ideali, QSizeF(c.larghezza, 32));
    EXPECT_EQ(larghezze(r), c.attese);
    // Calling front() on an empty vector is undefined, so stop first.
    ASSERT_FALSE(r.empty());
    EXPECT_DOUBLE_EQ(r.front().left(), 3);
    EXPECT_DOUBLE_EQ(r.front().top(), 3);
    EXPECT_DOUBLE_EQ(r.front().height(), 26);
    for (std::size_t i = 1; i < r.size(); ++i) EXPECT_DOUBLE_EQ(r[i].left(), r[i - 1].right() + 3);
  }
  EXPECT_TRUE(disponi({}, QSizeF(100, 32)).empty());
  EXPECT_DOUBLE_EQ(larghezzaIdeale({40, 60, 30}), 130 + 6 + 6);
  // With no segments there must be no gap of −1 × 3 in the sum: just the two paddings remain.
  EXPECT_DOUBLE_EQ(larghezzaIdeale({}), 6);
}

// The capsule ends have a radius of 13, half the height. The first is centred at (16, 16): (4, 4)
// is about 17 away and misses, (5, 16) is 11 away and hits.
TEST(RegoleSegmenti, OnlyTheCapsulesTakeClicks) {
  // Three segments 60, 40, 50 wide, 26 high, from x = 3.
  const auto r = disponi({60, 40, 50}, QSizeF(larghezzaIdeale({60, 40, 50}), 32));
  struct Caso {
    const char* nome;
    QPointF punto;
    int segmento;
  } casi[] = {
      {"centre of the first", {33, 16}, 0},
      {"centre of the second", {86, 16}, 1},
      {"centre of the last", {131, 16}, 2},
      {"the gap between the first two", {64.5, 16}, -1},
      {"the outer padding", {1.5, 16}, -1},
      {"above the segments", {33, 1}, -1},
      {"the corner outside the first capsule", {4, 4}, -1},
      {"the rounded end inside the first capsule", {5, 16}, 0},
      {"beyond the last", {300, 16}, -1},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(segmentoIn(r, c.punto), c.segmento);
  }
}

// The search starts beside da, passes over inactive entries and does not wrap, so it gives −1 when
// none is left in that direction. From −1 it begins at the first entry going forward and at the
// last going back, where index 4 is inactive and 3 is found.
TEST(RegoleSegmenti, ArrowsSkipInactiveEntries) {
  const std::vector<bool> attive{true, false, true, true, false};
  struct Caso {
    int da, direzione, a;
  } casi[] = {
      {0, 1, 2}, {2, -1, 0}, {3, 1, -1}, {0, -1, -1}, {-1, 1, 0}, {-1, -1, 3}, {4, -1, 3},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.da << " by " << c.direzione);
    EXPECT_EQ(vicino(attive, c.da, c.direzione), c.a);
  }
  EXPECT_EQ(vicino({}, -1, 1), -1);
}

}  // namespace
