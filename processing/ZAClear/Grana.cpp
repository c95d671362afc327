/*
 * Makes the grain map in bands through three sliding windows: the raw deviation, its first blur
 * and its second. Each step drops the rows no longer needed, appends new ones to the first two
 * windows and refills the last from its top. Steps must run downwards without gaps, and the row
 * pointers handed out hold their contents only until the next step.
 */
#include "processing/ZAClear/Grana.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace zafolvi::ZAClear::detail {

namespace {

// Drops the rows of `righe` (holding plane rows [a, b)) before `da`.
void scorri(platform::PlaneView righe, std::ptrdiff_t& a, std::ptrdiff_t b, std::ptrdiff_t da) {
  assert(da <= b);
  if (da <= a) return;
  const std::ptrdiff_t W = righe.width();
  // One flat copy moves all the kept rows, so the stride must equal the width. The destination
  // lies before the source, which makes the overlap harmless to a forward copy.
  std::copy(righe.row(da - a), righe.row(da - a) + (b - da) * W, righe.data());
  a = da;
}

}  // namespace

// Splits memoria into windows of 28, 22 and 16 rows, 66 in all, and starts them empty; no row is
// made before avanza.
MappaGrana::MappaGrana(platform::ConstPlaneView S, const Gauss& k, std::ptrdiff_t primaRiga,
                       platform::PlaneView memoria, platform::PlaneView lavoro,
                       platform::PlaneView medie)
    : S_(S),
      k_(k),
      W_(S.width()),
      H_(S.height()),
      grezza_(memoria.data(), W_, kPasso + 12),
      una_(grezza_.data() + grezza_.height() * W_, W_, kPasso + 6),
      liscia_(una_.data() + una_.height() * W_, W_, kPasso),
      lavoro_(lavoro.rows(0, kLavoro)),
      medie_(medie),
      a0_(std::max<std::ptrdiff_t>(primaRiga - 6, 0)),
      b0_(a0_),
      a1_(std::max<std::ptrdiff_t>(primaRiga - 3, 0)),
      b1_(a1_),
      y0_(primaRiga),
      y1_(primaRiga) {
  assert(memoria.width() == W_ && memoria.stride() == W_ && memoria.height() >= kRighe);
  assert(lavoro.width() == W_);
  assert(!medie.data() || (medie.width() == W_ && medie.height() >= kMedie));
}

void MappaGrana::grezze(std::ptrdiff_t r0, std::ptrdiff_t r1) {
  if (r1 <= r0) return;
  // The local mean first, over the rows it goes to.
  const std::ptrdiff_t s0 = std::max<std::ptrdiff_t>(r0 - 3, 0);
  const std::ptrdiff_t s1 = std::min(r1 + 3, H_);
  const platform::PlaneView righe = grezza_.rows(r0 - a0_, r1 - r0);
  sfocaTratto(S_.rows(s0, s1 - s0), s0, righe, r0, H_, k_, lavoro_);
  // The mean must be saved now, because the loop below overwrites it with the deviation.
  if (medie_.data())
    for (std::ptrdiff_t r = r0; r < r1; ++r)
      std::copy(righe.row(r - r0), righe.row(r - r0) + W_, medie_.row(r - a0_));
  for (std::ptrdiff_t r = r0; r < r1; ++r) {
    const float* s = S_.row(r);
    float* q = righe.row(r - r0);
    if (r < 3 || r >= H_ - 3) {
      for (std::ptrdiff_t x = 0; x < W_; ++x) q[x] = std::fabs(s[x] - 1.0f);
      continue;
    }
    for (std::ptrdiff_t x = 0; x < 3; ++x) q[x] = std::fabs(s[x] - 1.0f);
    for (std::ptrdiff_t x = 3; x < W_ - 3; ++x) q[x] = std::fabs(s[x] - q[x]);
    for (std::ptrdiff_t x = W_ - 3; x < W_; ++x) q[x] = std::fabs(s[x] - 1.0f);
  }
}

// For example, with primaRiga = 0 and H = 100, the step to 16 makes raw rows 0 .. 21. The step to
// 32 keeps 10 .. 21 and adds 22 .. 37, filling all 28 rows.
void MappaGrana::avanza(std::ptrdiff_t y1) {
  const std::ptrdiff_t y0 = y1_;
  assert(y1 > y0 && y1 - y0 <= kPasso && y1 <= H_);
  // Each blur reads 3 rows beyond the rows it makes.
  const std::ptrdiff_t c0 = std::max<std::ptrdiff_t>(y0 - 6, 0), d0 = std::min(y1 + 6, H_);
  // Shifted through a copy of a0_, since grezza_ still needs the old value for its own shift.
  if (medie_.data()) {
    std::ptrdiff_t a = a0_;
    scorri(medie_, a, b0_, c0);
  }
  scorri(grezza_, a0_, b0_, c0);
  grezze(b0_, d0);
  b0_ = d0;
  const std::ptrdiff_t c1 = std::max<std::ptrdiff_t>(y0 - 3, 0), d1 = std::min(y1 + 3, H_);
  scorri(una_, a1_, b1_, c1);
  // Near the bottom the window may already reach H_, leaving no rows to add.
  if (b1_ < d1)
    sfocaTratto(grezza_.rows(0, b0_ - a0_), a0_, una_.rows(b1_ - a1_, d1 - b1_), b1_, H_, k_,
                lavoro_);
  b1_ = d1;
  sfocaTratto(una_.rows(0, b1_ - a1_), a1_, liscia_.rows(0, y1 - y0), y0, H_, k_, lavoro_);
  y0_ = y0;
  y1_ = y1;
}

const float* MappaGrana::grezza(std::ptrdiff_t r) const {
  assert(r >= y0_ && r < y1_);
  return grezza_.row(r - a0_);
}

const float* MappaGrana::media(std::ptrdiff_t r) const {
  assert(medie_.data() && r >= y0_ && r < y1_);
  return medie_.row(r - a0_);
}

const float* MappaGrana::liscia(std::ptrdiff_t r) const {
  assert(r >= y0_ && r < y1_);
  return liscia_.row(r - y0_);
}

}  // namespace zafolvi::ZAClear::detail
