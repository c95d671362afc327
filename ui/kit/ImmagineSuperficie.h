#pragma once
// One relief surface rendered into an image in device pixels: the blurred
// shadows, the fill and the 1-pt border, ready to be blitted. The painter
// (Superfici.cpp) caches these images and stretches the straight middle of
// large shapes, so the key holds a shape's size only up to the length whose
// middle no longer changes.
#include <QImage>
#include <QRgb>
#include <cstddef>

#include "ui/kit/Forma.h"

namespace zafolvi::ui {

struct ChiaveSuperficie {
  Forma::Tipo tipo = Forma::Tipo::rettangolo;
  float raggio = 0;  // corner radius in points
  bool incavata = false;
  bool forte = false;
  QRgb fondo = 0, ombra = 0, luce = 0, bordo = 0;  // non-premultiplied ARGB
  float scala = 1;                                 // device pixels per point
  // The shape's left and top edge within their device pixel, and its size,
  // in quarters of a device pixel.
  int faseX = 0, faseY = 0;
  int larghezza = 0, altezza = 0;
  bool operator==(const ChiaveSuperficie&) const = default;
};

struct HashChiaveSuperficie {
  std::size_t operator()(const ChiaveSuperficie& c) const;
};

// Shadow radius and offset of a raised surface, in points.
struct OmbraRilievo {
  double raggio, scarto;
};
OmbraRilievo ombraRilievo(bool forte);
// The standard deviation of the Gaussian that realises a shadow or blur
// radius: half of it, so the visible tail reaches about 1.5 radii.
double sigmaDaRaggio(double raggio);

// How far a raised surface's shadows reach beyond its shape, in points: the
// offset plus three standard deviations, past which they no longer change a
// pixel.
double margineOmbraRilievo(bool forte);

// Device pixels between the image's edge and the shape's pixel-aligned box.
int margineImmagine(const ChiaveSuperficie& c);

// The shortest length (in quarters of a device pixel) of a side whose middle
// column or row is the same as in any longer side; 0 when the shape never
// stretches along that side (circles).
int latoStirabile(const ChiaveSuperficie& c, bool orizzontale);

// The surface of the key: the shape's box starts at (margine + fase/4) on both
// axes of the image.
QImage rendiSuperficie(const ChiaveSuperficie& c);

}  // namespace zafolvi::ui
