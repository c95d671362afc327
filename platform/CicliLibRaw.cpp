/*
 * Replaces two of LibRaw's per-pixel loops with versions split into strips across threads, working
 * in place on LibRaw's own image and tables. Pixels do not depend on one another, so strips need
 * no locking for the image; only the histogram is shared, and it is merged under a mutex.
 */
#include "platform/CicliLibRaw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/Parallel.h"

namespace zafolvi::platform {

namespace {

// LibRaw's CLIP of an int.
inline ushort taglia(int v) { return static_cast<ushort>(std::clamp(v, 0, 65535)); }

// Pixels per strip of the parallel loops; the histogram's strips are
// larger, since each clears and adds in a histogram of its own.
constexpr std::ptrdiff_t kPixel = std::ptrdiff_t{1} << 16;
constexpr std::ptrdiff_t kPixelIstogramma = std::ptrdiff_t{1} << 20;

}  // namespace

void CicliLibRaw::scale_colors_loop(float scale_mul[4]) {
  const libraw_image_sizes_t& S = imgdata.sizes;
  const libraw_colordata_t& C = imgdata.color;
  const unsigned size = S.iheight * S.iwidth;
  ushort(*image)[4] = imgdata.image;
  const float m[4] = {scale_mul[0], scale_mul[1], scale_mul[2], scale_mul[3]};
  // cblack[4] and cblack[5] are the rows and columns of a repeating black pattern whose values
  // start at cblack[6]; either being zero means there is no pattern.
  const bool mappa = C.cblack[4] && C.cblack[5];
  const bool nero = C.cblack[0] || C.cblack[1] || C.cblack[2] || C.cblack[3];
  parallelStrips(0, size, kPixel, [&](std::ptrdiff_t a, std::ptrdiff_t b) {
    for (auto i = static_cast<unsigned>(a); i < static_cast<unsigned>(b); ++i)
      for (unsigned c = 0; c < 4; ++c) {
        int val = image[i][c];
        // With a black level a zero stays zero; without one it is scaled too.
        if (mappa || nero) {
          if (!val) continue;
          // With iwidth 100 and a 2 by 2 pattern, i = 203 is row 2, column 3, which picks cblack[6
          // + 0 * 2 + 1].
          if (mappa)
            val -=
                C.cblack[6 + i / S.iwidth % C.cblack[4] * C.cblack[5] + i % S.iwidth % C.cblack[5]];
          val -= C.cblack[c];
        }
        val = static_cast<int>(static_cast<float>(val) * m[c]);
        image[i][c] = taglia(val);
      }
  });
}

void CicliLibRaw::convert_to_rgb_loop(float out_cam[3][4]) {
  const libraw_image_sizes_t& S = imgdata.sizes;
  int(*histogram)[LIBRAW_HISTOGRAM_SIZE] = libraw_internal_data.output_data.histogram;
  // Cleared before the early return, so an unsupported colour count leaves zeros rather than old
  // counts.
  std::memset(histogram, 0, sizeof(int) * LIBRAW_HISTOGRAM_SIZE * 4);
  const bool crudi = libraw_internal_data.internal_output_params.raw_color;
  const int colori = imgdata.idata.colors;
  if (!crudi && colori != 3 && colori != 4) return;
  float k[3][4];
  std::memcpy(k, out_cam, sizeof k);
  ushort(*image)[4] = imgdata.image;
  const std::ptrdiff_t pixel = static_cast<std::ptrdiff_t>(S.height) * S.width;
  std::mutex somma;
  parallelStrips(0, pixel, kPixelIstogramma, [&](std::ptrdiff_t a, std::ptrdiff_t b) {
    // Each strip counts on its own, so threads share no counter while they work.
    std::vector<std::array<int, LIBRAW_HISTOGRAM_SIZE>> conti(4);
    for (auto& h : conti) h.fill(0);
    for (std::ptrdiff_t i = a; i < b; ++i) {
      ushort* img = image[i];
      if (crudi) {
        // Dropping three bits maps 0...65535 onto the 8192 bins: 65535 >> 3 is 8191.
        for (int c = 0; c < colori; ++c) ++conti[static_cast<std::size_t>(c)][img[c] >> 3];
        continue;
      }
      float out[3];
      for (int r = 0; r < 3; ++r) {
        out[r] = k[r][0] * img[0] + k[r][1] * img[1] + k[r][2] * img[2];
        if (colori == 4) out[r] += k[r][3] * img[3];
      }
      for (int c = 0; c < 3; ++c) img[c] = taglia(static_cast<int>(out[c]));
      // With four colours the fourth channel is counted as it was, since only the first three are
      // rewritten.
      for (int c = 0; c < colori; ++c) ++conti[static_cast<std::size_t>(c)][img[c] >> 3];
    }
    // Integer sums come out the same whichever strip gets here first.
    const std::lock_guard<std::mutex> chiave(somma);
    for (int c = 0; c < 4; ++c)
      for (int v = 0; v < LIBRAW_HISTOGRAM_SIZE; ++v)
        histogram[c][v] += conti[static_cast<std::size_t>(c)][static_cast<std::size_t>(v)];
  });
}

}  // namespace zafolvi::platform
