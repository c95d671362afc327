/*
 * Fits a menu into its window: altezzaMassima() limits the height, posizione() finds the top left
 * corner, and scorre() tells whether the list exceeds the limit.
 */
#include "ui/kit/PosizioneMenu.h"

#include <algorithm>

namespace zafolvi::ui::menu {

QPointF puntoSotto(const QRectF& a) { return {a.left(), a.bottom() + distanzaAncora}; }

double altezzaMassima(double H, const std::optional<QRectF>& ancora) {
  double disponibile = H - 2 * margineFinestra;
  if (ancora) {
    const double sotto = H - margineFinestra - (ancora->bottom() + distanzaAncora);
    const double sopra = ancora->top() - distanzaAncora - margineFinestra;
    // The menu can open on either side of the anchor, so the roomier side counts.
    disponibile = std::max(sotto, sopra);
  }
  return std::max(disponibile, altezzaMinima);
}

QPointF posizione(QSizeF finestra, QPointF punto, QSizeF misura,
                  const std::optional<QRectF>& ancora) {
  const double W = finestra.width(), H = finestra.height();
  const double w = misura.width(), h = misura.height();
  // The left margin is applied last, so a menu too wide for the window overflows on the right.
  const double x = std::max(std::min(punto.x(), W - margineFinestra - w), margineFinestra);
  double y = punto.y();
  // Without room below, the menu flips above its anchor, or moves up if it has none.
  if (punto.y() + h > H - margineFinestra)
    y = ancora ? ancora->top() - distanzaAncora - h : H - margineFinestra - h;
  return {x, std::max(y, margineFinestra)};
}

bool scorre(double altezzaLista, double massima) { return altezzaLista > massima; }

}  // namespace zafolvi::ui::menu
