#pragma once
// The files the training program and its helper exchange (little-endian):
//
//   mosaic "ZAM1": i32 width, i32 height, u8 pattern[4], f64 black[4],
//     f64 white, f64 neutral[3], f64 camera-to-sRGB[9], u16 samples row-major;
//   image "ZAR1": i32 width, i32 height, u16 RGB interleaved row-major.
#include <string>
#include <vector>

#include "core/DatiSensore.h"

namespace zafolvi::addestra {

// Throws std::runtime_error when the file cannot be read or is not a mosaic.
DatiSensore leggiMosaico(const std::string& percorso);
void scriviMosaico(const std::string& percorso, const DatiSensore& d);
void scriviImmagine(const std::string& percorso, const std::vector<std::uint16_t>& rgb, int w,
                    int h);

}  // namespace zafolvi::addestra
