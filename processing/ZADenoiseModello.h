#pragma once
// How noisy a photo is: variance = buio + pendenza * level, levels normalised
// per Bayer position (0 black, 1 white). (0, 0) means no noise was measured.
namespace zafolvi::ZADenoise {

struct ModelloRumore {
  double pendenza = 0;  // variance added per unit of level
  double buio = 0;      // variance at level 0
  bool operator==(const ModelloRumore&) const = default;
};

}  // namespace zafolvi::ZADenoise
