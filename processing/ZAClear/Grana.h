#pragma once
// The grain map of the detail stage: the deviation of S from its local mean
// (|S - blur(S)|, |S - 1| in the 3-pixel frame), then the same blurred twice.
// The passes that read it make it band by band down a stretch of rows from S
// alone, so that no plane holds it: each step keeps only the rows that the
// next band reads again.
#include <cstddef>

#include "platform/Plane.h"
#include "processing/ZAClear/Piani.h"

namespace zafolvi::ZAClear::detail {

class MappaGrana {
 public:
  // Rows per step at most; rows of S's width that the map keeps its rows in,
  // and that its blurs work in.
  static constexpr std::ptrdiff_t kPasso = 16;
  static constexpr std::ptrdiff_t kRighe = 3 * kPasso + 18;
  static constexpr std::ptrdiff_t kLavoro = kPasso + 18;

  // The map of S (a padded plane, which must not change while this lives)
  // from row `primaRiga` down, kept in `memoria` (kRighe rows of S's width)
  // and worked out in `lavoro` (kLavoro rows of it), which the caller may use
  // between steps. When `medie` (kMedie rows of S's width) is given, the
  // local mean of S that the map is made from stays there for the caller.
  static constexpr std::ptrdiff_t kMedie = kPasso + 12;
  MappaGrana(platform::ConstPlaneView S, const Gauss& k, std::ptrdiff_t primaRiga,
             platform::PlaneView memoria, platform::PlaneView lavoro,
             platform::PlaneView medie = {});

  // Makes the next rows [y0, y1): y0 is the previous step's y1, or primaRiga
  // at first; y1 - y0 <= kPasso and y1 <= S's height.
  void avanza(std::ptrdiff_t y1);
  // Row r of the last step, before the two blurs and after them.
  const float* grezza(std::ptrdiff_t r) const;
  const float* liscia(std::ptrdiff_t r) const;
  // Row r of the last step of blur(S), as sfoca makes it (columns 3 .. W-4
  // outside the frame rows); only with `medie`.
  const float* media(std::ptrdiff_t r) const;

 private:
  void grezze(std::ptrdiff_t r0, std::ptrdiff_t r1);

  platform::ConstPlaneView S_;
  Gauss k_;
  std::ptrdiff_t W_, H_;
  // The map before the blurs, rows [a0_, b0_); after one blur, [a1_, b1_);
  // after both, the last step's rows [y0_, y1_); and the blurs' scratch;
  // the local mean of the rows of grezza_.
  platform::PlaneView grezza_, una_, liscia_, lavoro_, medie_;
  std::ptrdiff_t a0_, b0_, a1_, b1_, y0_, y1_;
};

}  // namespace zafolvi::ZAClear::detail
