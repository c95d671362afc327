#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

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
  const Caso casi[] = {{10, 10}, {11.5, 12}, {12, 12}, {12.5, 13}, {13, 13}, {13.5, 14}, {17, 17}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.punti);
    EXPECT_EQ(pixelDelCarattere(c.punti), c.pixel);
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
    EXPECT_EQ(info.styleName(), c.stile);
  }
}

TEST(Caratteri, TextStylesSizesColoursAndWrapping) {
  struct Caso {
    TestoRilievo* testo;
    qreal punti;
    QFont::Weight peso;
    bool aCapo;
  };
  TitoloRiquadro titolo("Titolo");
  Etichetta etichetta("Etichetta");
  Spiegazione spiegazione("Spiegazione");
  const Caso casi[] = {{&titolo, 13.5, QFont::DemiBold, false},
                       {&etichetta, 12, QFont::Normal, true},
                       {&spiegazione, 11.5, QFont::Normal, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo->text().toStdString());
    EXPECT_EQ(c.testo->font(), fontKit(c.punti, c.peso));
    EXPECT_EQ(c.testo->wordWrap(), c.aCapo);
    EXPECT_EQ(c.testo->textFormat(), Qt::PlainText);
  }
  // A long label in a narrow column takes more lines, never an ellipsis.
  Etichetta lunga("Un'etichetta lunga in una colonna stretta va a capo su più righe");
  EXPECT_GT(lunga.heightForWidth(120), lunga.heightForWidth(800));
}

}  // namespace
