/*
 * Checks the kit's fonts and the labels built on them. QFontInfo describes the font Qt really
 * matched, not the one requested, so these tests only pass where the Inter faces are available to
 * the application. The label test renders each widget to an image and looks for its colour among
 * the pixels.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/Caratteri.h"

using namespace zafolvi::ui;

namespace {

TEST(Caratteri, PinnedFamilyAtPointsAsLogicalPixels) {
  const QFontInfo info(fontKit(13));
  EXPECT_EQ(info.family(), "Inter");
  // Points are logical pixels, whatever the screen's DPI; Qt sizes fonts in
  // whole pixels, so the kit's half sizes round up.
  struct Caso {
    qreal punti;
    int pixel;
  };
  // 12.5 giving 13 and 11.5 giving 12 show that halves go up, not to the nearest even number.
  const Caso casi[] = {{10, 10}, {11.5, 12}, {12, 12}, {12.5, 13}, {13, 13}, {13.5, 14}, {17, 17}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.punti);
    EXPECT_EQ(pixelDelCarattere(c.punti), c.pixel);
    // The size requested; the next check asks for the size of the font that was matched.
    EXPECT_EQ(fontKit(c.punti).pixelSize(), c.pixel);
    EXPECT_EQ(QFontInfo(fontKit(c.punti)).pixelSize(), c.pixel);
  }
}

TEST(Caratteri, WeightsAndItalicResolveToTheirFaces) {
  struct Caso {
    QFont::Weight peso;
    bool corsivo;
    const char* stile;
  };
  const Caso casi[] = {{QFont::Normal, false, "Regular"},
                       {QFont::DemiBold, false, "Semi Bold"},
                       {QFont::Bold, true, "Bold Italic"},
                       {QFont::Black, false, "Black"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.stile);
    const QFontInfo info(fontKit(13, c.peso, c.corsivo));
    EXPECT_EQ(info.family(), "Inter");
    // Tells a real face from a substitute: the family name alone would still match if a weight
    // were missing and a neighbouring one took its place.
    EXPECT_EQ(info.styleName(), c.stile);
  }
}

TEST(Caratteri, TextStylesSizesColoursAndWrapping) {
  struct Caso {
    // A pointer, since widgets cannot be copied; the labels below are declared before the table
    // and so outlive it.
    TestoRilievo* testo;
    qreal punti;
    QFont::Weight peso;
    bool aCapo;
    ColoreRilievo colore;
  };
  TitoloRiquadro titolo("Titolo");
  Etichetta etichetta("Etichetta");
  Spiegazione spiegazione("Spiegazione");
  Spiegazione avviso("Avviso", Rilievo::rosso);
  const Caso casi[] = {{&titolo, 13.5, QFont::DemiBold, false, Rilievo::testo},
                       {&etichetta, 12, QFont::Normal, true, Rilievo::testo2},
                       {&spiegazione, 11.5, QFont::Normal, true, Rilievo::tenue},
                       {&avviso, 11.5, QFont::Normal, true, Rilievo::rosso}};
  for (const auto& c : casi)
    for (Schema s : {Schema::scuro, Schema::chiaro}) {
      SCOPED_TRACE(c.testo->text().toStdString() + (s == Schema::scuro ? " dark" : " light"));
      EXPECT_EQ(c.testo->font(), fontKit(c.punti, c.peso));
      EXPECT_EQ(c.testo->wordWrap(), c.aCapo);
      EXPECT_EQ(c.testo->textFormat(), Qt::PlainText);
      // The colour is resolved when painting, in the window's scheme.
      c.testo->setProperty("zafolvi.schema", s == Schema::scuro ? "scuro" : "chiaro");
      c.testo->resize(c.testo->sizeHint());
      const QImage img = zafolvi::test::resa(*c.testo, 2);
      // Counts the pixels that have exactly the expected colour. Smoothed glyph edges blend with
      // the background and do not match, so the threshold is low.
      int pieni = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) pieni += img.pixel(x, y) == c.colore.in(s).rgb();
      EXPECT_GT(pieni, 10);
    }
  // A long label in a narrow column takes more lines, never an ellipsis.
  Etichetta lunga("Un'etichetta lunga in una colonna stretta va a capo su più righe");
  // More height at 120 than at 800 can only come from extra lines, as the text and font are the
  // same.
  EXPECT_GT(lunga.heightForWidth(120), lunga.heightForWidth(800));
}

}  // namespace
