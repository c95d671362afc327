#pragma once
// The segmented control's layout and hit areas, apart from the widget. The
// segments sit in a row 3 apart inside 3 of padding; each is as wide as its
// text plus 6 on each side at least, and the width the control is given
// beyond that is shared so that the narrow segments grow first (equal widths
// whenever the room allows).
#include <QPointF>
#include <QRectF>
#include <vector>

namespace zafolvi::ui::segmenti {

inline constexpr double spaziatura = 3;
inline constexpr double imbottitura = 3;
inline constexpr double margineTesto = 6;
inline constexpr double altezzaMinima = 26;

// Ideal width of the whole control for the given ideal segment widths
// (text + 2 × 6 each).
double larghezzaIdeale(const std::vector<double>& ideali);
// Segment rectangles in a control of the given size (origin at its top left).
std::vector<QRectF> disponi(const std::vector<double>& ideali, QSizeF dimensione);
// The segment whose capsule holds the point, or -1 (the gaps, the padding
// and the corners outside a capsule hit nothing).
int segmentoIn(const std::vector<QRectF>& rettangoli, QPointF punto);

// The entry a Left/Right key moves to from `scelto` (-1: none chosen),
// skipping inactive entries; -1 when there is none that way.
int vicino(const std::vector<bool>& attive, int scelto, int direzione);

}  // namespace zafolvi::ui::segmenti
