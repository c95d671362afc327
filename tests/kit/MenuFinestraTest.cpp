// In-window menus under real events: each window's layer shows only its own
// menu, clicks outside close it, Escape closes only the menu of its window,
// the pop-up field opens under itself; the window bridges.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/kit/Animazione.h"
#include "ui/kit/BarraTitoloRilievo.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/CorniceInFinestra.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/StratoMenu.h"
#include "ui/kit/TastoDestro.h"
#include "ui/kit/ZonaTrascinamento.h"

using namespace zafolvi::ui;

namespace {

// A window with a root, its layer and a button underneath.
struct FinestraConStrato {
  // The root owns the button through its layout; the two pointers are plain references to use
  // while this struct lives.
  QWidget radice;
  BottoneRilievo* bottone;
  StratoMenu* strato;
  explicit FinestraConStrato(const QString& chiave) {
    auto* l = new QVBoxLayout(&radice);
    bottone = BottoneRilievo::rilievo("Sotto");
    l->addWidget(bottone);
    l->addStretch();
    // The key ties the layer to one window name: the layer shows a menu just when the shared
    // manager opens it for that name.
    strato = new StratoMenu(&radice, chiave);
    radice.resize(500, 400);
    radice.show();
  }
};

// These tests use the shared manager because the layers and the pop-up field work with that one.
// It outlives each test, so TearDown closes it; otherwise an open menu would be carried into the
// next test.
class MenuFinestra : public ::testing::Test {
 protected:
  GestoreMenu& g = GestoreMenu::shared();
  void TearDown() override { g.chiudi(); }
};

TEST_F(MenuFinestra, EachWindowShowsOnlyItsOwnMenuAndPassesClicksOtherwise) {
  FinestraConStrato principale(finestraPrincipale), impostazioni(finestraImpostazioni);
  EXPECT_FALSE(principale.strato->isVisible());
  int azioni = 0;
  g.apri({VoceMenu::voce("Uno", [&] { ++azioni; })}, QRectF(20, 20, 100, 30), finestraImpostazioni);
  EXPECT_TRUE(impostazioni.strato->isVisible());
  EXPECT_TRUE(impostazioni.strato->mostra());
  EXPECT_FALSE(principale.strato->isVisible());
  // The main window's button still takes its click.
  QSignalSpy clic(principale.bottone, &QAbstractButton::clicked);
  // The click goes to the middle of forma(), the button's shape, rather than to a fixed point.
  QTest::mouseClick(principale.bottone, Qt::LeftButton, {},
                    principale.bottone->forma().center().toPoint());
  EXPECT_EQ(clic.count(), 1);
  EXPECT_TRUE(g.aperto());
  // Moving the menu to the other window hides it here.
  g.apri({VoceMenu::voce("Due", {})}, QPointF(30, 30));
  EXPECT_FALSE(impostazioni.strato->isVisible());
  EXPECT_TRUE(principale.strato->isVisible());
  EXPECT_EQ(azioni, 0);
}

TEST_F(MenuFinestra, TheLeavingPanelKeepsItsRowsTakesNoClicksAndGoesAfterItsFade) {
  double adesso = 1000;
  // The clock is replaced by a local variable, so time passes only where the test adds to it and
  // the fade can be stopped at a chosen moment.
  Animazione::impostaOrologio([&] { return adesso; });
  // The other tests run with animations off, where a closed panel goes at once. Here they are
  // needed to see the panel leave.
  Animazione::spegni(false);
  FinestraConStrato f(finestraPrincipale);
  g.apri({VoceMenu::voce("Uno", {})}, QPointF(30, 30));
  g.chiudi();
  // The manager now holds the rows of the other window. The leaving panel therefore has to show
  // rows it kept itself, not read them from the manager.
  g.apri({VoceMenu::voce("Altrove", {}), VoceMenu::voce("Due", {})}, QPointF(30, 30),
         finestraImpostazioni);
  adesso += 60;  // half way through the fade
  // Moving the fake clock wakes nothing by itself. The repaint makes the layer draw at the new
  // time, and the event loop then delivers what that left pending.
  f.strato->repaint();
  QApplication::processEvents();
  EXPECT_TRUE(f.strato->isVisible());
  EXPECT_TRUE(f.strato->testAttribute(Qt::WA_TransparentForMouseEvents));
  ASSERT_EQ(f.strato->voci().size(), 1u);  // its own rows, not the other window's
  EXPECT_EQ(f.strato->voci()[0].testo, "Uno");
  // Now 60 + 100 = 160 have passed since closing. With half the fade at 60, it ends at 120, so the
  // panel must be gone.
  adesso += 100;
  f.strato->repaint();
  QApplication::processEvents();
  EXPECT_FALSE(f.strato->isVisible());
  // Both settings are static and must be put back. The clock lambda refers to a local variable,
  // which no longer exists once this test returns.
  Animazione::spegni(true);
  Animazione::impostaOrologio({});
}

TEST_F(MenuFinestra, AClickOutsideThePanelClosesAndGoesNoFurther) {
  FinestraConStrato f(finestraPrincipale);
  QSignalSpy clic(f.bottone, &QAbstractButton::clicked);
  g.apri({VoceMenu::voce("Uno", {})}, QPointF(300, 200));
  // The point is in the root's coordinates and is used below as a point of the layer, which works
  // because the layer starts at the root's origin.
  const QPoint sulBottone = f.bottone->mapTo(&f.radice, f.bottone->forma().center().toPoint());
  // If the panel covered the button, the click would hit a row and the test would prove nothing
  // about the outside.
  ASSERT_FALSE(f.strato->rettangoloPannello().contains(sulBottone));
  // The event is delivered to the layer. A count of zero on the button shows that the layer does
  // not pass it on after closing.
  QTest::mouseClick(f.strato, Qt::LeftButton, {}, sulBottone);
  EXPECT_FALSE(g.aperto());
  EXPECT_EQ(clic.count(), 0);
  EXPECT_FALSE(f.strato->isVisible());  // animations are off: gone at once
}

TEST_F(MenuFinestra, RowsCloseThenActInactiveRowsTitlesAndSeparatorsDoNothing) {
  FinestraConStrato f(finestraPrincipale);
  std::vector<std::string> fatto;
  // The active row comes last so that the sweep below can cover the others and stop before it. The
  // inactive row would add "x" if it ran.
  g.apri({VoceMenu::titolo("Sezione"),
          VoceMenu::voce("Spenta", [&] { fatto.push_back("x"); }, {.attiva = false}),
          VoceMenu::separatore(),
          VoceMenu::voce("Accesa", [&] { fatto.push_back(g.aperto() ? "aperto" : "chiuso"); })},
         QPointF(40, 40));
  QWidget* s = f.strato;
  // Walk down the panel: click the middle of every row but the last.
  const QRectF p = f.strato->rettangoloPannello();
  // Steps of 2 pixels reach the rows without knowing their heights. The last 40 pixels are left
  // out for the active row, which is then clicked 20 from the bottom.
  for (qreal y = p.top() + 1; y < p.bottom() - 40; y += 2) {
    QTest::mouseClick(s, Qt::LeftButton, {}, QPointF(p.center().x(), y).toPoint());
    ASSERT_TRUE(g.aperto()) << "closed by a click at " << y;
  }
  EXPECT_TRUE(fatto.empty());
  QTest::mouseClick(s, Qt::LeftButton, {}, QPointF(p.center().x(), p.bottom() - 20).toPoint());
  // "chiuso" was recorded inside the action, so the menu had closed before the action ran.
  EXPECT_EQ(fatto, (std::vector<std::string>{"chiuso"}));
  EXPECT_FALSE(g.aperto());
}

TEST_F(MenuFinestra, EscapeClosesOnlyTheMenuOfItsWindow) {
  FinestraConStrato principale(finestraPrincipale), impostazioni(finestraImpostazioni);
  g.apri({VoceMenu::voce("Uno", {})}, QPointF(30, 30), finestraImpostazioni);
  // The key goes to a button and not to the layer, so the layer has to notice keys meant for other
  // widgets of its window. The menu belongs to the other window, so this one must leave it open.
  QTest::keyClick(principale.bottone, Qt::Key_Escape);
  EXPECT_TRUE(g.aperto());
  QTest::keyClick(impostazioni.bottone, Qt::Key_Escape);
  EXPECT_FALSE(g.aperto());
  // With no menu open, Escape reaches the window as before.
  int escape = 0;
  struct Filtro : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override {
      // A key click also produces a release, so the type is checked to count one per click.
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        ++*n;
      // Returning false lets the event go on; the filter just watches.
      return false;
    }
  } filtro;
  filtro.n = &escape;
  impostazioni.bottone->installEventFilter(&filtro);
  QTest::keyClick(impostazioni.bottone, Qt::Key_Escape);
  // A layer that still swallowed Escape with no menu open would leave this at 0.
  EXPECT_EQ(escape, 1);
}

TEST_F(MenuFinestra, ArrowKeysMoveOverActiveRowsAndReturnChooses) {
  FinestraConStrato f(finestraPrincipale);
  int scelta = 0;
  g.apri({VoceMenu::voce("Uno", [&] { scelta = 1; }),
          VoceMenu::voce("Spenta", [&] { scelta = 2; }, {.attiva = false}), VoceMenu::separatore(),
          VoceMenu::voce("Tre", [&] { scelta = 3; })},
         QPointF(30, 30));
  // With no row highlighted yet, Down goes to the first one.
  QTest::keyClick(f.bottone, Qt::Key_Down);
  EXPECT_EQ(f.strato->rigaSopra(), 0);
  QTest::keyClick(f.bottone, Qt::Key_Down);
  // Row 1 is inactive and row 2 is a separator, so the highlight jumps from 0 to 3.
  EXPECT_EQ(f.strato->rigaSopra(), 3);
  QTest::keyClick(f.bottone, Qt::Key_Down);
  // There is nothing below the last active row: the highlight stays and does not wrap to the top.
  EXPECT_EQ(f.strato->rigaSopra(), 3);
  QTest::keyClick(f.bottone, Qt::Key_Return);
  EXPECT_EQ(scelta, 3);
  EXPECT_FALSE(g.aperto());
}

TEST_F(MenuFinestra, ALongListScrollsInsideTheRoomAboveItsAnchor) {
  FinestraConStrato f(finestraPrincipale);
  f.radice.resize(300, 300);
  // Lets the new size reach the layer before the room for the panel is computed from it.
  QApplication::processEvents();
  std::vector<VoceMenu> voci;
  for (int i = 0; i < 40; ++i) voci.push_back(VoceMenu::voce(QString("Voce %1").arg(i), {}));
  // The anchor ends at 250 + 30 = 280 in a root 300 high, so just 20 pixels are left below and the
  // panel opens above.
  g.apri(voci, QRectF(20, 250, 120, 30));
  // Of the 250 pixels above the anchor, 6 are the gap and 8 stay free at the top: 250 - 6 - 8 =
  // 236.
  EXPECT_DOUBLE_EQ(f.strato->altezzaMassima(), 236);
  EXPECT_TRUE(f.strato->scorre());
  const QRectF p = f.strato->rettangoloPannello();
  EXPECT_EQ(p.height(), 236);
  // The panel's bottom edge is 6 above the anchor, which puts its top at 8.
  EXPECT_EQ(p.top(), 250 - 6 - 236);
  EXPECT_GE(p.width(), 120);
  // The wheel brings the last row into reach.
  for (int i = 0; i < 60; ++i) {
    // A negative vertical delta scrolls down. Sixty notches are meant to be more than the list
    // needs, so it must stop at its end.
    QWheelEvent e(p.center(), f.strato->mapToGlobal(p.center()), {}, QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.strato, &e);
  }
  int scelta = -1;
  g.apri(voci, QRectF(20, 250, 120, 30));  // fresh rows start at the top again
  g.chiudi();
  // The action is added to the local list, which reaches the menu with the next apri.
  voci.back().azione = [&] { scelta = 39; };
  g.apri(voci, QRectF(20, 250, 120, 30));
  // p can still be used: the same anchor and the same number of rows give the same panel.
  // Reopening started at the top, so the list is scrolled down once more.
  for (int i = 0; i < 60; ++i) {
    QWheelEvent e(p.center(), f.strato->mapToGlobal(p.center()), {}, QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.strato, &e);
  }
  // This point lies on the last row only when the list is scrolled to its end, so the value 39
  // proves both the scrolling and the hit test.
  QTest::mouseClick(f.strato, Qt::LeftButton, {},
                    QPointF(p.center().x(), p.bottom() - 22).toPoint());
  EXPECT_EQ(scelta, 39);
}

TEST_F(MenuFinestra, ThePopUpFieldOpensUnderItselfInItsWindowsLayer) {
  FinestraConStrato principale(finestraPrincipale), impostazioni(finestraImpostazioni);
  int valore = 2, scritture = 0;
  // The binding is written as a getter and a setter so that writes can be counted. The final {3}
  // puts a separator before the value 3, which turns three options into four rows.
  auto* campo = new MenuRilievo<int>({{1, "Uno"}, {2, "Due", false}, {3, "Tre"}},
                                     {[&] { return valore; },
                                      [&](int v) {
                                        valore = v;
                                        ++scritture;
                                      }},
                                     {3});
  static_cast<QVBoxLayout*>(impostazioni.radice.layout())->insertWidget(1, campo);  // near the top
  // The field needs its place in the layout before it is clicked, as the menu is anchored to its
  // frame.
  QApplication::processEvents();
  EXPECT_EQ(campo->testo(), "Due");
  QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(20, campo->height() / 2));
  ASSERT_TRUE(g.apertoPer(finestraImpostazioni));
  EXPECT_FALSE(principale.strato->isVisible());
  const QRectF cornice = CorniceInFinestra::di(campo);
  // The anchor is the field's frame in window coordinates, and its width becomes the menu's
  // minimum width.
  EXPECT_EQ(g.ancora(), cornice);
  EXPECT_EQ(g.larghezzaMinima(), cornice.width());
  ASSERT_EQ(g.voci().size(), 4u);  // Uno, Due, separator, Tre
  // The tick follows the current value, 2, even though that option is inactive and could not be
  // chosen now.
  EXPECT_TRUE(g.voci()[1].spunta);
  EXPECT_FALSE(g.voci()[1].attiva);
  EXPECT_EQ(g.voci()[2].tipo, VoceMenu::Tipo::separatore);
  const QRectF p = impostazioni.strato->rettangoloPannello();
  EXPECT_EQ(p.topLeft(), QPointF(cornice.left(), cornice.bottom() + 6));
  // The last row ("Tre"), at the bottom of the panel.
  QTest::mouseClick(impostazioni.strato, Qt::LeftButton, {},
                    QPointF(p.center().x(), p.bottom() - 20).toPoint());
  EXPECT_EQ(valore, 3);
  // One choice makes one write; opening the menu made none.
  EXPECT_EQ(scritture, 1);
  EXPECT_FALSE(g.aperto());
  EXPECT_EQ(campo->testo(), "Tre");

  // Disabled through its container: opens nothing.
  impostazioni.radice.setEnabled(false);
  QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(20, campo->height() / 2));
  EXPECT_FALSE(g.aperto());
  impostazioni.radice.setEnabled(true);
  // The keyboard path must lead to the same window's layer as the mouse.
  campo->setFocus();
  QTest::keyClick(campo, Qt::Key_Space);
  EXPECT_TRUE(g.apertoPer(finestraImpostazioni));
}

TEST_F(MenuFinestra, AnEmptyListOpensAPanelAsWideAsTheField) {
  FinestraConStrato f(finestraPrincipale);
  int valore = 0;
  auto* campo = new MenuRilievo<int>({}, Legame<int>::su(valore), {}, QString("Nessuno"));
  f.radice.layout()->addWidget(campo);
  QApplication::processEvents();
  EXPECT_EQ(campo->testo(), "Nessuno");
  QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(20, campo->height() / 2));
  ASSERT_TRUE(g.aperto());
  // Without rows the height comes down to 16, while the width still comes from the field.
  EXPECT_EQ(f.strato->rettangoloPannello().size(), QSizeF(campo->width(), 16));
}

// A widget that records what reaches it.
struct Bersaglio : QWidget {
  // The handlers only count and do not call the base class, so the events stay accepted and end
  // here.
  int pressioni = 0, menuContestuali = 0;
  void mousePressEvent(QMouseEvent*) override { ++pressioni; }
  void contextMenuEvent(QContextMenuEvent*) override { ++menuContestuali; }
};

TEST(TastoDestro, ARightClickRunsTheActionAndNoPlatformMenuEverShows) {
  QWidget finestra;
  auto* l = new QVBoxLayout(&finestra);
  auto* riga = new Bersaglio;
  riga->setMinimumSize(200, 40);
  l->addWidget(riga);
  finestra.show();
  int vecchia = 0, nuova = 0;
  auto* t = new TastoDestro(riga, [&] { ++vecchia; });
  QTest::mouseClick(riga, Qt::RightButton, {}, QPoint(50, 20));
  EXPECT_EQ(vecchia, 1);
  // The right press is taken before it reaches the row, so the row's own handler is not run as
  // well.
  EXPECT_EQ(riga->pressioni, 0);
  EXPECT_EQ(riga->menuContestuali, 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // A context-menu request (the keyboard's menu key) shows nothing either.
  QContextMenuEvent tastiera(QContextMenuEvent::Keyboard, QPoint(5, 5),
                             riga->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(riga, &tastiera);
  EXPECT_EQ(riga->menuContestuali, 0);
  // Left clicks, with Ctrl too, reach the row.
  QTest::mouseClick(riga, Qt::LeftButton, {}, QPoint(50, 20));
  // On macOS a click with Ctrl is the usual substitute for a right click. Here it must remain a
  // left click and not run the action.
  QTest::mouseClick(riga, Qt::LeftButton, Qt::ControlModifier, QPoint(50, 20));
  EXPECT_EQ(riga->pressioni, 2);
  EXPECT_EQ(vecchia, 1);
  // A new action replaces the old one.
  t->impostaAzione([&] { ++nuova; });
  QTest::mouseClick(riga, Qt::RightButton, {}, QPoint(50, 20));
  // The old count stays at 1: the new action takes the place of the first and is not added to it.
  EXPECT_EQ(vecchia, 1);
  EXPECT_EQ(nuova, 1);
}

TEST(ZonaTrascinamento, ADragMovesTheWindowADoubleClickMaximisesATripleClickDrags) {
  QWidget finestra;
  int spostamenti = 0, massimizzazioni = 0;
  QWindow* vista = nullptr;
  // The two functions stand in for moving and maximising, so the test counts requests and needs no
  // window manager to carry them out.
  auto* zona = new ZonaTrascinamento(&finestra, {[&](QWindow* w) {
                                                   ++spostamenti;
                                                   vista = w;
                                                   return true;
                                                 },
                                                 [&](QWidget*) { ++massimizzazioni; }});
  zona->setGeometry(0, 0, 200, 40);
  finestra.resize(300, 200);
  finestra.show();
  // Sends a move with the left button held, which is what makes it part of a drag; p is in the
  // zone's coordinates.
  auto muovi = [&](QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, zona->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(zona, &e);
  };
  // A press that stays put is no drag (it may become a double click).
  QTest::mousePress(zona, Qt::LeftButton, {}, QPoint(10, 10));
  // One pixel from the press is still a click. The move to x 40 is 30 pixels away and counts as a
  // drag.
  muovi(QPoint(11, 10));
  EXPECT_EQ(spostamenti, 0);
  muovi(QPoint(40, 10));
  EXPECT_EQ(spostamenti, 1);
  // The window handle exists because the window has been shown; the zone passes on the handle of
  // its top-level window, not its own widget.
  EXPECT_EQ(vista, finestra.windowHandle());
  muovi(QPoint(80, 10));  // one move request per press
  EXPECT_EQ(spostamenti, 1);
  QTest::mouseRelease(zona, Qt::LeftButton, {}, QPoint(80, 10));

  QTest::mouseDClick(zona, Qt::LeftButton, {}, QPoint(10, 10));
  // The double click also contains ordinary presses, but without movement they start no drag, so
  // spostamenti stays at 1.
  EXPECT_EQ(massimizzazioni, 1);
  EXPECT_EQ(spostamenti, 1);
  // The third press of a triple click starts a drag again.
  QTest::mousePress(zona, Qt::LeftButton, {}, QPoint(10, 10));
  muovi(QPoint(60, 10));
  EXPECT_EQ(spostamenti, 2);
  // The third press is treated as a new press and does not maximise again.
  EXPECT_EQ(massimizzazioni, 1);
  QTest::mouseRelease(zona, Qt::LeftButton, {}, QPoint(60, 10));
  // The right button does nothing.
  QTest::mouseClick(zona, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(spostamenti, 2);
}

TEST(BarraTitoloRilievo, TheWindowBackgroundIsTheReliefBackgroundOfItsScheme) {
  QWidget finestra;
  finestra.setProperty("zafolvi.schema", "chiaro");
  // The scheme is set before the bar is built, because the bar colours the window's palette on
  // construction.
  new BarraTitoloRilievo(&finestra);
  EXPECT_EQ(finestra.palette().color(QPalette::Window), Rilievo::sfondo.in(Schema::chiaro));
  EXPECT_TRUE(finestra.autoFillBackground());
  finestra.setProperty("zafolvi.schema", "scuro");
  // The palette follows the property at once, without a call to the bar or a turn of the event
  // loop.
  EXPECT_EQ(finestra.palette().color(QPalette::Window), Rilievo::sfondo.in(Schema::scuro));
  finestra.setProperty("zafolvi.schema", "chiaro");
  finestra.resize(50, 50);
  // The palette alone does not prove what is painted, so the middle pixel of the 50 by 50 window
  // is compared too, after another change of scheme.
  const QImage img = finestra.grab().toImage();
  EXPECT_EQ(img.pixelColor(25, 25), Rilievo::sfondo.in(Schema::chiaro));
}

}  // namespace
