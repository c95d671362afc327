/*
 * Checks the logo in its two forms: two words drawn as text, and an image file fitted to the
 * requested height. The folder searched for images is set by a static call, so the fixture points
 * it at an empty temporary folder before and after each test. The text tests take their expected
 * positions from posaLogoTesto and compare them with font metrics, size hints and rendered pixels.
 * The artwork test writes an image for one scheme into a folder of its own, and checks that the
 * other scheme still gets text.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTemporaryDir>

#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/LogoZA.h"

using namespace zafolvi;
using namespace zafolvi::ui;

namespace {

// Every test here leaves the lookup on an empty folder: no artwork exists.
class Logo : public ::testing::Test {
 protected:
  // An earlier test in the same process may have set another folder, so the fixture does not rely
  // on the starting value.
  void SetUp() override { LogoZA::impostaCartellaRisorse(vuota_.path()); }
  // A test's own temporary folder is already gone here, as locals are destroyed before TearDown.
  // The lookup must not keep pointing at it.
  void TearDown() override { LogoZA::impostaCartellaRisorse(vuota_.path()); }
  QTemporaryDir vuota_;
};

TEST_F(Logo, TextLogoSizesAndGaps) {
  struct Caso {
    qreal altezza, spazio;
  };
  // The gap is a quarter of the height: 22 / 4 = 5.5.
  const Caso casi[] = {{28, 7}, {22, 5.5}, {34, 8.5}};
  EXPECT_EQ(LogoZA().altezza(), 28);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.altezza);
    const PosaLogo posa = posaLogoTesto(c.altezza);
    EXPECT_DOUBLE_EQ(posa.spazio, c.spazio);
    EXPECT_DOUBLE_EQ(posa.larghezzaZA,
                     QFontMetricsF(fontKit(c.altezza, QFont::Black)).horizontalAdvance("ZA"));
    EXPECT_DOUBLE_EQ(
        posa.larghezzaFolvi,
        QFontMetricsF(fontKit(c.altezza, QFont::Bold, true)).horizontalAdvance("Folvi"));
    LogoZA logo(c.altezza);
    // Text widths are fractional, so the hint is rounded up; rounding down could cut the last
    // glyph.
    EXPECT_EQ(logo.sizeHint().width(), int(std::ceil(posa.larghezza())));
    EXPECT_EQ(logo.sizeHint().height(), int(std::ceil(posa.altezzaRiga)));
    EXPECT_EQ(logo.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  }
}

TEST_F(Logo, ArtworkNamesFollowTheScheme) {
  EXPECT_EQ(nomeImmagineLogo(Schema::scuro), "logo-scuro");
  EXPECT_EQ(nomeImmagineLogo(Schema::chiaro), "logo-chiaro");
  EXPECT_TRUE(immagineLogo(Schema::scuro).isNull());
  EXPECT_TRUE(immagineLogo(Schema::chiaro).isNull());
}

// The fraction of a colour's pixels in an image.
int conta(const QImage& img, const std::function<bool(QRgb)>& tale) {
  // Returns a number of pixels, each match adding 1, so the limit of 40 used below is an absolute
  // count that depends on the logo's size.
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += tale(img.pixel(x, y));
  return n;
}

TEST_F(Logo, TextLogoWordsInTheSchemeTextColourAndInRed) {
  for (Schema s : {Schema::scuro, Schema::chiaro}) {
    SCOPED_TRACE(int(s));
    LogoZA logo;
    logo.setProperty("zafolvi.schema", s == Schema::scuro ? "scuro" : "chiaro");
    logo.resize(logo.sizeHint());
    const QImage img = test::resa(logo, 1);
    const PosaLogo posa = posaLogoTesto(28);
    // The rendered image is cut at the positions the layout reports: the first word from x 0, the
    // second from the end of the gap to the right edge. A logo drawn elsewhere would put the wrong
    // colour in a slice.
    const QImage za = img.copy(0, 0, int(posa.larghezzaZA), img.height());
    const QImage folvi = img.copy(int(posa.larghezzaZA + posa.spazio), 0,
                                  img.width() - int(posa.larghezzaZA + posa.spazio), img.height());
    const QRgb testo = Rilievo::testo.in(s).rgb(), rosso = zaRed().rgb();
    // Only pixels of exactly the text colour count. Antialiased edges are blends and match neither
    // colour, hence a lower limit and not an exact number.
    EXPECT_GT(conta(za, [&](QRgb c) { return c == testo; }), 40);
    EXPECT_EQ(conta(za, [&](QRgb c) { return c == rosso; }), 0);
    EXPECT_GT(conta(folvi, [&](QRgb c) { return c == rosso; }), 40);
    EXPECT_EQ(conta(folvi, [&](QRgb c) { return c == testo; }), 0);
    // The gap between the words is empty.
    const QImage spazio =
        img.copy(int(posa.larghezzaZA) + 2, 0, int(posa.spazio) - 3, img.height());
    const QRgb fondo = logo.palette().window().color().rgb();
    // At height 28 the gap is 7, so the strip is 7 - 3 = 4 pixels wide and starts 2 after the
    // first word. This keeps the soft edges of the glyphs out of it.
    EXPECT_EQ(conta(spazio, [&](QRgb c) { return c != fondo; }), 0);
  }
}

TEST_F(Logo, ArtworkWhenPresentIsFittedToTheHeight) {
  QTemporaryDir cartella;
  QImage scuro(200, 50, QImage::Format_ARGB32);
  scuro.fill(Qt::red);
  ASSERT_TRUE(scuro.save(cartella.path() + "/logo-scuro.png"));
  LogoZA::impostaCartellaRisorse(cartella.path());
  LogoZA logo(22);
  logo.setProperty("zafolvi.schema", "scuro");
  // The image is 200 by 50, a ratio of 4 to 1, so at height 22 its width is 22 * 4 = 88.
  EXPECT_EQ(logo.sizeHint(), QSize(88, 22));
  logo.resize(logo.sizeHint());
  EXPECT_EQ(test::resa(logo, 1).pixelColor(44, 11), QColor(Qt::red));
  // The light scheme has no artwork here: its text logo shows.
  logo.setProperty("zafolvi.schema", "chiaro");
  EXPECT_EQ(logo.sizeHint().width(), int(std::ceil(posaLogoTesto(22).larghezza())));
}

}  // namespace
