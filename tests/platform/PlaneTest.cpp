// The owned plane and its views: planes come zero-filled whichever way they
// are allocated, moves hand the samples over, and a view's rows follow its
// stride, so a band or a window of a wider plane reads the right samples.
#include <gtest/gtest.h>

#include <utility>

#include "platform/Plane.h"

namespace zafolvi::platform {
namespace {

TEST(PlaneTest, ZeroFilledOnTheHeapAndWhenMapped) {
  struct Caso {
    std::ptrdiff_t w, h;
  };
  // 64 x 64 comes from the heap, 1024 x 512 (2 MiB) is mapped on its own.
  for (const Caso c : {Caso{1, 1}, {64, 64}, {1024, 512}}) {
    Plane p(c.w, c.h);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.width(), c.w);
    EXPECT_EQ(p.height(), c.h);
    EXPECT_EQ(p.stride(), c.w);
    EXPECT_EQ(p.size(), c.w * c.h);
    std::ptrdiff_t diversi = 0;
    for (std::ptrdiff_t i = 0; i < p.size(); ++i) diversi += p[i] != 0.0f;
    EXPECT_EQ(diversi, 0) << c.w << " x " << c.h;
    p[p.size() - 1] = 2.5f;
    EXPECT_EQ(p.row(c.h - 1)[c.w - 1], 2.5f);
  }
}

TEST(PlaneTest, AnEmptySideGivesAnEmptyPlane) {
  for (const auto& [w, h] : {std::pair<std::ptrdiff_t, std::ptrdiff_t>{0, 5}, {5, 0}, {0, 0}}) {
    const Plane p(w, h);
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(p.size(), 0);
    EXPECT_TRUE(p.view().empty());
  }
}

TEST(PlaneTest, MovesHandTheSamplesOverAndResetFreesThem) {
  Plane a(300, 400);
  a[7] = 1.5f;
  const float* dati = a.data();
  Plane b(std::move(a));
  EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(a.width(), 0);
  EXPECT_EQ(b.data(), dati);
  EXPECT_EQ(b[7], 1.5f);
  Plane c(2, 2);
  c = std::move(b);
  EXPECT_EQ(c.data(), dati);
  EXPECT_EQ(c.width(), 300);
  c.reset();
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.height(), 0);
}

TEST(PlaneViewTest, RowsFollowTheStride) {
  Plane p(10, 6);
  for (std::ptrdiff_t i = 0; i < p.size(); ++i) p[i] = static_cast<float>(i);
  // The 4 x 3 window whose top-left sample is (x 2, y 1).
  const ConstPlaneView finestra(p.row(1) + 2, 4, 3, p.stride());
  EXPECT_EQ(finestra(0, 0), 12.0f);
  EXPECT_EQ(finestra(3, 2), 35.0f);
  EXPECT_EQ(finestra.row(1)[1], 23.0f);
  // A band of rows is a view of its own, of the same stride.
  const ConstPlaneView banda = finestra.rows(1, 2);
  EXPECT_EQ(banda.height(), 2);
  EXPECT_EQ(banda.stride(), 10);
  EXPECT_EQ(banda(0, 0), 22.0f);
  // A view that writes reaches the plane and reads as a const one.
  const PlaneView scrive = p;
  scrive(9, 5) = -1.0f;
  const ConstPlaneView legge = scrive;
  EXPECT_EQ(legge(9, 5), -1.0f);
  EXPECT_EQ(p[59], -1.0f);
}

}  // namespace
}  // namespace zafolvi::platform
