/*
 * Pins the palette to literal hex values and opacities in the light and dark schemes, and the
 * themes to their stored names. One loop walks a table of pointers to the colours and resolves
 * each through in(); a colour changed on purpose must be changed in that table as well.
 */
#include <gtest/gtest.h>

#include "ui/kit/Aspetto.h"
#include "ui/kit/Rilievo.h"

using namespace zafolvi::ui;

namespace {

struct CasoColore {
  const char* nome;
  const ColoreRilievo* colore;
  // Hex text in the lower case that QColor::name() returns; the opacity is stored beside it since
  // name() leaves it out.
  const char* chiaro;
  double opChiaro;
  const char* scuro;
  double opScuro;
};

TEST(Rilievo, EveryColourHasItsValueInBothSchemes) {
  const CasoColore casi[] = {
      {"sfondo", &Rilievo::sfondo, "#e6e7eb", 1, "#26282e", 1},
      {"luce", &Rilievo::luce, "#ffffff", 1, "#3a3e48", 1},
      {"ombra", &Rilievo::ombra, "#b4b8c3", 1, "#131417", 1},
      {"testo", &Rilievo::testo, "#202228", 1, "#ecebe6", 1},
      {"testo2", &Rilievo::testo2, "#474a53", 1, "#c6c5c0", 1},
      {"tenue", &Rilievo::tenue, "#6a6e79", 1, "#9a9da6", 1},
      {"bordo", &Rilievo::bordo, "#c5c8d0", 1, "#474b55", 1},
      {"arancio", &Rilievo::arancio, "#ec9340", 1, "#e98f3c", 1},
      {"arancioTesto", &Rilievo::arancioTesto, "#b55506", 1, "#f59a45", 1},
      {"verde", &Rilievo::verde, "#2f7d4f", 1, "#5fbf86", 1},
      {"rosso", &Rilievo::rosso, "#b3332f", 1, "#ef6b66", 1},
      {"nota", &Rilievo::nota, "#d9dbe1", 1, "#30333a", 1},
      {"ombraArancio", &Rilievo::ombraArancio, "#964b00", 0.55, "#5a2800", 0.60},
      {"luceArancio", &Rilievo::luceArancio, "#ffd6aa", 0.60, "#ffbe82", 0.35},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(c.colore->in(Schema::chiaro).name().toStdString(), c.chiaro);
    // One 8-bit level of tolerance: 0.55 × 255 = 140.25, and 140 / 255 is 0.549.
    EXPECT_NEAR(c.colore->in(Schema::chiaro).alphaF(), c.opChiaro, 1.0 / 255);
    EXPECT_EQ(c.colore->in(Schema::scuro).name().toStdString(), c.scuro);
    EXPECT_NEAR(c.colore->in(Schema::scuro).alphaF(), c.opScuro, 1.0 / 255);
  }
}

TEST(Aspetto, StoredTextParsesToATheme) {
  EXPECT_EQ(Aspetti::daTesto("scuro"), Aspetto::scuro);
  EXPECT_EQ(Aspetti::daTesto("zandoro"), Aspetto::zandoro);
  // Matching is case-sensitive, and unknown text gives no value instead of a default theme.
  EXPECT_FALSE(Aspetti::daTesto("Scuro").has_value());
  EXPECT_FALSE(Aspetti::daTesto("").has_value());
  EXPECT_EQ(Aspetti::schema(Aspetto::zandoro), Schema::chiaro);
  EXPECT_EQ(Aspetti::tutti().front(), Aspetto::scuro);
}

}  // namespace
