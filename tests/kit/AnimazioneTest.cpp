/*
 * Checks the easing curve against a table of known points and an animation's progress against a
 * clock moved by hand. The clock and the on/off switch are set through static calls, so they are
 * shared by whatever runs in the process.
 */
#include <gtest/gtest.h>

#include "ui/kit/Animazione.h"

using namespace zafolvi::ui;

namespace {

TEST(Animazione, EaseOutIsThePlatformCurve) {
  // Values of the cubic Bézier (0,0)-(0,0)-(0.58,1)-(1,1) worked out apart.
  struct Caso {
    double t, atteso;
  };
  const Caso casi[] = {{-0.5, 0},        {0, 0},          {0.1, 0.160572},
                       {0.25, 0.378138}, {0.5, 0.684643}, {0.75, 0.906535},
                       {0.9, 0.982973},  {1, 1},          {1.5, 1}};
  for (const auto& c : casi) EXPECT_NEAR(Animazione::easeOut(c.t), c.atteso, 1e-5) << c.t;
  for (double t = 0; t < 1; t += 0.01)
    EXPECT_LT(Animazione::easeOut(t), Animazione::easeOut(t + 0.01));
}

TEST(Animazione, ProgressFollowsTheInjectedClockUnlessAnimationsAreOff) {
  double ora = 1000;
  // Captures ora by reference, so a plain assignment moves the clock. The empty function set at
  // the end drops this lambda before ora goes out of scope.
  Animazione::impostaOrologio([&] { return ora; });
  Animazione::spegni(false);
  EXPECT_EQ(Animazione::adesso(), 1000);
  struct Caso {
    double ora, progresso;
  };
  // An animation of 150 ms started at 1000.
  const Caso casi[] = {{1000, 0}, {1075, 0.5}, {1150, 1}, {2000, 1}, {900, 0}};
  for (const auto& c : casi) {
    ora = c.ora;
    EXPECT_DOUBLE_EQ(Animazione::progresso(1000, 150), c.progresso) << c.ora;
  }
  ora = 1010;
  EXPECT_EQ(Animazione::progresso(1000, 0), 1) << "no duration: at its end";
  Animazione::spegni(true);
  EXPECT_EQ(Animazione::progresso(1000, 150), 1) << "animations off: at their end at once";
  Animazione::impostaOrologio({});
  EXPECT_GT(Animazione::adesso(), 0);
}

}  // namespace
