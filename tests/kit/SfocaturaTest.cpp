#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "ui/kit/Sfocatura.h"

using namespace zafolvi::ui;

namespace {

double somma(const PianoCopertura& p) {
  return std::accumulate(p.valori.begin(), p.valori.end(), 0.0);
}

// Centre of mass along x and y.
std::pair<double, double> baricentro(const PianoCopertura& p) {
  double sx = 0, sy = 0, s = 0;
  for (int y = 0; y < p.altezza; ++y)
    for (int x = 0; x < p.larghezza; ++x) {
      sx += x * p(x, y);
      sy += y * p(x, y);
      s += p(x, y);
    }
  return {sx / s, sy / s};
}

TEST(Sfocatura, KeepsMassAndMovesTheCentreByTheOffset) {
  struct Caso {
    double sigma, dx, dy;
  };
  const Caso casi[] = {{1.75, 0, 0}, {1.75, 3, 3},      {3.5, -6, -6}, {1.25, 2.5, 2.5},
                       {7, 12, -12}, {0.6, 0.25, 0.75}, {0, 1.5, -2},  {2.2, -3.75, 0.5}};
  for (const auto& c : casi) {
    SCOPED_TRACE(::testing::Message() << "sigma " << c.sigma << " move " << c.dx << "," << c.dy);
    PianoCopertura p(120, 120);
    for (int y = 50; y < 64; ++y)
      for (int x = 44; x < 70; ++x) p(x, y) = 1;
    const auto [cx, cy] = baricentro(p);
    const PianoCopertura b = sfocaESposta(p, c.sigma, c.dx, c.dy);
    EXPECT_NEAR(somma(b), somma(p), 1e-3 * somma(p));
    const auto [bx, by] = baricentro(b);
    // The kernel is cut at 3 sigma: a fractional move is exact to a few thousandths.
    EXPECT_NEAR(bx - cx, c.dx, 5e-3);
    EXPECT_NEAR(by - cy, c.dy, 5e-3);
  }
}

TEST(Sfocatura, EdgeFollowsTheGaussianWithoutSteps) {
  // A half-plane blurred: the profile across the edge is the normal
  // cumulative distribution, strictly decreasing within the kernel's reach.
  const double sigma = 3.5;
  PianoCopertura p(80, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 40; ++x) p(x, y) = 1;
  const PianoCopertura b = sfocaESposta(p, sigma, 0, 0);
  const int portata = portataSfocatura(sigma);
  EXPECT_EQ(portata, 11);
  for (int x = 40 - portata; x < 40 + portata; ++x) {
    // Pixel x covers [x, x + 1); the edge lies at 40.
    const double centro = x + 0.5 - 40;
    const double atteso = 0.5 * std::erfc(centro / (sigma * std::sqrt(2.0)));
    EXPECT_NEAR(b(x, 40), atteso, 2e-3) << "x " << x;
    EXPECT_LT(b(x + 1, 40), b(x, 40)) << "x " << x;
  }
  EXPECT_FLOAT_EQ(b(40 + portata + 1, 40), 0);
  EXPECT_NEAR(b(40 - portata - 1, 40), 1, 1e-6);
}

TEST(Sfocatura, OutsideThePlaneIsEmpty) {
  PianoCopertura p(10, 10);
  for (float& v : p.valori) v = 1;
  const PianoCopertura b = sfocaESposta(p, 1, 0, 0);
  EXPECT_LT(b(0, 0), 0.6f);
  EXPECT_NEAR(b(5, 5), 1, 1e-5);
}

}  // namespace
