#pragma once
// LibRaw's development with two of its whole-image loops on every core: the
// black subtraction and white balance (scale_colors) and the pass that
// converts to the output colours and counts the histogram (convert_to_rgb).
// LibRaw runs both on one thread; these compute the same values, pixel by
// pixel in its own arithmetic (the histogram is counted per strip and summed).
#include "platform/LettoreLibRaw.h"

namespace zafolvi::platform {

class CicliLibRaw : public LettoreLibRaw {
 protected:
  void scale_colors_loop(float scale_mul[4]) override;
  void convert_to_rgb_loop(float out_cam[3][4]) override;
};

}  // namespace zafolvi::platform
