#pragma once
// The stages of ZADemosaicHD over its working planes, run one after another
// by demosaicizza once the input has been checked.
#include <cstdint>
#include <vector>

#include "processing/ZAClear.h"
#include "processing/ZAClear/Piani.h"

namespace zafolvi::ZAClear::detail {

// The checked mosaic with the per-position scale (normalisation times white
// balance) and black level.
struct Ingresso {
  const std::uint16_t* cfa = nullptr;
  // When set, owns cfa's samples: emptied as soon as they have been read,
  // before the interpolation touches the other planes.
  std::vector<std::uint16_t>* mosaico = nullptr;
  std::ptrdiff_t w = 0, h = 0;
  float scala[4] = {};
  float nero[4] = {};
  // A site clipped at the sensor (at `bianco` or above) has lost its colour:
  // it is held at `tetto`, the balanced level where the first colour clips,
  // so that a clipped highlight stays neutral.
  float bianco = 65535.0f;
  float tetto = 1.0f;
};

// S: mosaic, then luminance; A, B: colour differences (red, blue minus green
// at the end); C: green; D: working plane (the padded mosaic, the gradients,
// the horizontal weight, ... and at last the gain); G: gain read by the
// output step, D's plane handed on by the detail stage. Only these five are
// ever made (with one scratch plane more for the optional green refinement),
// and only A, B, C and G hold samples after the detail stage.
struct Piani {
  Geometria g;
  platform::Plane S, A, B, C, D, G;
};

// Padding, impulse clamp and directional interpolation: leaves green in C,
// red minus green in A, blue minus green in B, the horizontal weight in D.
void interpola(Piani& p, const Ingresso& in, const ParametriZAclear& par);

// Luminance into S and removal of the checkerboard left by the mosaic.
void luminanza(Piani& p, const ParametriZAclear& par);

// Noise model, deconvolution and gain into G (D's plane); may smooth A and B.
void dettaglio(Piani& p, const ParametriZAclear& par);

}  // namespace zafolvi::ZAClear::detail
