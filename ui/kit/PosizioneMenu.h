#pragma once
// Where an in-window menu panel goes, apart from the widgets: all lengths in
// the window's own coordinates (origin at the top left of its content, y
// downwards). The panel keeps 8 from every edge, opens 6 below its anchor or
// ends 6 above it when there is no room below, and scrolls when its list is
// taller than the room.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace zafolvi::ui::menu {

inline constexpr double margineFinestra = 8;
inline constexpr double distanzaAncora = 6;
inline constexpr double altezzaMinima = 80;
inline constexpr double larghezzaPredefinita = 200;

// The panel's wanted top-left corner when it opens under an anchor.
QPointF puntoSotto(const QRectF& ancora);
// The largest height the panel may take in a window `altezzaFinestra` high.
double altezzaMassima(double altezzaFinestra, const std::optional<QRectF>& ancora);
// The panel's top-left corner, from its wanted corner and measured size.
QPointF posizione(QSizeF finestra, QPointF punto, QSizeF misura,
                  const std::optional<QRectF>& ancora);
// A list taller than the maximum scrolls; one exactly as tall does not.
bool scorre(double altezzaLista, double altezzaMassima);

}  // namespace zafolvi::ui::menu
