/*
 * Computes segment widths, hit areas and key moves without keeping state. segmentoIn() tests a
 * point against rectangles such as disponi() returns, so both must be in the same coordinates.
 */
#include "ui/kit/RegoleSegmenti.h"

#include <QPainterPath>
#include <algorithm>
#include <numeric>

namespace zafolvi::ui::segmenti {

double larghezzaIdeale(const std::vector<double>& ideali) {
  const double n = double(ideali.size());
  return std::accumulate(ideali.begin(), ideali.end(), 0.0) + spaziatura * std::max(n - 1, 0.0) +
         2 * imbottitura;
}

std::vector<QRectF> disponi(const std::vector<double>& ideali, QSizeF dimensione) {
  std::vector<QRectF> r;
  if (ideali.empty()) return r;
  const double n = double(ideali.size());
  const double libera = dimensione.width() - 2 * imbottitura - spaziatura * (n - 1);
  // Water filling: every segment gets max(ideal, s), s chosen so the widths
  // sum to the free width (when the room is short, each keeps its ideal).
  std::vector<double> ordinate = ideali;
  // Widest first, so that a segment too wide for an equal share leaves the sharing before the
  // level is fixed.
  std::sort(ordinate.begin(), ordinate.end(), std::greater<>());
  double resto = libera;
  double livello = 0;
  for (std::size_t i = 0; i < ordinate.size(); ++i) {
    // Ideals 50, 20, 20 in a free width of 120: the share 40 is below 50, so 70 remain for two; 35
    // covers 20 and becomes the level, giving 50, 35, 35.
    const double quota = resto / double(ordinate.size() - i);
    if (quota >= ordinate[i]) {
      livello = quota;
      break;
    }
    resto -= ordinate[i];
  }
  const double h = std::max(dimensione.height() - 2 * imbottitura, 0.0);
  double x = imbottitura;
  for (double ideale : ideali) {
    const double w = std::max(ideale, livello);
    r.emplace_back(x, imbottitura, w, h);
    x += w + spaziatura;
  }
  return r;
}

int segmentoIn(const std::vector<QRectF>& rettangoli, QPointF punto) {
  for (std::size_t i = 0; i < rettangoli.size(); ++i) {
    const QRectF& q = rettangoli[i];
    const qreal k = std::min(q.width(), q.height()) / 2;
    QPainterPath capsula;
    capsula.addRoundedRect(q, k, k);
    if (capsula.contains(punto)) return int(i);
  }
  return -1;
}

int vicino(const std::vector<bool>& attive, int scelto, int direzione) {
  const int n = int(attive.size());
  // With none chosen the search starts just outside the row, so the first step lands on an end
  // entry. direzione must not be 0, or the loop would not advance.
  int i = scelto < 0 ? (direzione > 0 ? -1 : n) : scelto;
  for (i += direzione; i >= 0 && i < n; i += direzione)
    if (attive[std::size_t(i)]) return i;
  return -1;
}

}  // namespace zafolvi::ui::segmenti
