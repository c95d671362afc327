/*
 * Drives the settings panel through real widgets and Qt events: clicks, drags, menu actions and
 * the folder chooser. The fixture supplies the panel, the queue model and the settings store, and
 * most tests act on the panel and then read the result back from the widgets, the store or both.
 * Reopening the panel checks that the stored state is what the next start shows. Tests of movement
 * replace the animation clock with a variable and advance it by hand, then put the clock and the
 * animation switch back for the tests that follow.
 */
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <nlohmann/json.hpp>

#include "tests/windows/BancoPannello.h"
#include "tests/windows/Lingue.h"
#include "ui/kit/Animazione.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/Caratteri.h"
#include "ui/windows/ColonnaRilievo.h"
#include "ui/windows/ContenutoApribile.h"
#include "ui/windows/GruppoCartella.h"
#include "ui/windows/NotaPannello.h"
#include "ui/windows/RigaCartella.h"
#include "ui/windows/RiquadroGruppo.h"

namespace zafolvi::ui {
namespace {

using G = GruppoPannello;

class PannelloTest : public test::BancoPannello {
 protected:
  IntestazioneGruppo* intestazione(G g) const { return pannello->riquadro(g)->intestazione(); }

  // A text drag arriving over a header and dropped there, as the window
  // system delivers it.
  bool trascina(const QString& testo, G bersaglio, bool rilascia = true) {
    QMimeData dati;
    dati.setText(testo);
    IntestazioneGruppo* h = intestazione(bersaglio);
    const QPoint p = h->rect().center();
    QDragEnterEvent entra(p, Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h, &entra);
    // Without a drop the result is false and says nothing about acceptance; the caller looks at
    // the panel's state while the drag is still over the header.
    if (!rilascia) return false;
    QDropEvent lascia(QPointF(p), Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h, &lascia);
    // Lets work queued by the drop run before the caller looks at the order.
    QApplication::processEvents();
    return lascia.isAccepted();
  }

  std::string ordine() const {
    // A move may still have events pending, so they are handled before the order is read.
    QApplication::processEvents();
    OrdineGruppi o{};
    const auto v = pannello->ordineMostrato();
    // The array has a fixed size and std::copy does not check it, so the panel must not show more
    // groups than OrdineGruppi holds. The text form is the same comma-separated one that the store
    // keeps.
    std::copy(v.begin(), v.end(), o.begin());
    return Gruppi::testo(o);
  }
};

TEST_F(PannelloTest, NoteSaysWhomTheSettingsApplyTo) {
  aggiungi(4);
  NotaPannello* nota = pannello->nota();
  EXPECT_EQ(nota->testo(), "Valgono per tutti i file da convertire e per quelli che aggiungi.");
  EXPECT_EQ(nota->simbolo(), Simbolo::infoCerchio);
  seleziona({1});
  EXPECT_EQ(nota->testo(), "Valgono per il file selezionato.");
  EXPECT_EQ(nota->simbolo(), Simbolo::spuntaCerchio);
  seleziona({0, 2, 3});
  EXPECT_EQ(nota->testo(), "Valgono per i 3 file selezionati.");
  // The removed file was one of the three selected, so the count must drop to 2 without a new
  // selection.
  model->togli({item(0).id});
  EXPECT_EQ(nota->testo(), "Valgono per i 2 file selezionati.");
}

TEST_F(PannelloTest, GroupsShowInTheInitialOrderWithTheirInitialOpenState) {
  EXPECT_EQ(ordine(), "cartella,formato,demosaic,denoise,immagine,dettaglio");
  for (G g : Gruppi::iniziale()) {
    SCOPED_TRACE(std::string(rawValue(g)));
    // Only dettaglio starts closed.
    EXPECT_EQ(pannello->riquadro(g)->apribile()->isVisible(), g != G::dettaglio);
  }
  // The boxes' surfaces stand 18 pt apart, whatever room their shadows keep.
  RiquadroGruppo* a = pannello->riquadro(G::cartella);
  RiquadroGruppo* b = pannello->riquadro(G::formato);
  // Positions are mapped to the column because the two surfaces are measured in their own boxes.
  // The tolerance of 1 absorbs the rounding to whole points.
  const qreal fineA = a->mapTo(pannello->colonna(), a->superficie().bottomLeft().toPoint()).y();
  const qreal inizioB = b->mapTo(pannello->colonna(), b->superficie().topLeft().toPoint()).y();
  EXPECT_NEAR(inizioB - fineA, 18, 1);
  EXPECT_NEAR(a->mapTo(pannello->colonna(), a->superficie().topLeft().toPoint()).x(), 18, 1);
}

TEST_F(PannelloTest, AHeaderClickOpensAndClosesItsGroupAndTheStateIsStored) {
  QTest::mouseClick(intestazione(G::formato), Qt::LeftButton);
  // formato starts open, so the first click stores false; dettaglio starts closed, so its first
  // click stores true.
  EXPECT_EQ(store->value("gruppoFormato"), platform::Value(false));
  EXPECT_FALSE(pannello->riquadro(G::formato)->apribile()->isVisible());
  EXPECT_DOUBLE_EQ(intestazione(G::formato)->apertura(), 0);  // chevron turned right

  QTest::mouseClick(intestazione(G::dettaglio), Qt::LeftButton);
  EXPECT_EQ(store->value("gruppoDettaglio"), platform::Value(true));

  // A click on the handle without dragging is a click on the header too.
  QTest::mouseClick(intestazione(G::denoise)->maniglia(), Qt::LeftButton);
  EXPECT_EQ(store->value("gruppoDenoise"), platform::Value(false));

  apri(false);  // the next start shows the stored state
  EXPECT_FALSE(pannello->riquadro(G::formato)->apribile()->isVisible());
  EXPECT_TRUE(pannello->riquadro(G::dettaglio)->apribile()->isVisible());
  EXPECT_FALSE(pannello->riquadro(G::denoise)->apribile()->isVisible());
}

TEST_F(PannelloTest, TheOutputFolderGroupNeitherClosesNorHasAChevron) {
  QTest::mouseClick(intestazione(G::cartella), Qt::LeftButton);
  EXPECT_TRUE(pannello->riquadro(G::cartella)->apribile()->isVisible());
  EXPECT_TRUE(intestazione(G::cartella)->rettangoloChevron().isEmpty());
  EXPECT_FALSE(intestazione(G::formato)->rettangoloChevron().isEmpty());
  // Nothing at all may be written, which is why the test asks for a missing value and not for
  // false.
  for (const char* k : {"gruppoFormato", "gruppoDemosaic", "gruppoDenoise", "gruppoImmagine",
                        "gruppoDettaglio", "ordineGruppi"})
    EXPECT_EQ(store->value(k), std::nullopt) << k;
}

TEST_F(PannelloTest, OpeningAndClosingSlideOverTheKitsEaseOut) {
  double adesso = 1000;
  // The clock reads a local variable by reference, so it has to be replaced before the test
  // returns.
  Animazione::impostaOrologio([&] { return adesso; });
  Animazione::spegni(false);
  RiquadroGruppo* box = pannello->riquadro(G::immagine);
  QTest::mouseClick(box->intestazione(), Qt::LeftButton);
  EXPECT_TRUE(box->inMovimento());
  // Half the time is not half the way: the ease-out curve has covered more than half by then, so
  // the open fraction is already below 0.5.
  adesso += RiquadroGruppo::durataMs / 2;
  // The clock stands still but frames still arrive through the event loop, so the test waits for
  // one to pick up the new time. Later frames would give the same fraction, which allows the tight
  // tolerance below.
  EXPECT_TRUE(test::aspetta([&] { return box->apribile()->frazione() < 0.5; }));
  EXPECT_NEAR(box->apribile()->frazione(), 1 - Animazione::easeOut(0.5), 1e-9);
  EXPECT_NEAR(box->intestazione()->apertura(), box->apribile()->frazione(), 1e-9);
  EXPECT_TRUE(box->apribile()->isVisible());
  adesso += RiquadroGruppo::durataMs / 2;
  EXPECT_TRUE(test::aspetta([&] { return !box->inMovimento(); }));
  // The content stays visible while it shrinks and is hidden only once the movement has ended.
  EXPECT_FALSE(box->apribile()->isVisible());
  Animazione::spegni(true);
  Animazione::impostaOrologio({});
}

TEST_F(PannelloTest, AMovedGroupSlidesToItsNewPlace) {
  double adesso = 1000;
  Animazione::impostaOrologio([&] { return adesso; });
  Animazione::spegni(false);
  // layout() returns the base class, and the movement can be asked only of the column's own type.
  auto* colonna = dynamic_cast<ColonnaRilievo*>(pannello->colonna()->layout());
  ASSERT_TRUE(colonna);
  RiquadroGruppo* cartella = pannello->riquadro(G::cartella);
  RiquadroGruppo* formato = pannello->riquadro(G::formato);
  // Taken before the move, as both the starting points of the slide and the places to return to.
  const int daCartella = cartella->y(), daFormato = formato->y();

  // Menu entries are addressed by position: 0 moves up, 1 moves down, 2 is the separator and 3
  // restores the initial order.
  pannello->vociMenu(G::cartella)[1].azione();  // move down
  QApplication::processEvents();
  EXPECT_TRUE(colonna->inMovimento());
  // At the start both boxes are still where they were.
  EXPECT_EQ(cartella->y(), daCartella);
  EXPECT_EQ(formato->y(), daFormato);
  adesso += ColonnaRilievo::durataRiordino / 2;
  EXPECT_TRUE(test::aspetta([&] { return formato->y() < daFormato; }));
  // Halfway, each box must have left its old place without having reached the new one.
  EXPECT_GT(formato->y(), daCartella);
  EXPECT_GT(cartella->y(), daCartella);
  adesso += ColonnaRilievo::durataRiordino / 2;
  EXPECT_TRUE(test::aspetta([&] { return !colonna->inMovimento(); }));
  QApplication::processEvents();
  EXPECT_EQ(formato->y(), daCartella);
  // formato lands exactly where cartella was, but cartella's new place depends on formato's
  // height, so it is only required to lie well below formato's top.
  EXPECT_GT(cartella->y(), formato->y() + formato->height() / 2);
  EXPECT_EQ(ordine(), "formato,cartella,demosaic,denoise,immagine,dettaglio");

  // The way back to the initial order slides too.
  pannello->vociMenu(G::formato)[3].azione();
  QApplication::processEvents();
  EXPECT_TRUE(colonna->inMovimento());
  adesso += ColonnaRilievo::durataRiordino;
  EXPECT_TRUE(test::aspetta([&] { return !colonna->inMovimento(); }));
  QApplication::processEvents();
  EXPECT_EQ(cartella->y(), daCartella);
  EXPECT_EQ(formato->y(), daFormato);
  Animazione::spegni(true);
  Animazione::impostaOrologio({});
}

TEST_F(PannelloTest, TheHandleCarriesItsGroupsNameUnderAnOpenHand) {
  ManigliaGruppo* m = intestazione(G::immagine)->maniglia();
  // dati() hands over a new object. No drag takes it here, so the test owns and frees it.
  std::unique_ptr<QMimeData> dati(m->dati());
  // The text is the group's raw name, the same word that the stored order uses and that a drop
  // must recognise.
  EXPECT_EQ(dati->text(), "immagine");
  EXPECT_EQ(m->cursor().shape(), Qt::OpenHandCursor);
  EXPECT_EQ(m->toolTip(), "Trascina per spostare il gruppo");
  EXPECT_FALSE(m->anteprima().isNull());
  // The handle sits at the row's trailing end.
  EXPECT_EQ(m->geometry().right(), intestazione(G::immagine)->riga().right());
}

TEST_F(PannelloTest, ALongFolderLosesItsMiddleWithinThreeLines) {
  const QFont font = fontKit(13);
  const QString lungo = "/home/fotografo/" + QString("cartella/").repeated(40) + "fine";
  const QStringList righe = righeTroncateInMezzo(lungo, font, 200, 3);
  ASSERT_EQ(righe.size(), 3);
  // The lines are joined with nothing between them, so the result is the shortened text itself,
  // with its start, one cut and its end.
  const QString tutto = righe.join(QString());
  EXPECT_TRUE(tutto.startsWith("/home/fotografo/")) << tutto.toStdString();
  EXPECT_TRUE(tutto.endsWith("/fine")) << tutto.toStdString();
  EXPECT_TRUE(tutto.contains(QChar(0x2026)));
  // A short one stays whole, on its lines.
  EXPECT_EQ(righeTroncateInMezzo("/tmp/uscite", font, 200, 3), QStringList{"/tmp/uscite"});
  // Words break between words, not inside one.
  const QString parole = "Accanto all'originale (stessa cartella)";
  const QFontMetrics fm(font);
  // The width has room for the opening bracket but not for the word after it, so the break must
  // fall before the bracket. The space stays at the end of the first line, and joining the lines
  // gives back the whole text.
  const QStringList spezzate =
      righeTroncateInMezzo(parole, font, fm.horizontalAdvance("Accanto all'originale ("), 3);
  ASSERT_EQ(spezzate.size(), 2);
  EXPECT_EQ(spezzate[0], "Accanto all'originale ");
  EXPECT_EQ(spezzate.join(QString()), parole);
}

TEST_F(PannelloTest, DroppingAHandleOnAnotherHeaderMovesTheGroupAndPersists) {
  // The dragged group takes the target's position. immagine goes from the fifth place to formato's
  // second and pushes formato down; cartella, dropped on the last header, goes from first to last
  // and so ends up after dettaglio.
  EXPECT_TRUE(trascina("immagine", G::formato));
  EXPECT_EQ(store->text("ordineGruppi"), "cartella,immagine,formato,demosaic,denoise,dettaglio");
  EXPECT_EQ(ordine(), "cartella,immagine,formato,demosaic,denoise,dettaglio");
  EXPECT_TRUE(trascina("cartella", G::dettaglio));
  EXPECT_EQ(ordine(), "immagine,formato,demosaic,denoise,dettaglio,cartella");

  // Opens the panel again to show that the order comes from the store and not from the old
  // widgets.
  apri(false);
  EXPECT_EQ(ordine(), "immagine,formato,demosaic,denoise,dettaglio,cartella");
}

TEST_F(PannelloTest, ADropThatIsNoOtherGroupIsRefused) {
  // A group dropped on itself and a text that names no group are both refused, and neither may
  // write an order to the store.
  EXPECT_FALSE(trascina("formato", G::formato));
  EXPECT_FALSE(trascina("un testo qualunque", G::denoise));
  EXPECT_EQ(store->value("ordineGruppi"), std::nullopt);
  EXPECT_EQ(ordine(), "cartella,formato,demosaic,denoise,immagine,dettaglio");
}

TEST_F(PannelloTest, TheDropBarMarksTheHeaderUnderTheDrag) {
  trascina("formato", G::denoise, false);
  EXPECT_EQ(pannello->sopraGruppo(), G::denoise);
  EXPECT_TRUE(pannello->riquadro(G::denoise)->indicatore());
  // The bar lies in the box's top padding, above the header.
  RiquadroGruppo* box = pannello->riquadro(G::denoise);
  EXPECT_LT(box->rettangoloIndicatore().bottom(), box->intestazione()->geometry().top());
  EXPECT_GT(box->rettangoloIndicatore().top(), box->superficie().top());
  // Moving on to another header: the window system tells the first one it was left.
  QDragLeaveEvent via;
  // Sent by hand, because no real pointer is moving that would make Qt deliver it. Without it the
  // first header would never learn that the drag has gone.
  QApplication::sendEvent(intestazione(G::denoise), &via);
  trascina("formato", G::immagine, false);
  EXPECT_EQ(pannello->sopraGruppo(), G::immagine);
  EXPECT_FALSE(pannello->riquadro(G::denoise)->indicatore());
  EXPECT_TRUE(pannello->riquadro(G::immagine)->indicatore());
  QApplication::sendEvent(intestazione(G::immagine), &via);
  EXPECT_EQ(pannello->sopraGruppo(), std::nullopt);
  EXPECT_FALSE(pannello->riquadro(G::immagine)->indicatore());
}

TEST_F(PannelloTest, TheHeaderMenuMovesGroupsAndRestoresTheInitialOrder) {
  // Asks for the menu afresh at each use, so texts and enabled states follow the current language
  // and order.
  auto voci = [&](G g) { return pannello->vociMenu(g); };
  // Writes a menu as one character per entry: "01|0" means up disabled, down enabled, a separator,
  // and restore disabled because the order is already the initial one.
  auto attive = [&](G g) {
    std::string t;
    for (const auto& v : voci(g))
      t += v.tipo == VoceMenu::Tipo::separatore ? "|" : v.attiva ? "1" : "0";
    return t;
  };
  EXPECT_EQ(attive(G::cartella), "01|0");
  EXPECT_EQ(attive(G::immagine), "11|0");
  EXPECT_EQ(attive(G::dettaglio), "10|0");
  EXPECT_EQ(voci(G::formato)[0].testo, "Sposta su");
  EXPECT_EQ(voci(G::formato)[1].testo, "Sposta giù");
  EXPECT_EQ(voci(G::formato)[3].testo, "Ordine iniziale dei gruppi");
  {
    // The block limits how long the language object lives, so English applies to these three
    // checks alone.
    test::InLingua en("en");
    EXPECT_EQ(voci(G::formato)[0].testo, "Move up");
    EXPECT_EQ(voci(G::formato)[1].testo, "Move down");
    EXPECT_EQ(voci(G::formato)[3].testo, "Default group order");
  }

  voci(G::cartella)[1].azione();
  EXPECT_EQ(ordine(), "formato,cartella,demosaic,denoise,immagine,dettaglio");
  voci(G::dettaglio)[0].azione();
  EXPECT_EQ(ordine(), "formato,cartella,demosaic,denoise,dettaglio,immagine");
  // formato is now first and cannot go up, while restoring has become possible because the order
  // has changed.
  EXPECT_EQ(attive(G::formato), "01|1");
  voci(G::formato)[3].azione();
  EXPECT_EQ(store->text("ordineGruppi"), "");
  EXPECT_EQ(ordine(), "cartella,formato,demosaic,denoise,immagine,dettaglio");
}

TEST_F(PannelloTest, TheWholePanelIsDisabledWhileARunGoesOn) {
  aggiungi(2);
  // Has to come before the start: with the engine held back the run cannot finish while the checks
  // below look at the disabled panel.
  motore->trattieni();
  model->start();
  ASSERT_TRUE(test::aspetta([&] { return model->isRunning(); }));
  EXPECT_FALSE(pannello->colonna()->isEnabled());
  for (G g : Gruppi::iniziale()) EXPECT_FALSE(intestazione(g)->isEnabled());
  QTest::mouseClick(intestazione(G::formato), Qt::LeftButton);
  // A disabled widget gets no mouse clicks in Qt, so the group neither closes nor stores anything.
  EXPECT_EQ(store->value("gruppoFormato"), std::nullopt);
  motore->apriTutti();
  ASSERT_TRUE(test::aspetta([&] { return !model->isRunning(); }));
  EXPECT_TRUE(pannello->colonna()->isEnabled());
}

TEST_F(PannelloTest, APanelOutlivingItsQueueModelStillLaysItselfOut) {
  aggiungi(2);
  // Destroys the model while the panel lives on. Resizing, repainting and clicking then run the
  // panel's code without it, and getting to the end is the whole result.
  model.reset();
  finestra->resize(400, 700);
  QApplication::processEvents();
  finestra->repaint();
  QTest::mouseClick(intestazione(G::formato), Qt::LeftButton);
  SUCCEED();
}

TEST_F(PannelloTest, TheFolderChooserWritesThroughTheModelAndCancelChangesNothing) {
  aggiungi(2);
  auto* cartella = trova<GruppoCartella>();
  // isHidden asks about the button's own flag, so the answer does not depend on whether its
  // parents are on screen.
  EXPECT_TRUE(cartella->accanto()->isHidden());
  EXPECT_EQ(cartella->percorso()->testo(), "Accanto all'originale (stessa cartella)");
  // An empty answer stands for a cancelled chooser. The count below proves that the question was
  // really asked, so the unchanged folder is not due to a click that missed.
  cartellaScelta = std::nullopt;
  QTest::mouseClick(cartella->scegli(), Qt::LeftButton, {},
                    cartella->scegli()->forma().center().toPoint());
  EXPECT_EQ(domandeCartella, 1);
  EXPECT_EQ(model->settings().outputFolder, std::nullopt);

  cartellaScelta = dir.file("uscite");
  std::filesystem::create_directories(
      *cartellaScelta);  // a stored folder is kept only while it exists
  QTest::mouseClick(cartella->scegli(), Qt::LeftButton, {},
                    cartella->scegli()->forma().center().toPoint());
  EXPECT_EQ(model->settings().outputFolder, dir.file("uscite"));
  EXPECT_EQ(cartella->percorso()->testo().toStdString(), dir.file("uscite"));
  EXPECT_EQ(cartella->percorso()->toolTip().toStdString(), dir.file("uscite"));
  EXPECT_FALSE(cartella->accanto()->isHidden());
  // Nothing is selected, so the folder goes to the files already queued as well as to the model's
  // settings.
  EXPECT_EQ(item(0).impostazioni.outputFolder, dir.file("uscite"));
  // The store may be written after the model has changed, so this waits for the value and reads it
  // back the way a start would.
  EXPECT_TRUE(test::aspetta(
      [&] { return ConversionSettings::caricate(*store).outputFolder == dir.file("uscite"); }));

  // Going back beside the original clears the folder instead of storing a path, both in the
  // settings and in the queued files, and the button hides itself again.
  QTest::mouseClick(cartella->accanto(), Qt::LeftButton, {},
                    cartella->accanto()->forma().center().toPoint());
  EXPECT_EQ(model->settings().outputFolder, std::nullopt);
  EXPECT_TRUE(cartella->accanto()->isHidden());
  EXPECT_EQ(item(1).impostazioni.outputFolder, std::nullopt);
}

}  // namespace
}  // namespace zafolvi::ui
