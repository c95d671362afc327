/*
 * Holds the palette's colour pairs and resolves them for a widget. per() asks schemaDi() for the
 * scheme at each call and in() builds the colour from the packed value, so no resolved colour is
 * stored.
 */
#include "ui/kit/Rilievo.h"

#include <QVariant>
#include <QWidget>

#include "ui/kit/Aspetto.h"

namespace zafolvi::ui {

namespace {
// The channels are unpacked from the high byte down: 0xEC9340 gives 236, 147 and 64.
QColor daEsadecimale(std::uint32_t rgb, double opacita) {
  QColor c(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
  c.setAlphaF(float(opacita));
  return c;
}
}  // namespace

QColor ColoreRilievo::in(Schema schema) const {
  return schema == Schema::scuro ? daEsadecimale(scuro, opacitaScuro)
                                 : daEsadecimale(chiaro, opacitaChiaro);
}

QColor ColoreRilievo::per(const QWidget* widget) const { return in(schemaDi(widget)); }

namespace Rilievo {
// Namespace-scope constants are local to their file unless declared extern first, as the header
// does.
const ColoreRilievo sfondo{0xE6E7EB, 0x26282E};
const ColoreRilievo luce{0xFFFFFF, 0x3A3E48};
const ColoreRilievo ombra{0xB4B8C3, 0x131417};
const ColoreRilievo testo{0x202228, 0xECEBE6};
const ColoreRilievo testo2{0x474A53, 0xC6C5C0};
const ColoreRilievo tenue{0x6A6E79, 0x9A9DA6};
const ColoreRilievo bordo{0xC5C8D0, 0x474B55};
const ColoreRilievo arancio{0xEC9340, 0xE98F3C};
const ColoreRilievo arancioTesto{0xB55506, 0xF59A45};
const ColoreRilievo verde{0x2F7D4F, 0x5FBF86};
const ColoreRilievo rosso{0xB3332F, 0xEF6B66};
const ColoreRilievo nota{0xD9DBE1, 0x30333A};
// This entry and the next set their own opacities, light then dark; the others keep the default 1.
const ColoreRilievo ombraArancio{0x964B00, 0x5A2800, 0.55, 0.60};
const ColoreRilievo luceArancio{0xFFD6AA, 0xFFBE82, 0.60, 0.35};
}  // namespace Rilievo

QColor zaOrange(Schema schema) {
  return schema == Schema::scuro ? QColor::fromRgbF(0.941f, 0.588f, 0.196f)
                                 : QColor::fromRgbF(0.86f, 0.49f, 0.12f);
}

QColor zaRed() { return QColor::fromRgbF(0.79f, 0.25f, 0.27f); }

Schema schemaDi(const QWidget* widget) {
  if (widget) {
    const QVariant v = widget->window()->property("zafolvi.schema");
    // A set property with any text other than "chiaro" means dark.
    if (v.isValid()) return v.toString() == "chiaro" ? Schema::chiaro : Schema::scuro;
  }
  return Tema::schema();
}

}  // namespace zafolvi::ui
