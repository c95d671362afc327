/*
 * Formats numbers as text, giving an empty string for NaN or infinity.
 */
#include "ui/kit/TestiCursori.h"

#include <cmath>

namespace zafolvi::ui {

QString testoRegolazione(double valore) {
  if (!std::isfinite(valore)) return {};
  return QString::number(valore, 'f', 2);  // QString::number ignores the locale
}

QString testoDenoise(double valore) {
  const double x = valore * 100;
  // Checked before the cast, because converting NaN or infinity to an integer is undefined.
  if (!std::isfinite(x)) return {};
  return QString::number(static_cast<long long>(std::round(x)));
}

}  // namespace zafolvi::ui
