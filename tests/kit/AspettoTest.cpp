/*
 * Checks how the stored theme string becomes an Aspetto, and how that value leads to names, a
 * scheme, a veil, accent colours and the Qt palette. The tests ahead of the last call the mappings
 * directly with tables of cases. The last one starts Tema on a store and follows a change from the
 * store to the pixels of an open window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/Aspetto.h"
#include "ui/kit/Rilievo.h"

using namespace zafolvi;
using namespace zafolvi::ui;

namespace {

// A store of its own in a temporary folder.
struct StoreProvvisorio {
  // Must stay ahead of store: members are built in this order, and the store's path needs the
  // folder. They are destroyed in reverse, so the store is gone before the folder is deleted.
  QTemporaryDir cartella;
  platform::Defaults store{(cartella.path() + "/preferenze.json").toStdString()};
};

TEST(Aspetto, StoredValueReadsAsATheme) {
  struct Caso {
    // Empty means the key was never written, which is a different case from an empty string or a
    // value of the wrong type.
    std::optional<platform::Value> memorizzato;
    Aspetto atteso;
  };
  const Caso casi[] = {
      {std::nullopt, Aspetto::scuro},
      {"scuro", Aspetto::scuro},
      {"zandoro", Aspetto::zandoro},
      {"Zandoro", Aspetto::scuro},  // the capitalised name of a theme is no raw value
      {"Chiaro", Aspetto::scuro},
      {"chiaro", Aspetto::scuro},
      {"", Aspetto::scuro},
      {" zandoro", Aspetto::scuro},
      {true, Aspetto::scuro},  // a value of another type
      {1, Aspetto::scuro},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.memorizzato ? c.memorizzato->dump() : "absent");
    // A new store for each row, or the value of one case would still be there for the next.
    StoreProvvisorio s;
    if (c.memorizzato) s.store.set(Aspetti::key, *c.memorizzato);
    EXPECT_EQ(Aspetti::letto(s.store), c.atteso);
  }
}

TEST(Aspetto, CasesRawValuesNamesAndSchemes) {
  // Comparing vectors fixes the order of the themes as well as their number.
  EXPECT_EQ(Aspetti::tutti(), (std::vector<Aspetto>{Aspetto::scuro, Aspetto::zandoro}));
  EXPECT_STREQ(Aspetti::key, "aspetto");
  struct Caso {
    Aspetto a;
    const char* raw;
    const char* it;
    const char* en;
    Schema schema;
  };
  // The raw value and the shown name differ for the light theme: it is stored as "zandoro" and
  // displayed as "Chiaro" or "Light".
  const Caso casi[] = {{Aspetto::scuro, "scuro", "Scuro", "Dark", Schema::scuro},
                       {Aspetto::zandoro, "zandoro", "Chiaro", "Light", Schema::chiaro}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(Aspetti::testo(c.a), c.raw);
    EXPECT_EQ(Aspetti::daTesto(c.raw), c.a);
    EXPECT_EQ(Aspetti::schema(c.a), c.schema);
    Lingua::imposta("it");
    EXPECT_EQ(Aspetti::nome(c.a), c.it);
    Lingua::imposta("en");
    EXPECT_EQ(Aspetti::nome(c.a), c.en);
  }
  // The language outlives the test, so it goes back to Italian for the tests that run later.
  Lingua::imposta("it");
}

TEST(Aspetto, VeilRule) {
  // The root lays the stored theme's veil when its veil is on, none otherwise;
  // only the light theme has a veil.
  struct Caso {
    Aspetto memorizzato;
    bool velo;
    bool steso;
  };
  const Caso casi[] = {{Aspetto::scuro, true, false},
                       {Aspetto::scuro, false, false},
                       {Aspetto::zandoro, true, true},
                       {Aspetto::zandoro, false, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(Aspetti::testo(c.memorizzato) + (c.velo ? " with veil" : " without veil"));
    // Two steps: the first picks the theme whose veil applies, the second tells whether that theme
    // has one. A dark theme with its veil on therefore still gives false.
    EXPECT_EQ(veloSteso(aspettoDelVelo(c.memorizzato, c.velo)), c.steso);
  }
  const QColor v = Aspetti::veloZandoro();
  // The mask removes the alpha byte, so this checks for pure black alone.
  EXPECT_EQ(v.rgb() & 0xFFFFFF, 0u);
  // Half an 8-bit step of tolerance: 0.055 is 14.025 / 255, so an alpha of 14 passes while 13 or
  // 15 fails.
  EXPECT_NEAR(v.alphaF(), 0.055, 0.5 / 255);
}

TEST(Aspetto, BrandColours) {
  struct Caso {
    QColor colore;
    double r, g, b;
  };
  const Caso casi[] = {{zaOrange(Schema::scuro), 0.941, 0.588, 0.196},
                       {zaOrange(Schema::chiaro), 0.86, 0.49, 0.12},
                       {zaRed(), 0.79, 0.25, 0.27}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.colore.name().toStdString());
    // Tighter than 8-bit rounding: 0.86 stored as 219 / 255 is 0.0012 off and would fail.
    EXPECT_NEAR(c.colore.redF(), c.r, 1e-3);
    EXPECT_NEAR(c.colore.greenF(), c.g, 1e-3);
    EXPECT_NEAR(c.colore.blueF(), c.b, 1e-3);
    EXPECT_EQ(c.colore.alpha(), 255);
  }
}

TEST(Aspetto, QtWidgetsPaletteFollowsTheScheme) {
  struct Caso {
    QPalette::ColorGroup gruppo;
    QPalette::ColorRole ruolo;
    // A function rather than a colour, so that one table serves both schemes.
    std::function<QColor(Schema)> atteso;
  };
  // The returned function keeps a reference to c, so di may only be given objects that outlive the
  // table, like the Rilievo colours; a temporary would dangle.
  const auto di = [](const ColoreRilievo& c) { return [&c](Schema s) { return c.in(s); }; };
  const Caso casi[] = {
      {QPalette::Active, QPalette::Window, di(Rilievo::sfondo)},
      {QPalette::Active, QPalette::Base, di(Rilievo::sfondo)},
      {QPalette::Active, QPalette::Button, di(Rilievo::sfondo)},
      {QPalette::Active, QPalette::WindowText, di(Rilievo::testo)},
      {QPalette::Active, QPalette::Text, di(Rilievo::testo)},
      {QPalette::Active, QPalette::ToolTipBase, di(Rilievo::nota)},
      {QPalette::Active, QPalette::ToolTipText, di(Rilievo::testo)},
      {QPalette::Active, QPalette::Highlight, zaOrange},
      {QPalette::Active, QPalette::Link, zaOrange},
      {QPalette::Active, QPalette::LinkVisited, zaOrange},
      {QPalette::Active, QPalette::Mid, di(Rilievo::bordo)},
      {QPalette::Disabled, QPalette::Text, di(Rilievo::tenue)},
      {QPalette::Disabled, QPalette::WindowText, di(Rilievo::tenue)},
  };
  for (Schema s : {Schema::scuro, Schema::chiaro}) {
    const QPalette p = paletteQt(s);
    for (const auto& c : casi) {
      SCOPED_TRACE(std::to_string(int(s)) + " role " + std::to_string(int(c.ruolo)));
      EXPECT_EQ(p.color(c.gruppo, c.ruolo), c.atteso(s));
    }
  }
}

// Counts its paints; shows the palette's window colour.
class Conta : public QWidget {
 public:
  int dipinti = 0;

 protected:
  // Draws nothing itself: the colour seen in the window is the background Qt fills in from the
  // palette, which needs autoFillBackground.
  void paintEvent(QPaintEvent*) override { ++dipinti; }
};

TEST(Tema, ChangingTheStoredThemeRepaintsOpenWindowsInTheNewPalette) {
  StoreProvvisorio s;
  // Tema works on this local store until Tema::ferma(), which therefore has to run before s is
  // destroyed.
  Tema::avvia(&s.store);
  EXPECT_EQ(Tema::aspetto(), Aspetto::scuro);
  Conta finestra;
  finestra.resize(60, 40);
  finestra.setAutoFillBackground(true);
  finestra.show();
  QApplication::processEvents();
  EXPECT_EQ(finestra.grab().toImage().pixelColor(30, 20), Rilievo::sfondo.in(Schema::scuro));
  EXPECT_EQ(schemaDi(&finestra), Schema::scuro);

  // Read after the grab above, because grabbing paints the widget too and would otherwise count as
  // the repaint expected below.
  const int prima = finestra.dipinti;
  s.store.set(Aspetti::key, "zandoro");
  // The store's observer hops to the GUI thread; nothing is rebuilt.
  QApplication::processEvents();
  // A second round, for events that the first one posted while it delivered the change.
  QApplication::processEvents();
  EXPECT_EQ(Tema::aspetto(), Aspetto::zandoro);
  EXPECT_EQ(schemaDi(&finestra), Schema::chiaro);
  EXPECT_GT(finestra.dipinti, prima) << "the open window was not repainted";
  EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), zaOrange(Schema::chiaro));
  EXPECT_EQ(finestra.grab().toImage().pixelColor(30, 20), Rilievo::sfondo.in(Schema::chiaro));

  // An unknown string stored while running falls back to dark, just as it does when read at the
  // start.
  s.store.set(Aspetti::key, "qualcosa");
  QApplication::processEvents();
  EXPECT_EQ(Tema::aspetto(), Aspetto::scuro);
  Tema::ferma();
}

}  // namespace
