// Where the menu panel goes: near every edge of the window, under and above
// its anchor, and how tall it may grow.
#include <gtest/gtest.h>

#include "ui/kit/PosizioneMenu.h"

using namespace zafolvi::ui::menu;

namespace {

// With an anchor the limit is the larger of two rooms, each less 6 for the gap and 8 for the
// window edge: for an anchor at 250…280 in a 300 window, 250 − 14 = 236 above against 300 − 280 −
// 14 = 6 below. The floor of 80 comes last and can exceed the window, as with 60.
TEST(PosizioneMenu, MaximumHeightFromTheRoomBelowOrAboveTheAnchor) {
  struct Caso {
    const char* nome;
    double altezzaFinestra;
    std::optional<QRectF> ancora;
    double massima;
  } casi[] = {
      {"no anchor: the window less 8 on each side", 600, std::nullopt, 584},
      {"no anchor in a window 60 high: at least 80", 60, std::nullopt, 80},
      {"anchor low in a 300 window: the room above wins", 300, QRectF(0, 250, 100, 30), 236},
      {"anchor near the top: the room below wins", 600, QRectF(100, 20, 180, 32), 534},
      {"anchor at (100, 500) in 600: above", 600, QRectF(100, 500, 180, 32), 486},
      {"no room anywhere: 80", 100, QRectF(0, 30, 50, 40), 80},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_DOUBLE_EQ(altezzaMassima(c.altezzaFinestra, c.ancora), c.massima);
  }
}

// Horizontally the left limit has the last word: 800 − 900 − 8 = −108 becomes 8. Vertically a menu
// that would end beyond 600 − 8 = 592 moves above its anchor, or up to the limit when there is
// none, and is then kept at least 8 from the top.
TEST(PosizioneMenu, PlacedInsideTheWindowNearEveryEdge) {
  const QSizeF finestra(800, 600);
  // A menu under this anchor starts at 538 and has 54 left before 592. The one 120 high therefore
  // flips to 500 − 6 − 120 = 374, and the one 560 high, at −66, is held at 8.
  const QRectF ancora(100, 500, 180, 32);
  struct Caso {
    const char* nome;
    QPointF punto;
    QSizeF misura;
    std::optional<QRectF> ancora;
    QPointF atteso;
  } casi[] = {
      {"room everywhere: where asked", {200, 100}, {220, 150}, std::nullopt, {200, 100}},
      {"bottom-right corner: moved left and up to 8 from the edges",
       {780, 590},
       {220, 150},
       std::nullopt,
       {572, 442}},
      {"right edge: ends 8 before it", {700, 100}, {220, 150}, std::nullopt, {572, 100}},
      {"wider than the window: starts 8 from the left",
       {300, 100},
       {900, 150},
       std::nullopt,
       {8, 100}},
      {"left edge: at least 8", {-20, 100}, {220, 150}, std::nullopt, {8, 100}},
      {"top edge: at least 8", {200, 2}, {220, 150}, std::nullopt, {200, 8}},
      {"bottom edge without anchor: ends 8 above it",
       {200, 500},
       {220, 150},
       std::nullopt,
       {200, 442}},
      {"ends exactly 8 above the bottom: stays", {200, 442}, {220, 150}, std::nullopt, {200, 442}},
      {"taller than the window: 8 below the top", {200, 300}, {220, 700}, std::nullopt, {200, 8}},
      {"under an anchor with room below",
       puntoSotto(QRectF(100, 20, 180, 32)),
       {180, 120},
       QRectF(100, 20, 180, 32),
       {100, 58}},
      {"under an anchor without room: ends 6 above it",
       puntoSotto(ancora),
       {180, 120},
       ancora,
       {100, 374}},
      {"above an anchor but too tall: 8 below the top",
       puntoSotto(ancora),
       {180, 560},
       ancora,
       {100, 8}},
      {"anchored at the right edge: moved left",
       puntoSotto(QRectF(700, 100, 90, 32)),
       {200, 100},
       QRectF(700, 100, 90, 32),
       {592, 138}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(posizione(finestra, c.punto, c.misura, c.ancora), c.atteso);
  }
}

TEST(PosizioneMenu, OpensSixBelowTheAnchorAndScrollsOnlyWhenTaller) {
  EXPECT_EQ(puntoSotto(QRectF(100, 500, 180, 32)), QPointF(100, 538));
  // The comparison is strict: content exactly as high as the panel needs no scrolling.
  EXPECT_FALSE(scorre(236, 236));
  EXPECT_TRUE(scorre(236.5, 236));
  EXPECT_FALSE(scorre(20, 80));
}

}  // namespace
