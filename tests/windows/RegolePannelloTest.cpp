/*
 * Checks what the side panel shows for given conversion settings, without building a widget.
 * Pannello::righe turns the settings and a network flag into visible and enabled flags, which two
 * helpers here flatten into one line of words, so that each table row compares a whole group at
 * once. The remaining tests call the smaller Pannello functions directly: the mode and compression
 * shown, the method menu, the value texts and the size menu. No state is shared, so the tests can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ui/windows/RegolePannello.h"

namespace zafolvi::ui {
namespace {

using F = OutputFormat;
using M = ModoSensore;
using C = DNGCompression;

// Fields not named here keep the defaults of ConversionSettings. Denoise is on unless a case says
// otherwise, which matters for the sensor rows below.
ConversionSettings impostazioni(F f, M m, C c = C::lossless, bool denoise = true) {
  ConversionSettings s;
  s.format = f;
  s.sensore = m;
  s.dngCompression = c;
  s.denoise = denoise;
  return s;
}

// Names of the rows present, in a fixed order, one space apart.
class Nomi {
 public:
  // Returning the object lets the calls chain. The space goes in only before a second or later
  // name, so absent rows leave no gaps and the result can be compared with an exact string.
  Nomi& operator()(bool presente, const char* nome) {
    if (!presente) return *this;
    if (!t_.empty()) t_ += ' ';
    t_ += nome;
    return *this;
  }
  // The reference points into this object. Both helpers below call it on a temporary, which is
  // fine because they return a std::string by value and so copy the text before the temporary
  // dies.
  const std::string& testo() const { return t_; }

 private:
  std::string t_;
};

// The format, image and detail groups; "-x" marks a row shown but disabled.
std::string righeUscita(const Pannello::Righe& r) {
  // "-perdita" is reported only when the DNG rows are present, while the last three words are
  // reported for every format. A result of just "jpeg" therefore also says that size, colour space
  // and detail are enabled.
  return Nomi()(r.compressioneTiff, "tiff")(r.qualitaJpeg, "jpeg")(r.qualitaModerna, "moderna")(
             r.righeDNG, "dng")(r.righeDNG && !r.perditaAttiva, "-perdita")(
             r.codificaDNG, "codifica")(r.qualitaDNG, "qualitaDNG")(
             !r.dimensioneAttiva, "-dimensione")(!r.spazioColoreAttivo, "-spazio")(
             !r.dettaglioAttivo, "-dettaglio")
      .testo();
}

// The demosaic and denoise groups.
std::string righeSensore(const Pannello::Righe& r) {
  // One flag yields either "rete" or "sensore", so exactly one of them is in every result.
  // "acceso" and "attivo" are independent: "sensore attivo" is a usable switch that is off, and
  // "rete" alone is a switch both off and disabled.
  return Nomi()(r.notaRete, "notaRete")(r.incisivita, "incisivita")(r.lisciatura, "lisciatura")(
             r.formaRete, "rete")(!r.formaRete, "sensore")(r.interruttoreAcceso, "acceso")(
             r.interruttoreAttivo, "attivo")(r.cursoriDenoise, "cursori")
      .testo();
}

// No compression hides the encoding row, lossless shows it, and lossy adds the quality row. The
// mosaic overrides this: whatever compression is stored, both rows stay hidden and the lossy
// choice is disabled. Colour space is disabled for every DNG; size and detail stay enabled only in
// the automatic and ZADemosaic modes.
TEST(RighePannello, DngRowsOverModeAndCompression) {
  struct Caso {
    M modo;
    C compressione;
    const char* atteso;
  } casi[] = {
      {M::auto_, C::none, "dng -spazio"},
      {M::auto_, C::lossless, "dng codifica -spazio"},
      {M::auto_, C::lossy, "dng codifica qualitaDNG -spazio"},
      {M::zaclear, C::none, "dng -dimensione -spazio -dettaglio"},
      {M::zaclear, C::lossless, "dng codifica -dimensione -spazio -dettaglio"},
      {M::zaclear, C::lossy, "dng codifica qualitaDNG -dimensione -spazio -dettaglio"},
      {M::zademosaic, C::none, "dng -spazio"},
      {M::zademosaic, C::lossless, "dng codifica -spazio"},
      {M::zademosaic, C::lossy, "dng codifica qualitaDNG -spazio"},
      {M::mosaico, C::none, "dng -perdita -dimensione -spazio -dettaglio"},
      {M::mosaico, C::lossless, "dng -perdita -dimensione -spazio -dettaglio"},
      {M::mosaico, C::lossy, "dng -perdita -dimensione -spazio -dettaglio"},
      {M::superpixel, C::none, "dng -dimensione -spazio -dettaglio"},
      {M::superpixel, C::lossless, "dng codifica -dimensione -spazio -dettaglio"},
      {M::superpixel, C::lossy, "dng codifica qualitaDNG -dimensione -spazio -dettaglio"},
  };
  // Each case runs with and without the network and expects the same text, since these rows must
  // not depend on it.
  for (const auto& c : casi)
    for (bool conA1 : {false, true}) {
      SCOPED_TRACE(std::string(rawValue(c.modo)) + " " + std::string(rawValue(c.compressione)));
      EXPECT_EQ(righeUscita(Pannello::righe(impostazioni(F::dng, c.modo, c.compressione), conA1)),
                c.atteso);
    }
}

// A stored mosaic mode or lossy compression may linger after the format changes. It must bring
// back no DNG row and disable nothing, so the expected text is the same for every mode and
// compression.
TEST(RighePannello, OtherFormatsShowTheirOwnRowsWhateverModeAndCompression) {
  struct Caso {
    F formato;
    const char* atteso;
  } casi[] = {{F::tiff16, "tiff"}, {F::jpeg, "jpeg"}, {F::heif, "moderna"}, {F::jxl, "moderna"}};
  for (const auto& c : casi)
    for (M m : allCases<M>())
      for (C k : allCases<C>()) {
        // All combinations fail on the same source line, so the trace is what tells them apart.
        SCOPED_TRACE(std::string(rawValue(c.formato)) + " " + std::string(rawValue(m)) + " " +
                     std::string(rawValue(k)));
        EXPECT_EQ(righeUscita(Pannello::righe(impostazioni(c.formato, m, k), true)), c.atteso);
      }
}

// With the network and denoise on, the note appears and the smoothing row of zaclear gives way;
// with denoise off, smoothing returns and the note goes. The sliders need both the sensor form and
// the switch on. Modes such as zademosaic show the network switch off and disabled although
// denoise is stored as true, yet without the network the same mode has a working switch.
TEST(RighePannello, DemosaicAndDenoiseRowsOverModeNetworkAndSwitch) {
  struct Caso {
    F formato;
    M modo;
    bool conA1;
    bool denoise;
    const char* atteso;
  } casi[] = {
      {F::jpeg, M::auto_, true, true, "notaRete incisivita rete acceso attivo"},
      {F::jpeg, M::auto_, true, false, "incisivita rete attivo"},
      {F::tiff16, M::zaclear, true, true, "notaRete incisivita rete acceso attivo"},
      {F::tiff16, M::zaclear, true, false, "incisivita lisciatura rete attivo"},
      {F::jpeg, M::zademosaic, true, true, "rete"},
      {F::jpeg, M::mosaico, true, true, "rete"},  // shown as ZADemosaic
      {F::dng, M::mosaico, true, true, "rete"},
      {F::dng, M::superpixel, true, true, "rete"},  // the stored flag stays on
      {F::dng, M::auto_, false, true, "incisivita sensore acceso attivo cursori"},
      {F::jpeg, M::auto_, false, false, "incisivita sensore attivo"},
      {F::jpeg, M::zaclear, false, true, "incisivita lisciatura sensore acceso attivo cursori"},
      {F::jpeg, M::zaclear, false, false, "incisivita lisciatura sensore attivo"},
      {F::heif, M::zademosaic, false, true, "sensore acceso attivo cursori"},
      {F::dng, M::mosaico, false, false, "sensore attivo"},
      {F::dng, M::superpixel, false, true, "sensore acceso attivo cursori"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(rawValue(c.formato)) + " " + std::string(rawValue(c.modo)) +
                 (c.conA1 ? " rete" : " sensore") + (c.denoise ? " on" : " off"));
    EXPECT_EQ(righeSensore(Pannello::righe(impostazioni(c.formato, c.modo, C::lossless, c.denoise),
                                           c.conA1)),
              c.atteso);
  }
}

// The shown values are derived and may differ from the stored ones. A mosaic stored with TIFF is
// shown as zademosaic, and a DNG mosaic shows lossy as lossless but leaves no compression alone.
TEST(ValoriDerivati, ModeAndCompressionShown) {
  EXPECT_EQ(Pannello::modoMostrato(impostazioni(F::tiff16, M::mosaico)), M::zademosaic);
  EXPECT_EQ(Pannello::modoMostrato(impostazioni(F::dng, M::mosaico)), M::mosaico);
  EXPECT_FALSE(Pannello::dngDelSensore(impostazioni(F::tiff16, M::mosaico)));
  EXPECT_EQ(Pannello::compressioneMostrata(impostazioni(F::dng, M::mosaico, C::lossy)),
            C::lossless);
  EXPECT_EQ(Pannello::compressioneMostrata(impostazioni(F::dng, M::mosaico, C::none)), C::none);
  EXPECT_EQ(Pannello::compressioneMostrata(impostazioni(F::dng, M::auto_, C::lossy)), C::lossy);
  // A stored mosaico with a non-DNG format is not a mosaic: lossy stays lossy.
  EXPECT_EQ(Pannello::compressioneMostrata(impostazioni(F::jpeg, M::mosaico, C::lossy)), C::lossy);
  // Denoise is on in both settings, so the false answer does not come from the stored switch.
  EXPECT_FALSE(Pannello::denoiseValido(impostazioni(F::dng, M::auto_), false));
  EXPECT_TRUE(Pannello::denoiseValido(impostazioni(F::dng, M::zaclear), true));
}

// The mosaic is the stored mode for every format here, yet only DNG lists it. For the others
// modoMostrato gives zademosaic, which their menu does contain. The vectors also fix the order of
// the entries.
TEST(ValoriDerivati, MethodMenuHasTheMosaicOnlyForDng) {
  const std::vector<M> dng{M::auto_, M::zaclear, M::zademosaic, M::mosaico, M::superpixel};
  const std::vector<M> altri{M::auto_, M::zaclear, M::zademosaic, M::superpixel};
  for (F f : allCases<F>())
    EXPECT_EQ(Pannello::modiDelMenu(impostazioni(f, M::mosaico)), f == F::dng ? dng : altri);
}

TEST(ValoriDerivati, ValueTextsAreHundredthsRoundedHalfAway) {
  struct Caso {
    double valore;
    const char* testo;
  } casi[] = {{0.97, "97"}, {1.25, "125"}, {0.125, "13"}, {0.9, "90"},  {0.5, "50"},  {1.0, "100"},
              {0.0, "0"},   {-0.004, "0"}, {1.2, "120"},  {0.42, "42"}, {2.0, "200"}, {0.055, "6"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.valore);
    EXPECT_EQ(Pannello::testoValore(c.valore), c.testo);
  }
  // Amounts no slider makes (from an edited settings file) still give a text.
  EXPECT_EQ(Pannello::testoValore(1e300).size(), 303u);
  // NaN has no digits to show and gives an empty text; converting it to an integer would be
  // undefined behaviour.
  EXPECT_EQ(Pannello::testoValore(std::numeric_limits<double>::quiet_NaN()), "");
}

// The order counts too, with full size first. The four scales are exact in binary, so comparing
// doubles with == is sound here.
TEST(ValoriDerivati, SizesOfTheSizeMenu) {
  std::vector<std::pair<double, std::string>> d;
  for (const auto& x : Pannello::dimensioni()) d.emplace_back(x.scala, x.testo);
  EXPECT_EQ(d, (std::vector<std::pair<double, std::string>>{
                   {1.0, "100%"}, {0.75, "75%"}, {0.5, "50%"}, {0.25, "25%"}}));
}

}  // namespace
}  // namespace zafolvi::ui
