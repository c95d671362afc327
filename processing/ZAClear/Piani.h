#pragma once
// Working planes of ZADemosaicHD and the loops that sweep them.
//
// Every plane is the image padded by 8 mirrored pixels on each side, row-major
// with the padded width as stride. Passes run in bands of 32 rows whatever the
// number of threads; each band writes only its own rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Plane.h"

namespace zafolvi::ZAClear::detail {

inline constexpr std::ptrdiff_t kBordo = 8;
inline constexpr std::ptrdiff_t kBanda = 32;
// Bands that a pass overwriting its own plane runs one after another on one
// thread, so that only the rows around each stretch need copying first.
inline constexpr std::ptrdiff_t kBandeDiTratto = 4;
// Rows per band of a Richardson-Lucy round, whose ratio rows and horizontal
// passes stay in the thread's scratch.
inline constexpr std::ptrdiff_t kBandaRL = 16;

// Size of the padded planes and the colour of each tile position.
struct Geometria {
  std::ptrdiff_t W = 0, H = 0;
  int colore[4] = {0, 1, 1, 2};
  int coloreDi(std::ptrdiff_t y, std::ptrdiff_t x) const { return colore[2 * (y & 1) + (x & 1)]; }
  std::size_t pixel() const { return static_cast<std::size_t>(W * H); }
};

// Bands of `altezza` rows over rows [first, end) of a plane, the last one
// short; the passes that run band by band in parallel.
struct Bande {
  std::ptrdiff_t first = 0, end = 0, altezza = kBanda;
  std::ptrdiff_t quante() const { return end > first ? (end - first + altezza - 1) / altezza : 0; }
  // Rows [y0, y1) of band b.
  std::pair<std::ptrdiff_t, std::ptrdiff_t> limiti(std::ptrdiff_t b) const {
    const std::ptrdiff_t y0 = first + b * altezza;
    return {y0, std::min(y0 + altezza, end)};
  }
};

// For a pass that overwrites a plane band by band while each band also
// reads rows of its neighbours: the rows within `alone` above and below each
// band (those inside the plane), as they were when this was made.
class Aloni {
 public:
  Aloni(platform::ConstPlaneView piano, const Bande& bande, std::ptrdiff_t alone);
  // Row r of the plane as it was, for band b: from the copy when r lies
  // outside the band's rows, else from the plane.
  const float* riga(std::ptrdiff_t b, std::ptrdiff_t r) const;

 private:
  platform::ConstPlaneView piano_;
  Bande bande_;
  std::ptrdiff_t alone_;
  std::vector<float> copia_;
};

// `campioni` floats of scratch owned by the calling thread, shared by the
// banded passes (blurs, tent window, deconvolution, grain map, gain): made
// once per thread and only grown, so that the passes reuse its pages instead
// of faulting fresh ones, and no thread holds a set of them for each pass
// while every working plane is alive. Holds nothing from one call to the
// next.
float* lavoroDelThread(std::size_t campioni);

// Buffers of `righe` rows of a plane's width lent to the tasks of a stage,
// each to one task at a time: made when a task finds none free, so no more
// than the threads that run at once, and given back to the system with the
// pool. The stage's passes reuse their pages, and no thread keeps them after
// the stage.
class Scorta {
 public:
  Scorta(std::ptrdiff_t larghezza, std::ptrdiff_t righe) : larghezza_(larghezza), righe_(righe) {}

  // A buffer for the calling task, back in the pool when the loan ends.
  class Prestito {
   public:
    Prestito(Scorta& scorta, platform::Plane piano) : scorta_(scorta), piano_(std::move(piano)) {}
    ~Prestito();
    Prestito(const Prestito&) = delete;
    Prestito& operator=(const Prestito&) = delete;
    platform::PlaneView view() { return piano_.view(); }

   private:
    Scorta& scorta_;
    platform::Plane piano_;
  };
  Prestito presta();

 private:
  std::ptrdiff_t larghezza_, righe_;
  std::mutex mutex_;
  std::vector<platform::Plane> liberi_;
};

// The bands of platform::parallelStrips(first, end, kBanda, ...), the body
// called once per row in increasing order.
void righe(std::ptrdiff_t first, std::ptrdiff_t end,
           const std::function<void(std::ptrdiff_t)>& body);

// Weights of the 7-tap Gaussian, centre first.
struct Gauss {
  float w0, w1, w2, w3;
};
Gauss pesiGauss(float sigma);

// The separable Gaussian X -> Z of a padded plane (Z of X's size; it may be
// X): the horizontal pass over every row (columns 3 .. W-4), then the
// vertical one writing rows 3 .. H-4 of the same columns; the 3-pixel frame
// of Z is never written. Both passes run fused in each band; in place, no
// band sees another band's output: the bands run in stretches of
// kBandeDiTratto, and the rows a stretch reads from its neighbours come from
// a copy taken before the pass.
void sfoca(platform::ConstPlaneView X, platform::PlaneView Z, const Gauss& k);

// The same Gaussian on a stretch of rows held apart from the plane, for
// passes that keep only a band of a plane: `da` holds rows a0 .. a0 +
// da.height() - 1 of a plane of H rows, `a` receives rows b0 .. b0 +
// a.height() - 1 of sfoca's result (frame rows and columns copied from `da`).
// `da` must reach 3 rows beyond every row of `a` outside the frame;
// `lavoro`, of the same width, holds at least 6 rows more than `a`. `a` may
// lie over `da` with each row on its own (the stretch is blurred in place).
void sfocaTratto(platform::ConstPlaneView da, std::ptrdiff_t a0, platform::PlaneView a,
                 std::ptrdiff_t b0, std::ptrdiff_t H, const Gauss& k, platform::PlaneView lavoro);

// One round of Richardson-Lucy under the Gaussian on padded planes: the
// ratio S / max(blur(prima), 1e-4), 1 in the 3-pixel frame, then D =
// blur(ratio) * prima over rows and columns 3 .. -4. `prima` is the estimate
// before the round: D itself (the round runs in place), or another plane of
// the same size, whose frame D then also takes. The ratio never fills a
// plane: each stretch of rows makes it band by band in a buffer of its
// thread, keeping the 6 rows the next band reads, and in place the rows
// within 6 of each stretch come from a copy taken before the round.
void passataRL(platform::ConstPlaneView S, platform::ConstPlaneView prima, platform::PlaneView D,
               const Gauss& k);

}  // namespace zafolvi::ZAClear::detail
