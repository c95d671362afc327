#pragma once
// The relief palette: fourteen named colours, each with a light and a dark
// value. A colour is resolved at paint time against the colour scheme of the
// window that paints it, so a theme change needs no rebuilt widget: an
// update() repaints in the new values.
#include <QColor>
#include <cstdint>

class QWidget;

namespace zafolvi::ui {

enum class Schema { chiaro, scuro };

// One palette entry: 0xRRGGBB and opacity for each scheme.
struct ColoreRilievo {
  std::uint32_t chiaro;
  std::uint32_t scuro;
  double opacitaChiaro = 1.0;
  double opacitaScuro = 1.0;

  QColor in(Schema schema) const;
  // Resolved for the scheme of the widget's window.
  QColor per(const QWidget* widget) const;
  bool operator==(const ColoreRilievo&) const = default;
};

namespace Rilievo {
extern const ColoreRilievo sfondo;
extern const ColoreRilievo luce;
extern const ColoreRilievo ombra;
extern const ColoreRilievo testo;
extern const ColoreRilievo testo2;
extern const ColoreRilievo tenue;
extern const ColoreRilievo bordo;
extern const ColoreRilievo arancio;
extern const ColoreRilievo arancioTesto;
extern const ColoreRilievo verde;
extern const ColoreRilievo rosso;
extern const ColoreRilievo nota;
extern const ColoreRilievo ombraArancio;
extern const ColoreRilievo luceArancio;
}  // namespace Rilievo

// The brand colours: zaOrange follows the scheme, zaRed is fixed.
QColor zaOrange(Schema schema);
QColor zaRed();

// The scheme a widget paints in: its window's "zafolvi.schema" property when
// set (the gallery and tests paint both schemes in one process), else the
// scheme of the application's theme.
Schema schemaDi(const QWidget* widget);

}  // namespace zafolvi::ui
