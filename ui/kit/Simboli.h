#pragma once
// The symbols the windows use, drawn by the project as vector paths in one
// colour, so they stay crisp at any device pixel ratio.
#include <QColor>
#include <QRectF>
#include <optional>
#include <string_view>

class QPainter;
class QPainterPath;

namespace zafolvi::ui {

enum class Simbolo {
  chevronGiu,          // "chevron.down"
  foto,                // "photo"
  fotoSuRettangolo,    // "photo.on.rectangle.angled"
  spuntaCerchioPieno,  // "checkmark.circle.fill"
  avvisoTriangolo,     // "exclamationmark.triangle.fill"
  spuntaCerchio,       // "checkmark.circle"
  infoCerchio,         // "info.circle"
  treLinee,            // "line.3.horizontal"
  cartella,            // "folder"
  fotocameraCiclo,     // "arrow.triangle.2.circlepath.camera"
  play,                // "play.fill"
  pausa,               // "pause.fill"
  stop,                // "stop.fill"
  piu,                 // "plus"
  cestino,             // "trash"
  ingranaggio,         // "gearshape"
  frecciaGiuCerchio,   // "arrow.down.circle.fill"
};

inline constexpr int numeroSimboli = 17;

std::optional<Simbolo> simboloDaNome(std::string_view nome);
std::string_view nomeSimbolo(Simbolo s);

// The symbol's outline on a 24 × 24 square, filled with the winding rule.
const QPainterPath& percorsoSimbolo(Simbolo s);

// Draws the symbol fitted (aspect kept) and centred in `r`.
void disegnaSimbolo(QPainter& p, Simbolo s, const QRectF& r, const QColor& colore);

}  // namespace zafolvi::ui
