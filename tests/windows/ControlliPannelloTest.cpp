// The side panel's controls over a real queue model: what each shows for the
// settings on display, and where each edit goes.
#include <QTest>

#include "tests/windows/BancoPannello.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/CursoreConTitolo.h"
#include "ui/kit/CursoreDenoise.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "ui/kit/RegolazioneFacoltativa.h"
#include "ui/windows/GruppoDemosaic.h"
#include "ui/windows/GruppoDenoise.h"
#include "ui/windows/GruppoDettaglio.h"
#include "ui/windows/GruppoFormato.h"
#include "ui/windows/GruppoImmagine.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/RiquadroGruppo.h"

namespace zafolvi::ui {
namespace {

using F = OutputFormat;
using M = ModoSensore;

class ControlliPannello : public test::BancoPannello {
 protected:
  // The base SetUp must run first, because it creates pannello. Opening every group matters
  // because Qt reports a widget inside a hidden parent as not visible, and the tests rely on
  // isVisible().
  void SetUp() override {
    BancoPannello::SetUp();
    for (GruppoPannello g : Gruppi::iniziale()) pannello->stato().impostaAperto(g, true);
    QApplication::processEvents();
  }

  // Finds the segment by its displayed text, so the caller must pass the wording of the current
  // language. A missing segment is recorded as a failure, but the test goes on.
  static void clicca(SegmentiBase* s, const QString& testo) {
    for (int i = 0; i < s->conteggio(); ++i)
      if (s->testo(i) == testo) {
        QTest::mouseClick(s, Qt::LeftButton, {},
                          s->rettangoli()[std::size_t(i)].center().toPoint());
        return;
      }
    ADD_FAILURE() << "no segment " << testo.toStdString();
  }

  // A press on the track where `valore` lies, as a person would drag there.
  static void porta(CursoreRilievo* c, double valore) {
    // The position is rounded to a whole pixel, so a continuous slider ends near valore rather
    // than exactly on it. Tests allow for that with a tolerance, or read the resulting value back.
    const QPoint p(int(std::lround(c->xManopola(valore))), int(c->area().center().y()));
    QTest::mousePress(c, Qt::LeftButton, {}, p);
    QTest::mouseRelease(c, Qt::LeftButton, {}, p);
  }

  // The rows the field opens in the in-window menu, as (text, checked, active).
  static std::vector<std::string> righe(CampoMenu* campo) {
    // Opens the menu with a real click, copies its rows and closes it without choosing, so the
    // settings stay as they were. A ticked row ends in " *", a disabled one in " (off)", and a
    // separator reads "---".
    QTest::mouseClick(campo, Qt::LeftButton);
    EXPECT_TRUE(GestoreMenu::shared().aperto());
    std::vector<std::string> v;
    for (const VoceMenu& r : GestoreMenu::shared().voci())
      v.push_back(r.tipo == VoceMenu::Tipo::separatore
                      ? "---"
                      : r.testo.toStdString() + (r.spunta ? " *" : "") +
                            (r.attiva ? "" : " (off)"));
    GestoreMenu::shared().chiudi();
    return v;
  }

  // Chooses by exact text. It leaves the loop at once, since choosing closes the menu whose rows
  // are being walked.
  static void scegli(CampoMenu* campo, const QString& testo) {
    QTest::mouseClick(campo, Qt::LeftButton);
    for (const VoceMenu& r : GestoreMenu::shared().voci())
      if (r.testo == testo) return GestoreMenu::shared().scegli(r);
    ADD_FAILURE() << "no row " << testo.toStdString();
  }

  // Edits a copy of the settings on display and writes it back whole, without touching a control.
  // Like a click in the panel, it reaches the selected files, or the global settings when nothing
  // is selected.
  void imposta(const std::function<void(ConversionSettings&)>& cambia) {
    ConversionSettings s = model->pannello();
    cambia(s);
    model->setPannello(s);
  }

  // Converts everything queued, so the files are done.
  void converti() {
    motore->apriTutti();
    model->start();
    ASSERT_TRUE(test::aspetta([&] { return !model->isRunning(); }));
  }
};

TEST_F(ControlliPannello, AnEditWithFilesSelectedReachesOnlyThem) {
  aggiungi(4);
  converti();
  // Selects the two middle files, so an unselected neighbour on either side shows whether the edit
  // spread.
  seleziona({1, 2});
  clicca(trova<GruppoFormato>()->formati(), "JPEG");
  EXPECT_EQ(item(1).impostazioni.format, F::jpeg);
  EXPECT_EQ(item(2).impostazioni.format, F::jpeg);
  EXPECT_EQ(item(0).impostazioni.format, F::tiff16);
  EXPECT_EQ(item(3).impostazioni.format, F::tiff16);
  EXPECT_EQ(model->settings().format, F::tiff16);
  // The edited files go back to convert; the others keep their results.
  EXPECT_EQ(item(1).status, ItemStatus::ready);
  EXPECT_EQ(item(0).status, ItemStatus::done);

  // The slider that appeared for JPEG writes the selected files only.
  auto* qualita = trova<GruppoFormato>()->qualitaJpeg();
  ASSERT_TRUE(qualita->isVisible());
  porta(qualita->cursore(), 0.75);
  EXPECT_NEAR(item(1).impostazioni.jpegQuality, 0.75, 0.01);
  EXPECT_NEAR(item(2).impostazioni.jpegQuality, 0.75, 0.01);
  EXPECT_DOUBLE_EQ(item(3).impostazioni.jpegQuality, 0.97);
  EXPECT_DOUBLE_EQ(model->settings().jpegQuality, 0.97);
  // The label must match the value actually stored, which the pixel rounding in porta() can move
  // slightly away from 0.75.
  EXPECT_EQ(qualita->testoValore().toStdString(),
            Pannello::testoValore(item(1).impostazioni.jpegQuality));
}

TEST_F(ControlliPannello, AnEditWithNothingSelectedReachesTheGlobalSettingsAndEveryWaitingFile) {
  // The order builds the two groups: files 0 and 1 are converted before 2 and 3 are added, so the
  // later pair is still waiting when the edit comes.
  aggiungi(2, "fatto");
  converti();
  aggiungi(2, "nuovo");
  auto* nitidezza = trova<GruppoDettaglio>()->regolazioni()[1];
  clicca(nitidezza->segmenti(), "On");
  porta(nitidezza->cursore(), 0.8);
  // Keeps the value the slider really produced, so that the files, the store and the label can be
  // compared with it exactly.
  const double v = model->settings().sharpness.valore;
  EXPECT_NEAR(v, 0.8, 0.01);
  EXPECT_EQ(model->settings().sharpness.modo, Regolazione::Modo::on);
  for (std::size_t i : {2u, 3u})
    EXPECT_EQ(item(i).impostazioni.sharpness, model->settings().sharpness);
  // Files already converted keep their settings and their results.
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(item(i).impostazioni.sharpness.modo, Regolazione::Modo::auto_);
    EXPECT_EQ(item(i).status, ItemStatus::done);
  }
  // Stored (a burst of edits within a fraction of a second is written once):
  // the next start reads it back.
  EXPECT_TRUE(test::aspetta([&] {
    // Reads the store afresh on each try, so the wait ends once both the mode and the exact value
    // have been written.
    const ConversionSettings riletto = ConversionSettings::caricate(*store);
    return riletto.sharpness.modo == Regolazione::Modo::on && riletto.sharpness.valore == v;
  }));
  EXPECT_EQ(nitidezza->testoValore(), QString::number(v, 'f', 2));
}

TEST_F(ControlliPannello, ThePanelShowsTheFirstSelectedFileAndFollowsTheSelection) {
  aggiungi(3);
  seleziona({2});
  // File 2 is the selected one, so it alone becomes HEIF and the others stay TIFF. The visible
  // controls therefore tell which file the panel is showing.
  imposta([](ConversionSettings& s) { s.format = F::heif; });
  auto* formato = trova<GruppoFormato>();
  EXPECT_TRUE(formato->qualitaModerna()->isVisible());
  EXPECT_FALSE(formato->compressioneTiff()->isVisible());
  seleziona({0});
  EXPECT_FALSE(formato->qualitaModerna()->isVisible());
  EXPECT_TRUE(formato->compressioneTiff()->isVisible());
  // The selection is a QSet and has no order of its own, so the queue position has to decide which
  // file counts as first.
  seleziona({0, 2});  // the first in queue order
  EXPECT_TRUE(formato->compressioneTiff()->isVisible());
}

TEST_F(ControlliPannello, QualitySlidersShowHundredthsAndKeepTheirSteps) {
  auto* formato = trova<GruppoFormato>();
  clicca(formato->formati(), "JPEG");
  EXPECT_EQ(formato->qualitaJpeg()->testoValore(), "97");
  porta(formato->qualitaJpeg()->cursore(), 0.833);
  const double jpeg = model->settings().jpegQuality;
  // Had the slider rounded to hundredths, both sides would be equal.
  EXPECT_NE(std::round(jpeg * 100), jpeg * 100) << "continuous: no rounding to a step";
  clicca(formato->formati(), "HEIF");
  porta(formato->qualitaModerna()->cursore(), 0.833);
  // The modern quality does move in steps of 0.01, so a hundred times the value is a whole number,
  // apart from floating-point error.
  EXPECT_NEAR(model->settings().qualitaModerna * 100,
              std::round(model->settings().qualitaModerna * 100), 1e-9);
  EXPECT_EQ(formato->qualitaModerna()->cursore()->passo(), 0.01);
  // A step of 0 means a continuous slider.
  EXPECT_EQ(formato->qualitaJpeg()->cursore()->passo(), 0);
}

TEST_F(ControlliPannello, AMosaicDngIsNeverShownLossy) {
  imposta([](ConversionSettings& s) {
    s.format = F::dng;
    s.sensore = M::mosaico;
    s.dngCompression = DNGCompression::lossy;
  });
  auto* formato = trova<GruppoFormato>();
  // The stored value is lossy, yet the menu ticks lossless and disables the lossy row, because the
  // sensor mode is the mosaic.
  EXPECT_EQ(righe(formato->compressioneDNG()),
            (std::vector<std::string>{"Non compresso", "Compresso senza perdita *",
                                      "Compresso con perdita (off)"}));
  EXPECT_EQ(formato->compressioneDNG()->testo(), "Compresso senza perdita");
  EXPECT_FALSE(formato->codifica()->isVisible());
  EXPECT_FALSE(formato->qualitaDNG()->isVisible());
  EXPECT_EQ(formato->testoDNG()->text().left(27), "DNG a mosaico compresso sen");
  // Shown, not rewritten.
  EXPECT_EQ(model->settings().dngCompression, DNGCompression::lossy);
  // Back to a linear DNG, the stored lossy shows again with its encoding and quality.
  scegli(trova<GruppoDemosaic>()->metodo(), "Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)");
  EXPECT_EQ(model->settings().sensore, M::auto_);
  EXPECT_TRUE(formato->codifica()->isVisible());
  EXPECT_EQ(formato->codifica()->testo(0), "JPEG (8 bit)");
  EXPECT_EQ(formato->codifica()->testo(1), "JPEG XL (16 bit)");
  EXPECT_TRUE(formato->qualitaDNG()->isVisible());
  scegli(formato->compressioneDNG(), "Compresso senza perdita");
  // The first encoding's label depends on the compression: 8 bit while lossy, 16 bit once lossless
  // is chosen.
  EXPECT_EQ(formato->codifica()->testo(0), "JPEG (16 bit)");
}

TEST_F(ControlliPannello, ADngOfTheSensorDataDisablesSizeAndDetail) {
  // Superpixel in a DNG counts as sensor data, just as the mosaic does.
  imposta([](ConversionSettings& s) {
    s.format = F::dng;
    s.sensore = M::superpixel;
  });
  EXPECT_FALSE(trova<GruppoImmagine>()->dimensione()->isEnabled());
  EXPECT_FALSE(trova<GruppoDettaglio>()->isEnabled());
  // A Qt widget also reports itself disabled when its parent is, so this confirms that the group's
  // state reaches its controls.
  EXPECT_FALSE(trova<GruppoDettaglio>()->regolazioni()[0]->segmenti()->isEnabled());
  // The format is still DNG; the change of method alone enables the controls again.
  imposta([](ConversionSettings& s) { s.sensore = M::zademosaic; });
  EXPECT_TRUE(trova<GruppoImmagine>()->dimensione()->isEnabled());
  EXPECT_TRUE(trova<GruppoDettaglio>()->isEnabled());
}

TEST_F(ControlliPannello, TheSizeMenuOffersFourSizesAndShowsNoTextForAnother) {
  auto* dimensione = trova<GruppoImmagine>()->dimensione();
  EXPECT_EQ(righe(dimensione), (std::vector<std::string>{"100% *", "75%", "50%", "25%"}));
  scegli(dimensione, "50%");
  EXPECT_EQ(model->settings().scale, 0.5);
  // No row offers 30%, so the value is set directly. The field stays blank rather than showing the
  // nearest size.
  imposta([](ConversionSettings& s) { s.scale = 0.3; });
  EXPECT_EQ(dimensione->testo(), "");
}

TEST_F(ControlliPannello, TheMethodMenuHasTheMosaicOnlyForDng) {
  imposta([](ConversionSettings& s) {
    s.format = F::jpeg;
    s.sensore = M::mosaico;
  });
  auto* demosaic = trova<GruppoDemosaic>();
  // JPEG has no mosaic row, so the stored mosaic is shown as ZADemosaic, which the tick and the
  // description below both reflect.
  EXPECT_EQ(
      righe(demosaic->metodo()),
      (std::vector<std::string>{"Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)", "ZADemosaicHD",
                                "ZADemosaic *", "Superpixel (½ risoluzione)"}));
  EXPECT_EQ(
      demosaic->testoSensore()->text(),
      "Demosaicizzazione e riduzione del rumore di ZAFolvi, regolabili in «Dettaglio e rumore».");
  clicca(trova<GruppoFormato>()->formati(), "DNG");
  // DNG adds the fifth row, and the tick moves to it: the mosaic had stayed in the settings while
  // JPEG was showing something else.
  EXPECT_EQ(righe(demosaic->metodo()).size(), 5u);
  EXPECT_EQ(righe(demosaic->metodo())[3], "CFA (mosaico del sensore) *");
}

TEST_F(ControlliPannello, TheNetworkFormAppliesOnlyToTheHdMethods) {
  // Replaces the window and the panel with ones that have the network, so the controls must be
  // looked up after this call; pointers into the old panel would dangle.
  apri(true);
  imposta([](ConversionSettings& s) {
    s.format = F::jpeg;
    s.sensore = M::mosaico;
    s.denoise = true;
  });
  auto* denoise = trova<GruppoDenoise>();
  auto* demosaic = trova<GruppoDemosaic>();
  EXPECT_EQ(righe(demosaic->metodo()).size(), 4u);
  // The flag is stored on, but the switch shows off and disabled because this method cannot use
  // the network.
  EXPECT_FALSE(denoise->interruttore()->valore());
  EXPECT_FALSE(denoise->interruttore()->isEnabled());
  ASSERT_TRUE(denoise->nonValido()->isVisible());
  EXPECT_EQ(denoise->nonValido()->text().left(35), "Non si applica a ZADemosaic: scegli");
  EXPECT_TRUE(denoise->cursori().empty());

  // With the network the automatic row has a shorter label than without it, and the lookup goes by
  // exact text. The switch then shows the stored flag again.
  scegli(demosaic->metodo(), "Auto (ZADemosaicHD)");
  EXPECT_TRUE(denoise->interruttore()->valore());
  EXPECT_TRUE(denoise->interruttore()->isEnabled());
  EXPECT_FALSE(denoise->nonValido()->isVisible());
  EXPECT_TRUE(demosaic->notaRete()->isVisible());
  EXPECT_TRUE(demosaic->incisivita()->isVisible());
  EXPECT_FALSE(demosaic->lisciatura()->isVisible());

  // Switched off in HD: the smoothing switch comes back.
  scegli(demosaic->metodo(), "ZADemosaicHD");
  // Clicks the middle of the switch's own track, not the middle of the widget.
  QTest::mouseClick(denoise->interruttore(), Qt::LeftButton, {},
                    denoise->interruttore()->binario().center().toPoint());
  EXPECT_FALSE(model->settings().denoise);
  EXPECT_TRUE(demosaic->lisciatura()->isVisible());
  EXPECT_FALSE(demosaic->notaRete()->isVisible());

  // Superpixel with the flag stored on: shown off, the flag stays.
  imposta([](ConversionSettings& s) {
    s.denoise = true;
    s.sensore = M::superpixel;
  });
  EXPECT_FALSE(denoise->interruttore()->valore());
  EXPECT_EQ(denoise->nonValido()->text(),
            "Non si applica ai Superpixel: scegli ZADemosaicHD o Auto.");
  EXPECT_TRUE(model->settings().denoise);
}

TEST_F(ControlliPannello, TheSensorFormShowsItsStrengthsWhileSwitchedOn) {
  imposta([](ConversionSettings& s) { s.denoise = false; });
  auto* denoise = trova<GruppoDenoise>();
  // Without the network this label does not exist at all, whereas the network form has one and
  // hides it.
  EXPECT_EQ(denoise->nonValido(), nullptr);
  ASSERT_EQ(denoise->cursori().size(), 3u);
  // The three sliders exist even while the switch is off; they are merely hidden, so the same
  // pointers can be checked again after the click.
  for (auto* c : denoise->cursori()) EXPECT_FALSE(c->isVisible());
  QTest::mouseClick(denoise->interruttore(), Qt::LeftButton, {},
                    denoise->interruttore()->binario().center().toPoint());
  EXPECT_TRUE(model->settings().denoise);
  for (auto* c : denoise->cursori()) EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(denoise->cursori()[0]->testoValore(), "90");
  porta(denoise->cursori()[1]->cursore(), 0.53);
  // The slider moves in steps of 0.05: 0.53 / 0.05 = 10.6 rounds to 11, which gives 0.55.
  EXPECT_DOUBLE_EQ(model->settings().denoiseParametri.crominanza, 0.55);
  EXPECT_EQ(denoise->cursori()[1]->testoValore(), "55");
  // Zaclear without the network: the smoothing switch shows whatever the noise switch says.
  imposta([](ConversionSettings& s) { s.sensore = M::zaclear; });
  EXPECT_TRUE(trova<GruppoDemosaic>()->lisciatura()->isVisible());
}

TEST_F(ControlliPannello, CrispnessMovesInStepsOfFiveHundredths) {
  auto* incisivita = trova<GruppoDemosaic>()->incisivita();
  // The label shows hundredths, so 125 stands for 1.25: crispness may exceed 1.
  EXPECT_EQ(incisivita->testoValore(), "125");
  // 0.61 / 0.05 = 12.2 rounds to 12 steps, which gives 0.60.
  porta(incisivita->cursore(), 0.61);
  EXPECT_NEAR(model->settings().hdIncisivita, 0.6, 1e-9);
  EXPECT_EQ(incisivita->testoValore(), "60");
}

TEST_F(ControlliPannello, AHeaderRightClickOpensItsMenuInTheWindow) {
  auto* h = pannello->riquadro(GruppoPannello::immagine)->intestazione();
  QTest::mouseClick(h, Qt::RightButton, {}, h->rect().center());
  // The rows are read by index below, so the menu must be open and have the expected size first.
  ASSERT_TRUE(GestoreMenu::shared().aperto());
  const auto& voci = GestoreMenu::shared().voci();
  ASSERT_EQ(voci.size(), 4u);
  EXPECT_EQ(voci[1].testo, "Sposta giù");
  // Choosing a row both carries out the move and closes the menu.
  GestoreMenu::shared().scegli(voci[1]);
  EXPECT_FALSE(GestoreMenu::shared().aperto());
  // The group now comes after dettaglio. The store is read without waiting, so the new order has
  // to be in it as soon as the choice returns.
  EXPECT_EQ(store->text("ordineGruppi"), "cartella,formato,demosaic,denoise,dettaglio,immagine");
}

}  // namespace
}  // namespace zafolvi::ui
