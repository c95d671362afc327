// The application's windows over the stand-in engine: opened files, a second
// launch, drops, the toolbar and its questions, the language switch, the menu
// bar and the settings window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/windows/BancoFinestre.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/kit/Superfici.h"
#include "ui/windows/IstanzaUnica.h"

namespace zafolvi::test {
namespace {

using Finestre = BancoFinestre;
using Nomi = std::vector<std::string>;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Opens a pop-up field's menu and chooses the row with that text, as a click
// on the field and one on the row would.
bool scegliNelMenu(ui::CampoMenu* campo, const QString& testo) {
  // The signal runs the field's own click handler before it returns, so the shared menu manager
  // already holds this field's rows when the loop reads them.
  emit campo->cliccato();
  // Rows count only while the menu is open. The return follows the choice at once, because a
  // handler may change the rows being walked; false means that no open row had the text.
  for (const auto& v : ui::GestoreMenu::shared().voci())
    if (v.testo == testo && ui::GestoreMenu::shared().aperto()) {
      ui::GestoreMenu::shared().scegli(v);
      return true;
    }
  return false;
}

// Drag events as the platform delivers them over the window's content.
struct Trascinamento {
  // Qt's drag events keep only a pointer to the mime data, so it lives here as a member and
  // outlasts both the enter and the drop built from it.
  QMimeData dati;
  explicit Trascinamento(const std::vector<std::string>& file) {
    QList<QUrl> urls;
    for (const auto& f : file) urls.push_back(QUrl::fromLocalFile(q(f)));
    dati.setUrls(urls);
  }
  // Qt passes a drop to the widget that accepted the enter before it, so a test calls entra()
  // before lascia(). sendEvent() returns after the handlers have run, which makes the accepted
  // flag final when it is read.
  bool entra(QWidget* w) {
    QDragEnterEvent e(QPoint(50, 50), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
  }
  bool lascia(QWidget* w) {
    QDropEvent e(QPointF(50, 50), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
  }
};

// Files handed to FileDaAprire wait in shared state until the main window exists. The recorded
// vector holds the queue length at each start of the checks, so {2} proves both that they started
// once and that the two files were queued by then.
TEST_F(Finestre, FilesOpenedBeforeTheWindowExistsAreQueuedOnceThenTheChecksStart) {
  auto& a = avvia();
  ui::FileDaAprire::aggiungi({file("b.nef"), file("a.nef")});
  EXPECT_TRUE(model().items().empty()) << "they wait for the window";
  a.mostraPrincipale();
  ASSERT_TRUE(aspetta([&] { return model().items().size() == 2; }));
  EXPECT_EQ(nomi(), (Nomi{"a.nef", "b.nef"}));
  EXPECT_TRUE(ui::FileDaAprire::inAttesa().empty());
  EXPECT_EQ(fileAdAggiornamenti, std::vector<std::size_t>{2}) << "files first, then the checks";

  // Later ones arrive with their notice; one already queued is skipped.
  ui::FileDaAprire::aggiungi({file("a.nef"), file("cartella")});
  // a.nef is already there and adds nothing, the folder brings c.nef and d.cr2: 2 + 0 + 2 = 4.
  ASSERT_TRUE(aspetta([&] { return model().items().size() == 4; }));
  EXPECT_EQ(nomi(), (Nomi{"a.nef", "b.nef", "c.nef", "d.cr2"}));
  lascia(50);
  EXPECT_EQ(model().items().size(), 4u);
  EXPECT_EQ(fileAdAggiornamenti.size(), 1u);
}

TEST_F(Finestre, ASecondLaunchsFilesArriveInTheRunningOneEvenAfterItsWindowClosed) {
  // A runtime folder of its own keeps the test from reaching a copy of the application already
  // running for this user. XDG asks that such a folder be open to its owner alone, hence mode
  // 0700.
  ScratchFolder runtime;
  chmod(runtime.path().c_str(), 0700);
  auto& a = avvia();
  ui::IstanzaUnica prima(runtime.path());
  ASSERT_EQ(prima.avvia({}), ui::IstanzaUnica::Esito::inAscolto);
  a.ascolta(prima);
  a.mostraPrincipale();

  // The second launch waits for the running copy's answer, which comes from
  // this thread's event loop: it runs on a thread of its own here.
  auto secondaLancia = [&](std::vector<std::string> f) {
    // Starts as a value the test does not expect. The thread writes it before setting the atomic
    // flag and it is read after join(), so it needs no lock of its own.
    auto esito = ui::IstanzaUnica::Esito::daSola;
    std::atomic<bool> fatto = false;
    std::thread t([&] {
      esito = ui::IstanzaUnica(runtime.path()).avvia(f);
      fatto = true;
    });
    // Waiting has to keep this thread's event loop turning. A plain join() here would block the
    // loop that must answer the launch, and each side would wait for the other.
    aspetta([&] { return fatto.load(); });
    t.join();
    return esito;
  };
  EXPECT_EQ(secondaLancia({file("a.nef")}), ui::IstanzaUnica::Esito::inoltrato);
  ASSERT_TRUE(aspetta([&] { return model().items().size() == 1; }));

  principale()->close();
  // The window goes while the application, its listener and the queue live on. The next forwarded
  // file has to bring a window back, and a.nef still counts: 1 + 1 = 2.
  ASSERT_TRUE(aspetta([&] { return principale() == nullptr; }));
  EXPECT_EQ(secondaLancia({file("b.nef")}), ui::IstanzaUnica::Esito::inoltrato);
  ASSERT_TRUE(aspetta([&] { return principale() && model().items().size() == 2; }));
  EXPECT_TRUE(principale()->isVisible());
}

TEST_F(Finestre, DroppedFilesAndFoldersGoThroughTheQueuesRulesOneCallEach) {
  avvia().mostraPrincipale();
  bool evidenziato = false;
  QObject::connect(contenuto(), &ui::ContentView::dropTargetedChanged,
                   [&](bool v) { evidenziato = v; });
  // b.nef gives one item, the folder two and the missing file none, hence the 3 awaited below.
  Trascinamento t({file("b.nef"), file("cartella"), file("manca.nef")});
  EXPECT_TRUE(t.entra(contenuto()));
  EXPECT_TRUE(evidenziato);
  EXPECT_TRUE(t.lascia(contenuto()));
  EXPECT_FALSE(evidenziato);
  ASSERT_TRUE(aspetta([&] { return model().items().size() == 3; }));
  // One call per item: the file first, then the folder's RAW files.
  EXPECT_EQ(nomi(), (Nomi{"b.nef", "c.nef", "d.cr2"}));

  QMimeData testo;
  testo.setText("a.nef");
  QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, &testo, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(contenuto(), &e);
  EXPECT_FALSE(e.isAccepted()) << "only file URLs are taken";

  // During a run the drop is refused and nothing is read.
  motore->trattieni();
  // The engine has been told to hold its conversions, so the run stays open until apriTutti() and
  // the drop surely falls inside it.
  model().start();
  ASSERT_TRUE(model().isRunning());
  Trascinamento durante({file("a.nef")});
  EXPECT_TRUE(durante.entra(contenuto())) << "the highlight still follows the drag";
  EXPECT_FALSE(durante.lascia(contenuto()));
  lascia(50);
  EXPECT_EQ(model().items().size(), 3u);
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model().isRunning(); }));
}

// Opening a FIFO to read blocks until somebody writes to it, and nobody does here, while /dev/zero
// can be read without end. Reading either to its end on the window's thread would freeze the test,
// so reaching the assertions is part of the proof.
TEST_F(Finestre, DroppingAFifoOrADeviceNeverHangsTheWindow) {
  const std::string fifo = file("tubo.nef");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  avvia(motoreDiSistema()).mostraPrincipale();
  Trascinamento t({fifo, "/dev/zero", file("cartella")});
  EXPECT_TRUE(t.entra(contenuto()));
  EXPECT_TRUE(t.lascia(contenuto()));
  // Single files are queued as they are (their conversion would fail); the
  // folder's fake RAW files are not RAW to the real engine.
  ASSERT_TRUE(aspetta([&] { return model().items().size() == 2; }));
  EXPECT_EQ(nomi(), (Nomi{"tubo.nef", "zero"}));
}

TEST_F(Finestre, ReturnStartsTheRunOnlyWhenThereIsSomethingToConvert) {
  avvia().mostraPrincipale();
  principale()->activateWindow();
  // Keyboard shortcuts act in the active window only, so the key presses below prove nothing until
  // the window system has activated this one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(principale()));
  QTest::keyClick(principale(), Qt::Key_Return);
  EXPECT_FALSE(model().isRunning());
  EXPECT_FALSE(barra()->converti()->daConvertire());

  motore->trattieni();
  model().add({file("a.nef"), file("b.nef")});
  EXPECT_TRUE(barra()->converti()->daConvertire());
  EXPECT_TRUE(barra()->converti()->isEnabled());
  QTest::keyClick(principale(), Qt::Key_Return);
  EXPECT_TRUE(model().isRunning());
  EXPECT_FALSE(barra()->converti()->daConvertire());
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model().isRunning(); }));
}

// The fixture answers each question with risposta and records it in domande, so click() comes back
// with the answer already applied and no dialog to drive.
TEST_F(Finestre, TheStopButtonOnlyAsksAndStopsWhenConfirmed) {
  avvia().mostraPrincipale();
  model().add({file("a.nef"), file("b.nef")});
  motore->trattieni();
  model().start();
  ASSERT_TRUE(barra()->stop()->isVisible());

  risposta = false;
  barra()->stop()->click();
  ASSERT_EQ(domande.size(), 1u);
  EXPECT_EQ(domande[0].titolo, "Interrompere la conversione?");
  EXPECT_EQ(domande[0].messaggio,
            "Il file in lavorazione viene completato, gli altri restano da convertire.");
  EXPECT_EQ(domande[0].conferma, "Interrompi");
  EXPECT_EQ(domande[0].annulla, "Continua");
  EXPECT_TRUE(model().isRunning());
  EXPECT_FALSE(model().stopRequested()) << "Continua leaves the run alone";

  risposta = true;
  barra()->stop()->click();
  // Read while the engine still holds its files: a confirmed stop is a request, and the run ends
  // only after apriTutti() lets the work in progress finish.
  EXPECT_TRUE(model().stopRequested());
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model().isRunning(); }));
  EXPECT_FALSE(barra()->stop()->isVisible());
}

TEST_F(Finestre, ToolbarAndStatusRowFollowTheRun) {
  avvia().mostraPrincipale();
  auto* riga = contenuto()->riga();
  EXPECT_EQ(riga->testo(), "0 file in coda, 0 da convertire");
  EXPECT_FALSE(barra()->svuota()->isEnabled());
  EXPECT_FALSE(barra()->pausa()->isVisible());
  EXPECT_EQ(principale()->windowTitle(), "ZAFolvi");

  model().add({file("a.nef"), file("b.nef")});
  EXPECT_EQ(riga->testo(), "2 file in coda, 2 da convertire");
  EXPECT_EQ(principale()->windowTitle(), "ZAFolvi \u2013 2 file");
  EXPECT_TRUE(barra()->svuota()->isEnabled());

  motore->trattieni();
  model().start();
  EXPECT_TRUE(barra()->pausa()->isVisible());
  EXPECT_FALSE(barra()->converti()->isEnabled());
  EXPECT_FALSE(barra()->aggiungi()->isEnabled());
  EXPECT_FALSE(barra()->svuota()->isEnabled());
  EXPECT_TRUE(riga->barraVisibile());
  EXPECT_EQ(riga->testo(),
            q("Conversione 0/2 \u2014 " + std::to_string(model().parallelo()) + " file insieme"));
  EXPECT_EQ(barra()->pausa()->toolTip(), "Pausa");
  barra()->pausa()->click();
  EXPECT_TRUE(model().isPaused());
  EXPECT_EQ(barra()->pausa()->toolTip(), "Riprendi");
  EXPECT_EQ(riga->testo(), "In pausa \u2014 0/2");
  barra()->pausa()->click();
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model().isRunning(); }));
  EXPECT_FALSE(riga->barraVisibile());
  EXPECT_EQ(riga->testo(), model().messaggio());
  barra()->svuota()->click();
  EXPECT_TRUE(model().items().empty());
}

TEST_F(Finestre, ToolbarControlsAre12ApartBetweenSurfacesWithTheirShadowsWhole) {
  avvia().mostraPrincipale();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principale()));
  // Gives the visible surface of a control in the toolbar's coordinates. A BottoneRilievo reports
  // its own shape; any other control is taken as its rectangle less the shadow margin, rounded up
  // to whole pixels on each side.
  auto superficie = [&](QWidget* w) {
    QRectF r = QRectF(w->rect());
    if (auto* b = qobject_cast<ui::BottoneRilievo*>(w))
      r = b->forma();
    else
      r = r.marginsRemoved(QMarginsF(1, 1, 1, 1) * std::ceil(ui::margineOmbra()));
    return QRect(w->mapTo(barra(), r.topLeft().toPoint()), r.size().toSize());
  };
  // Idle comes first because the running pass adds pause and stop to the row: four controls, then
  // six. The engine is released only after the loop, so the second pass measures a run in
  // progress.
  for (const bool inCorso : {false, true}) {
    SCOPED_TRACE(inCorso ? "running" : "idle");
    if (inCorso) {
      model().add({file("a.nef")});
      motore->trattieni();
      model().start();
      // The two new buttons have no final place until the layout has run.
      QCoreApplication::processEvents();
    }
    std::vector<QWidget*> controlli{barra()->converti()};
    if (inCorso) controlli.insert(controlli.end(), {barra()->pausa(), barra()->stop()});
    controlli.insert(controlli.end(),
                     {barra()->aggiungi(), barra()->svuota(), barra()->impostazioni()});
    for (std::size_t i = 0; i < controlli.size(); ++i) {
      const QRect s = superficie(controlli[i]);
      EXPECT_EQ(s.height(), 32) << i;
      if (i > 0) {
        // QRect::right() is the last pixel inside, left + width - 1, so the + 1 gives the first
        // one past it. A surface that starts at 16 and is 32 wide has right() 47, and the next
        // must start at 60: 60 - 48 = 12.
        EXPECT_EQ(s.left() - (superficie(controlli[i - 1]).right() + 1), 12) << i;
      }
      // The control's whole rectangle, shadow room included, is inside the
      // group, so nothing of its shadow is cut.
      EXPECT_TRUE(controlli[i]->parentWidget()->rect().contains(controlli[i]->geometry())) << i;
    }
    EXPECT_EQ(barra()->width() - (superficie(controlli.back()).right() + 1), 16);
  }
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model().isRunning(); }));
}

TEST_F(Finestre, TheAddDialogsChoicesGoToTheQueueInOneCall) {
  avvia().mostraPrincipale();
  // nullopt is the dialog's cancel. The counter shows that the dialog was really presented, since
  // an empty queue alone would also fit a button that does nothing.
  scelta = std::nullopt;
  barra()->aggiungi()->click();
  EXPECT_EQ(sceltePresentate, 1);
  EXPECT_TRUE(model().items().empty()) << "cancelled";
  // One call sorts everything it adds by path.
  scelta = std::vector<std::string>{file("cartella"), file("b.nef"), file("a.nef")};
  barra()->aggiungi()->click();
  EXPECT_EQ(nomi(), (Nomi{"a.nef", "b.nef", "c.nef", "d.cr2"}));
}

TEST_F(Finestre, ClosingTheMainWindowWhileSettingsAreOpenKeepsTheApplication) {
  auto& a = avvia();
  a.mostraPrincipale();
  a.apriImpostazioni();
  auto visibili = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible();
    return n;
  };
  EXPECT_EQ(visibili(), 2);
  principale()->close();
  ASSERT_TRUE(aspetta([&] { return a.principale() == nullptr; }));
  ASSERT_NE(a.impostazioni(), nullptr) << "the settings window is a window of its own";
  EXPECT_TRUE(a.impostazioni()->isVisible());
  EXPECT_EQ(visibili(), 1);
  a.impostazioni()->close();
  EXPECT_EQ(visibili(), 0) << "the last window closed: the application quits";
}

TEST_F(Finestre, TheLanguageSwitchRebuildsBothWindowsWithTheQueueIntact) {
  auto& a = avvia();
  a.mostraPrincipale();
  a.apriImpostazioni();
  model().add({file("a.nef"), file("b.nef")});
  const QUuid primo = model().items()[0].id;
  model().setSelezione({primo});
  const QRect cornice = principale()->geometry();
  QPointer<ui::ContentView> vecchio = contenuto();
  bool ricostruite = false;
  QObject::connect(&a, &ui::Applicazione::ricostruite, [&] { ricostruite = true; });

  // Chosen in the settings window, from inside the menu's own handler.
  ASSERT_TRUE(scegliNelMenu(a.impostazioni()->contenuto()->lingua(), "English"));
  // Waits for the rebuild's signal and for the deletion of the old view. The field just used
  // belongs to a content being replaced, so that content has to outlive the handler still running
  // in it.
  ASSERT_TRUE(aspetta([&] { return ricostruite && vecchio.isNull(); }));
  EXPECT_EQ(storeDiProva().text("lingua"), "en");
  EXPECT_TRUE(Lingua::inglese());
  EXPECT_EQ(barra()->converti()->text(), "Convert");
  EXPECT_EQ(barra()->aggiungi()->toolTip(), "Add RAW files or folders");
  EXPECT_EQ(contenuto()->riga()->testo(), "2 files in the queue, 2 to convert");
  EXPECT_EQ(principale()->windowTitle(), "ZAFolvi \u2013 2 files");
  EXPECT_EQ(principale()->menuBar()->actions().at(1)->text(), "&Help");
  EXPECT_EQ(a.impostazioni()->windowTitle(), "Settings");
  EXPECT_EQ(a.impostazioni()->contenuto()->lingua()->testo(), "English");
  EXPECT_EQ(principale()->geometry(), cornice);
  ASSERT_EQ(model().items().size(), 2u);
  EXPECT_EQ(model().items()[0].id, primo);
  EXPECT_EQ(model().selezione(), QSet<QUuid>{primo});

  // Cleared because the first rebuild left it true. This time the store is written directly, with
  // no menu involved, which shows that the windows follow the stored value.
  ricostruite = false;
  storeDiProva().set("lingua", std::string("it"));
  ASSERT_TRUE(aspetta([&] { return ricostruite; }));
  EXPECT_EQ(barra()->converti()->text(), "Converti");
}

TEST_F(Finestre, AReplacedContentNeverOutlivesItsWindowAndTheQueue) {
  auto& a = avvia();
  a.mostraPrincipale();
  a.apriImpostazioni();
  QPointer<ui::ContentView> principaleVecchio = contenuto();
  QPointer<ui::VistaImpostazioni> impostazioniVecchie = a.impostazioni()->contenuto();
  // Rebuilt, and the application ends before the loop has deleted the old
  // contents: they go with their windows, not after the queue model.
  a.ricostruisci();
  ASSERT_FALSE(principaleVecchio.isNull()) << "deleted later, not inside the rebuild";
  EXPECT_FALSE(principaleVecchio->isVisible());
  // No event loop turns between the rebuild and this reset; a wait here would carry out the
  // deferred deletions and leave nothing to test.
  app.reset();
  EXPECT_TRUE(principaleVecchio.isNull());
  EXPECT_TRUE(impostazioniVecchie.isNull());
}

TEST_F(Finestre, TheMenuBarHoldsTheCommandsAndNoNew) {
  auto& a = avvia();
  a.mostraPrincipale();
  const auto menu = principale()->menuBar()->actions();
  ASSERT_EQ(menu.size(), 2);
  EXPECT_EQ(menu[0]->text(), "&File");
  EXPECT_EQ(menu[1]->text(), "&Aiuto");
  struct Voce {
    QString testo;
    QKeySequence tasti;
  };
  std::vector<Voce> voci;
  for (QAction* v : menu[0]->menu()->actions())
    if (!v->isSeparator()) voci.push_back({v->text(), v->shortcut()});
  ASSERT_EQ(voci.size(), 4u);
  EXPECT_EQ(voci[0].testo, "Aggiungi file o cartelle RAW…");
  EXPECT_EQ(voci[0].tasti, QKeySequence(QKeySequence::Open));
  EXPECT_EQ(voci[1].testo, "Impostazioni…");
  EXPECT_EQ(voci[1].tasti, QKeySequence(Qt::CTRL | Qt::Key_Comma));
  EXPECT_EQ(voci[2].testo, "Chiudi");
  EXPECT_EQ(voci[2].tasti, QKeySequence(Qt::CTRL | Qt::Key_W));
  EXPECT_EQ(voci[3].testo, "Esci da ZAFolvi");
  EXPECT_EQ(voci[3].tasti, QKeySequence(Qt::CTRL | Qt::Key_Q));
  for (const auto& v : voci) {
    EXPECT_FALSE(v.testo.contains("Nuov")) << v.testo.toStdString();
    EXPECT_NE(v.tasti, QKeySequence(QKeySequence::New));
  }
  const auto aiuto = menu[1]->menu()->actions();
  ASSERT_EQ(aiuto.size(), 2);
  EXPECT_EQ(aiuto[0]->text(), "Sito zandoroapps.example");
  EXPECT_EQ(aiuto[1]->text(), "Assistenza (support@zandoroapps.example)");

  // These positions count separators too, unlike voci; 0 and 1 agree in both lists as long as no
  // separator comes before the second command.
  menu[0]->menu()->actions()[1]->trigger();
  ASSERT_NE(a.impostazioni(), nullptr);
  EXPECT_TRUE(a.impostazioni()->isVisible());
  scelta = std::vector<std::string>{file("a.nef")};
  menu[0]->menu()->actions()[0]->trigger();
  EXPECT_EQ(model().items().size(), 1u);
}

TEST_F(Finestre, PointerMovesOverTheWindowAreRecordedInItsContent) {
  avvia().mostraPrincipale();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principale()));
  const QPoint nellaFinestra(300, 400);
  // Sent to the native window handle, so the move is routed through the window as a real pointer's
  // would be, instead of landing directly on a chosen widget.
  QTest::mouseMove(principale()->windowHandle(), nellaFinestra);
  QCoreApplication::processEvents();
  const QPointF atteso = contenuto()->mapFrom(principale(), QPointF(nellaFinestra));
  EXPECT_EQ(ui::GestoreMenu::shared().mouse, atteso);
}

TEST_F(Finestre, SidePanelIsThirtyPercentOfTheWidthWithinItsBounds) {
  avvia().mostraPrincipale();
  EXPECT_GE(contenuto()->width(), 1040);
  // 30% of 1280 is 384, within the bounds. At 1040 it would be 312, which the lower bound lifts to
  // 340.
  EXPECT_EQ(contenuto()->pannello()->width(), 384) << "1280 wide at first";
  principale()->resize(1040, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(contenuto()->pannello()->width(), 340);
  EXPECT_EQ(contenuto()->minimumSize(), QSize(1040, 560));
}

TEST_F(Finestre, SettingsWindowStartsFromTheDefaultsAndStoresEveryChoiceAtOnce) {
  auto& a = avvia();
  a.apriImpostazioni();
  auto* w = a.impostazioni();
  EXPECT_EQ(w->size(), QSize(560, 560));
  auto* v = w->contenuto();
  EXPECT_EQ(v->scheda(), "generale");
  EXPECT_TRUE(v->aspetto()->scelto(1)) << "Scuro, after Chiaro";
  EXPECT_TRUE(v->parallelo()->testo().startsWith("Automatico (fino a "));
  EXPECT_EQ(v->lingua()->testo(), "Automatica (lingua del sistema)");

  v->aspetto()->clicca(0);
  EXPECT_EQ(storeDiProva().text("aspetto"), "zandoro");
  ASSERT_TRUE(aspetta([] { return ui::Tema::aspetto() == ui::Aspetto::zandoro; }));
  ASSERT_TRUE(scegliNelMenu(v->parallelo(), "2"));
  EXPECT_EQ(storeDiProva().integer("conversioniParallele"), 2);

  v->schede()->clicca(1);
  EXPECT_EQ(v->scheda(), "informazioni");
  EXPECT_EQ(storeDiProva().text("impostazioni.scheda"), "informazioni");
  w->close();
  // Until the old window is gone, apriImpostazioni() could show that one again and prove nothing
  // about the stored tab. From here on w and v must not be used, so the window is fetched anew.
  ASSERT_TRUE(aspetta([&] { return a.impostazioni() == nullptr; }));
  a.apriImpostazioni();
  EXPECT_EQ(a.impostazioni()->contenuto()->scheda(), "informazioni") << "reopens on the last tab";

  // Values the window does not offer, written behind its back; the rebuild reads them again. An
  // unknown tab falls back to the first, while an unknown count selects no row rather than a wrong
  // one.
  storeDiProva().set("impostazioni.scheda", std::string("nessuna"));
  storeDiProva().set("conversioniParallele", 999);
  a.impostazioni()->ricostruisci();
  auto* nuova = a.impostazioni()->contenuto();
  EXPECT_EQ(nuova->scheda(), "generale");
  EXPECT_EQ(nuova->parallelo()->testo(), "") << "a count not offered shows an empty field";
  // The theme is shared by the whole process, so it is put back to dark before another test builds
  // its windows.
  storeDiProva().set("aspetto", std::string("scuro"));
  ASSERT_TRUE(aspetta([] { return ui::Tema::aspetto() == ui::Aspetto::scuro; }));
}

}  // namespace
}  // namespace zafolvi::test
