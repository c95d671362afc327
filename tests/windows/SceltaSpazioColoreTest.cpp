// The colour-space chooser inside the side panel: import, removal and the
// orange line, over a profile store of the test's own.
#include <QTest>
#include <filesystem>

#include "core/ProfiliImportati.h"
#include "core/ProfiloICC.h"
#include "tests/windows/BancoPannello.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/windows/SceltaSpazioColore.h"

namespace zafolvi::ui {
namespace {

// Drives the real chooser with mouse clicks. profiliScelti holds the files the import dialog will
// answer with, so it must be set before the import button is pressed; domandeProfili counts how
// often the dialog was asked for.
class SceltaSpazioColoreTest : public test::BancoPannello {
 protected:
  SceltaSpazioColore* scelta() const { return trova<SceltaSpazioColore>(); }

  // The click goes to the centre of the drawn shape, which need not be the centre of the widget. A
  // hidden button fails the test here before any click is sent.
  void premi(BottoneRilievo* b) {
    ASSERT_TRUE(b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton, {}, b->forma().center().toPoint());
  }

  // Opens the menu with a click and reads it back as text, with "---" for a separator and " *"
  // after a ticked entry. The menu manager is shared, so the menu is closed again before
  // returning; otherwise it would still be open at the next click.
  std::vector<std::string> righe() {
    QTest::mouseClick(scelta()->menu(), Qt::LeftButton);
    std::vector<std::string> v;
    for (const VoceMenu& r : GestoreMenu::shared().voci())
      v.push_back(r.tipo == VoceMenu::Tipo::separatore
                      ? "---"
                      : r.testo.toStdString() + (r.spunta ? " *" : ""));
    GestoreMenu::shared().chiudi();
    return v;
  }

  // Same form as the raw value of an imported OutputColorSpace, with this test's own file name
  // prefix.
  std::string id(const std::string& nome) const { return "icc:" + profili.unico(nome); }
};

// The refused file must leave no trace: no list entry, no copy in the store folder and no change
// to the chosen colour space.
TEST_F(SceltaSpazioColoreTest, ABrokenProfileShowsTheOrangeLineAndImportsNothing) {
  profiliScelti = {profili.file("rotto.icc", profili.rotto())};
  EXPECT_EQ(scelta()->avviso(), std::nullopt);
  premi(scelta()->bottoneImporta());
  EXPECT_EQ(domandeProfili, 1);
  ASSERT_TRUE(scelta()->avviso());
  EXPECT_EQ(scelta()->avviso()->toStdString(),
            profili.unico("rotto.icc") + ": Questo file non è un profilo ICC valido.");
  EXPECT_TRUE(ProfiliImportati::elenco().empty());
  EXPECT_FALSE(
      std::filesystem::exists(ProfiliImportati::cartella() + "/" + profili.unico("rotto.icc")));
  EXPECT_EQ(model->settings().colorSpace, OutputColorSpace::sRGB());
  // Five rows are the built-ins alone; a separator would already make six.
  EXPECT_EQ(righe().size(), 5u);

  // Cancelling the next dialog keeps the line.
  profiliScelti = {};
  // An empty answer stands for a cancelled dialog, which must not wipe the earlier error.
  premi(scelta()->bottoneImporta());
  EXPECT_TRUE(scelta()->avviso());
}

TEST_F(SceltaSpazioColoreTest, AGoodAndAPrinterProfileChooseTheFirstAndReportTheSecond) {
  aggiungi(2);
  profiliScelti = {profili.file("buono.icc", profili.valido()),
                   profili.file("stampa.icc", profili.stampante())};
  premi(scelta()->bottoneImporta());
  EXPECT_EQ(model->settings().colorSpace.rawValue, id("buono.icc"));
  // The new profile reaches a queued file as well as the panel's own settings.
  EXPECT_EQ(item(0).impostazioni.colorSpace.rawValue, id("buono.icc"));
  ASSERT_TRUE(scelta()->avviso());
  EXPECT_EQ(
      scelta()->avviso()->toStdString(),
      profili.unico("stampa.icc") + ": " + ErroreProfilo(ErroreProfilo::aTabelle).messaggio());
  // "Adobe RGB" is the built-in and "Adobe RGB (1998)" the import, named by its description and
  // not by its file. Only the import is ticked.
  EXPECT_EQ(righe(), (std::vector<std::string>{"sRGB", "Adobe RGB", "Display P3", "ProPhoto RGB",
                                               "Rec. 2020", "---", "Adobe RGB (1998) *"}));
  EXPECT_TRUE(scelta()->bottoneRimuovi()->isVisible());

  // Removing it deletes the file, refreshes the menu and goes back to sRGB; the line stays.
  premi(scelta()->bottoneRimuovi());
  EXPECT_FALSE(
      std::filesystem::exists(ProfiliImportati::cartella() + "/" + profili.unico("buono.icc")));
  EXPECT_EQ(model->settings().colorSpace, OutputColorSpace::sRGB());
  // Back to five rows, so the separator went away together with the last import.
  EXPECT_EQ(righe().size(), 5u);
  EXPECT_FALSE(scelta()->bottoneRimuovi()->isVisible());
  EXPECT_TRUE(scelta()->avviso());
}

// The identifier is put straight into the settings and no file is ever imported under it. The menu
// button still shows the file name, but no row is ticked because none carries that identifier.
TEST_F(SceltaSpazioColoreTest, AChosenProfileThatIsGoneSaysSoAndOffersNoRemoval) {
  ConversionSettings s = model->pannello();
  s.colorSpace = OutputColorSpace{id("sparito.icc")};
  model->setPannello(s);
  EXPECT_EQ(scelta()->menu()->testo().toStdString(), profili.unico("sparito.icc"));
  EXPECT_EQ(righe(), (std::vector<std::string>{"sRGB", "Adobe RGB", "Display P3", "ProPhoto RGB",
                                               "Rec. 2020"}));
  EXPECT_FALSE(scelta()->bottoneRimuovi()->isVisible());
  EXPECT_EQ(scelta()->avviso(), "Questo profilo non c'è più: si usa sRGB.");
}

// For DNG the chooser reports itself inactive, yet its menu stays enabled and opens on a click.
// Disabling the whole widget for DNG would break this.
TEST_F(SceltaSpazioColoreTest, TheChooserStaysUsableForDng) {
  ConversionSettings s = model->pannello();
  s.format = OutputFormat::dng;
  model->setPannello(s);
  EXPECT_FALSE(scelta()->attivo());
  EXPECT_TRUE(scelta()->menu()->isEnabled());
  QTest::mouseClick(scelta()->menu(), Qt::LeftButton);
  EXPECT_TRUE(GestoreMenu::shared().aperto());
  // The manager outlives this test, so the menu must not be left open for the next one.
  GestoreMenu::shared().chiudi();
}

}  // namespace
}  // namespace zafolvi::ui
