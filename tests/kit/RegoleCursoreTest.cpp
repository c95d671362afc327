// The slider's two mappings (value → knob, pointer → value) and its steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/kit/RegoleCursore.h"

using namespace zafolvi::ui::cursore;

namespace {

// The centre is 11 + usable length × t, with t the value's place in the range held to 0…1: 1.5 on
// 0…3 in a width of 222 gives 11 + 200 × 0.5 = 111. An empty range must take t = 0 instead of
// dividing by zero, and a NaN needs its own case because it compares false with both limits.
TEST(RegoleCursore, KnobCentreAndFillFromTheValue) {
  struct Caso {
    const char* nome;
    double larghezza, valore, lo, hi, centro, riempimento;
  } casi[] = {
      {"middle of 122 on 0…1", 122, 0.5, 0, 1, 61, 61},
      {"start", 122, 0, 0, 1, 11, 11},
      {"end", 122, 1, 0, 1, 111, 111},
      {"below the range: leading end, fill 11", 122, -0.3, 0, 1, 11, 11},
      {"above the range: trailing end", 122, 1.2, 0, 1, 111, 111},
      {"10 wide: usable length 1", 10, 0.5, 0, 1, 11.5, 11.5},
      {"empty range 1…1 at 1", 122, 1, 1, 1, 11, 11},
      {"range 0…3 at 1.5", 222, 1.5, 0, 3, 111, 111},
      {"no number sits at the start", 122, std::numeric_limits<double>::quiet_NaN(), 0, 1, 11, 11},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_DOUBLE_EQ(centroManopola(c.larghezza, c.valore, c.lo, c.hi), c.centro);
    // The fill ends at the knob's centre, so both results agree in these cases.
    EXPECT_DOUBLE_EQ(larghezzaRiempimento(c.larghezza, c.valore, c.lo, c.hi), c.riempimento);
  }
  // Two radii of 11 come off the width, but at least 1 remains, so the inverse mapping has a
  // length to divide by.
  EXPECT_DOUBLE_EQ(usabile(10), 1);
  EXPECT_DOUBLE_EQ(usabile(0), 1);
  EXPECT_DOUBLE_EQ(usabile(122), 100);
  // The knob stays inside a control 23 or more wide: 0…22 at the start, W−22…W at the end.
  EXPECT_DOUBLE_EQ(centroManopola(23, 0, 0, 1) - 11, 0);
  EXPECT_DOUBLE_EQ(centroManopola(23, 1, 0, 1) + 11, 23);
}

TEST(RegoleCursore, ValueFromThePointerRoundsToTheStepThenClamps) {
  // Width 122: usable 100, so x = 11 + 100 t.
  struct Caso {
    const char* nome;
    double x, lo, hi, passo, valore;
  } casi[] = {
      {"raw 0.53 with step 0.05 gives 0.55", 64, 0, 1, 0.05, 0.55},
      {"raw 0.52 with step 0.05 gives 0.5", 63, 0, 1, 0.05, 0.5},
      {"step 0.4 at the end gives 1, not 1.2", 111, 0, 1, 0.4, 1},
      {"step 0.4 at 0.5 rounds to 0.4", 61, 0, 1, 0.4, 0.4},
      {"no step follows the pointer", 64, 0, 1, 0, 0.53},
      {"past the leading end gives lo", -40, 0, 1, 0.05, 0},
      {"past the trailing end gives hi", 400, 0, 1, 0.05, 1},
      {"past the end of 0…3 gives 3", 400, 0, 3, 0, 3},
      {"empty range gives its one value", 80, 1, 1, 0, 1},
      {"empty range with a step", 5, 1, 1, 0.05, 1},
      {"halves go away from zero", 36, 0, 1, 0.5, 0.5},                          // raw 0.25
      {"negative halves too", 86, -1, 0, 0.5, -0.5},                             // raw −0.25
      {"a range off zero keeps the step grid at zero", 11, 0.12, 1, 0.1, 0.12},  // clamped up
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Decimal steps such as 0.05 have no exact binary form, hence a tolerance instead of equality.
    EXPECT_NEAR(valoreDaPuntatore(c.x, 122, c.lo, c.hi, c.passo), c.valore, 1e-12);
  }
  // A 10-wide slider maps the single usable point to both ends.
  EXPECT_DOUBLE_EQ(valoreDaPuntatore(11, 10, 0, 1, 0), 0);
  EXPECT_DOUBLE_EQ(valoreDaPuntatore(12, 10, 0, 1, 0), 1);
}

// The start value is first brought into the range, then moved, rounded to the grid and clamped
// again. So 1.2 going back begins at 1 and gives 0.95, while 0.42 + 0.05 = 0.47 is 9.4 steps and
// lands on 0.45. Without a step the move is (hi − lo) / 100, unrounded.
TEST(RegoleCursore, KeysMoveByOneStepOrAHundredthOfTheRange) {
  struct Caso {
    const char* nome;
    Tasto tasto;
    double valore, lo, hi, passo, atteso;
  } casi[] = {
      {"forward one step", Tasto::avanti, 0.5, 0, 1, 0.05, 0.55},
      {"back one step", Tasto::indietro, 0.5, 0, 1, 0.05, 0.45},
      {"without a step, a hundredth", Tasto::avanti, 1.5, 0, 3, 0, 1.53},
      {"a page is ten steps", Tasto::paginaAvanti, 0.2, 0, 1, 0.05, 0.7},
      {"page back stops at lo", Tasto::paginaIndietro, 0.2, 0, 1, 0.05, 0},
      {"forward stops at hi", Tasto::avanti, 1, 0, 1, 0.05, 1},
      {"home", Tasto::inizio, 0.7, 0, 1, 0.05, 0},
      {"end", Tasto::fine, 0.7, 0, 1, 0.05, 1},
      {"off the grid: the step lands on the grid", Tasto::avanti, 0.42, 0, 1, 0.05, 0.45},
      {"above the range comes back inside", Tasto::indietro, 1.2, 0, 1, 0.05, 0.95},
      {"no number starts from lo", Tasto::avanti, std::nan(""), 0, 1, 0.05, 0.05},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(valoreDaTasto(c.tasto, c.valore, c.lo, c.hi, c.passo), c.atteso, 1e-12);
  }
}

}  // namespace
