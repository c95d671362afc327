#pragma once
// 16-bit RGB to the 10-bit Y, Cb and Cr planes (4:2:0, full range, the
// BT.601 matrix) that the HEIF writer hands its HEVC encoder, on every core.
// The HEIF library converts RGB input itself, but on one thread and through
// an interleaved 10-bit copy of the whole image; these are the values it
// gives (its float arithmetic, in its order), so the files stay the same.
#include <cstddef>
#include <cstdint>

#include "platform/RgbImage.h"

namespace zafolvi::platform {

struct PianoYCbCr {
  std::uint16_t* dati;
  std::ptrdiff_t passo;  // samples from one row to the next
};

// `immagine` 16-bit and valid; Y of its size, Cb and Cr of half its size
// rounded up. Each chroma sample is the mean of its 2 x 2 block (the last
// column or row doubled when the side is odd).
void rgbVersoYCbCr420(const RgbImage& immagine, PianoYCbCr y, PianoYCbCr cb, PianoYCbCr cr);

}  // namespace zafolvi::platform
