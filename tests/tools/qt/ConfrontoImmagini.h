#pragma once
// Screen tests: comparing images with a per-channel tolerance and a budget of
// differing pixels, goldens kept as small PNG files beside each suite, and
// painting a widget or a function at a device pixel ratio.
#include <QImage>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace zafolvi::test {

struct EsitoConfronto {
  bool stessaMisura = false;
  int diversi = 0;        // pixels with a channel beyond the tolerance
  int scartoMassimo = 0;  // largest channel difference seen
};

// Compares two images channel by channel (ARGB, straight colours).
EsitoConfronto confronta(const QImage& a, const QImage& b, int tolleranza);

// Checks `img` against the golden `nome` (goldens/<nome>.png of the suite):
// at most `budget` pixels may differ by more than `tolleranza` in a channel.
// When riscriviGolden() (Golden.h) the golden is written instead. On a
// mismatch the image painted is saved as golden-falliti/<nome>.png.
void verificaGolden(const QImage& img, const QString& nome, int tolleranza = 2, int budget = 0);

// An image of `w` × `h` logical pixels at `rapporto`, filled with `fondo`,
// painted by `disegno`.
QImage dipinta(int w, int h, qreal rapporto, QColor fondo,
               const std::function<void(QPainter&)>& disegno);

// The widget rendered at `rapporto` over its window background.
QImage resa(QWidget& w, qreal rapporto);

}  // namespace zafolvi::test
