// The controls under real mouse and key events: a click writes once, a
// disabled container swallows input, the keyboard works where focus is.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "tests/tools/TestData.h"
#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/CampoTestoRilievo.h"
#include "ui/kit/CursoreDenoise.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/RegolazioneFacoltativa.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/kit/Superfici.h"

using namespace zafolvi::ui;
using zafolvi::Regolazione;

namespace {

// Counts the writes that reach a variable.
template <class T>
struct Valore {
  T v;
  // Goes up on each call of the setter, even with an unchanged value. A test that assigns v
  // directly is not counted, which lets it play a change made elsewhere.
  int scritture = 0;
  // Both functions capture this, so a Valore must not be copied or moved in place of the one the
  // control is bound to.
  Legame<T> legame() {
    return {[this] { return v; },
            [this](T x) {
              v = x;
              ++scritture;
            }};
  }
};

// A shown top-level window holding one control.
struct Finestra {
  // Owns the layout and, through it, the controls added later: addWidget makes them children of w,
  // so tests create them with new and do not delete them.
  QWidget w;
  QVBoxLayout* l = new QVBoxLayout(&w);
  template <class C>
  C* metti(C* c, int larghezza = 300) {
    l->addWidget(c);
    w.resize(larghezza + 20, 200);
    // Shown before the control is returned, because the tests read rectangles that depend on the
    // layout.
    w.show();
    return c;
  }
};

// Mouse events of QTest take whole pixels, while the controls describe their shapes in fractions.
QPoint centro(const QRectF& r) { return r.center().toPoint(); }

TEST(Bottone, AClickOnTheCapsuleCountsOnceTheShadowMarginNever) {
  Finestra f;
  auto* b = f.metti(BottoneRilievo::rilievo("Scegli…"));
  QSignalSpy clic(b, &QAbstractButton::clicked);
  QTest::mouseClick(b, Qt::LeftButton, {}, centro(b->forma()));
  EXPECT_EQ(clic.count(), 1);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(2, 2));  // outside the capsule
  EXPECT_EQ(clic.count(), 1);
  // Disabling the window disables its children too, so the button itself is never touched.
  f.w.setEnabled(false);
  QTest::mouseClick(b, Qt::LeftButton, {}, centro(b->forma()));
  EXPECT_EQ(clic.count(), 1);
  f.w.setEnabled(true);
  b->setFocus();
  QTest::keyClick(b, Qt::Key_Space);
  EXPECT_EQ(clic.count(), 2);
}

TEST(Bottone, SizesAndLooksOfEachKindAndState) {
  auto* tondo = BottoneRilievo::rilievoTondo(Simbolo::piu);
  EXPECT_EQ(tondo->forma().size(), QSizeF(32, 32));
  tondo->setText("un testo lungo che non conta");
  EXPECT_EQ(tondo->forma().size(), QSizeF(32, 32));
  // This button was given no parent, so nothing else would delete it.
  delete tondo;
  using T = BottoneRilievo::Tipo;
  using F = AspettoBottone::Fondo;
  // The rows also fix a priority: a disabled button is flat even when pressed, as the third row
  // shows.
  struct Caso {
    T tipo;
    bool abilitato, premuto;
    F fondo;
    ColoreRilievo testo, riempimento;
    bool ombraEsterna;
  } casi[] = {
      {T::principale, true, false, F::rilievo, {0xFFFFFF, 0xFFFFFF}, Rilievo::arancio, true},
      {T::principale, true, true, F::incavato, {0xFFFFFF, 0xFFFFFF}, Rilievo::arancio, true},
      {T::principale, false, true, F::piatto, Rilievo::tenue, Rilievo::nota, false},
      {T::normale, true, false, F::rilievo, Rilievo::testo, Rilievo::sfondo, false},
      {T::normale, true, true, F::incavato, Rilievo::testo, Rilievo::sfondo, false},
      {T::pericolo, true, false, F::rilievo, Rilievo::rosso, Rilievo::sfondo, false},
      {T::pericolo, false, false, F::piatto, Rilievo::tenue, Rilievo::nota, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << int(c.tipo) << c.abilitato << c.premuto);
    const AspettoBottone a = aspettoBottone(c.tipo, c.abilitato, c.premuto);
    EXPECT_EQ(a.fondo, c.fondo);
    EXPECT_EQ(a.testo, c.testo);
    EXPECT_EQ(a.riempimento, c.riempimento);
    EXPECT_EQ(a.ombraEsterna, c.ombraEsterna);
  }
  // The shadow and light colours are not columns of the table, so the pressed orange button is
  // checked apart.
  EXPECT_EQ(aspettoBottone(T::principale, true, true).ombra, Rilievo::ombraArancio);
  EXPECT_EQ(aspettoBottone(T::principale, true, true).luce, Rilievo::luceArancio);
}

TEST(Interruttore, TheWholeRowFlipsOnceAndADisabledContainerSwallowsTheClick) {
  Finestra f;
  Valore<bool> v{false};
  auto* s = f.metti(new InterruttoreRilievo("Controlla gli aggiornamenti", v.legame()));
  QTest::mouseClick(s, Qt::LeftButton, {},
                    QPoint(s->width() - 5, s->height() / 2));  // the label's side
  EXPECT_TRUE(v.v);
  EXPECT_EQ(v.scritture, 1);
  QTest::mouseClick(s, Qt::LeftButton, {}, centro(s->binario()));
  EXPECT_FALSE(v.v);
  EXPECT_EQ(v.scritture, 2);
  f.w.setEnabled(false);
  QTest::mouseClick(s, Qt::LeftButton, {}, centro(s->binario()));
  // The key goes straight to the widget, so this shows that being disabled stops it, not a lack of
  // focus.
  QTest::keyClick(s, Qt::Key_Space);
  EXPECT_EQ(v.scritture, 2);
  f.w.setEnabled(true);
  s->setFocus();
  QTest::keyClick(s, Qt::Key_Space);
  EXPECT_TRUE(v.v);
  EXPECT_EQ(v.scritture, 3);
  // A right click is no tap.
  QTest::mouseClick(s, Qt::RightButton, {}, centro(s->binario()));
  EXPECT_EQ(v.scritture, 3);
}

TEST(Cursore, APressWritesTheValueAtThePointerOnceAndEveryMoveWritesAgain) {
  Finestra f;
  Valore<double> v{0.2};
  auto* c = f.metti(new CursoreRilievo(v.legame(), 0, 1, 0.05));
  // The area is 122 wide and the knob's centre runs from 11 to 111, which makes one pixel worth
  // 0.01.
  c->setFixedWidth(122 + 2 * c->margine());  // W = 122: x = 11 + 100 t
  QApplication::processEvents();
  const int y = int(c->area().center().y());
  const int x0 = int(c->area().left());
  // 64 pixels in is (64 - 11) / 100 = 0.53, and the nearest multiple of 0.05 is 0.55.
  QTest::mousePress(c, Qt::LeftButton, {}, QPoint(x0 + 64, y));
  EXPECT_NEAR(v.v, 0.55, 1e-12);  // raw 0.53
  EXPECT_EQ(v.scritture, 1);
  // Four moves after the press make five writes. The raw values are 0.59, 0.69, 0.69 again and
  // 3.89, the last one held at 1.
  for (int x : {70, 80, 80, 400}) {
    // Built by hand so that the event carries the left button as held, with no button of its own,
    // as a move during a drag does.
    QMouseEvent e(QEvent::MouseMove, QPointF(x0 + x, y), c->mapToGlobal(QPointF(x0 + x, y)),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &e);
  }
  EXPECT_EQ(v.scritture, 5);  // also when the value does not change
  EXPECT_DOUBLE_EQ(v.v, 1);   // past the end
  QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(x0 + 400, y));
  EXPECT_EQ(v.scritture, 5);
  EXPECT_DOUBLE_EQ(c->xManopola(1), x0 + 111);

  f.w.setEnabled(false);
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(x0 + 30, y));
  QTest::keyClick(c, Qt::Key_Left);
  EXPECT_EQ(v.scritture, 5);
  f.w.setEnabled(true);
  c->setFocus();
  // One arrow key is one step, 1 to 0.95; Page Up further down goes from 0 to 0.5, ten steps. With
  // Home that makes three more writes, 8 in all.
  QTest::keyClick(c, Qt::Key_Left);
  EXPECT_NEAR(v.v, 0.95, 1e-12);
  QTest::keyClick(c, Qt::Key_Home);
  EXPECT_DOUBLE_EQ(v.v, 0);
  QTest::keyClick(c, Qt::Key_PageUp);
  EXPECT_NEAR(v.v, 0.5, 1e-12);
  EXPECT_EQ(v.scritture, 8);
}

TEST(Segmenti, ATapWritesItsValueOnceInactiveEntriesAndGapsNever) {
  Finestra f;
  Valore<int> v{2};
  auto* s = f.metti(
      new SegmentiRilievo<int>({{1, "Off"}, {2, "Auto"}, {3, "On", false}, {4, "Su"}}, v.legame()));
  // In the order of the entries, so r[2] is the inactive "On".
  const auto r = s->rettangoli();
  QTest::mouseClick(s, Qt::LeftButton, {}, centro(r[0]));
  EXPECT_EQ(v.v, 1);
  EXPECT_EQ(v.scritture, 1);
  QTest::mouseClick(s, Qt::LeftButton, {}, centro(r[0]));  // the chosen one: written again
  EXPECT_EQ(v.scritture, 2);
  QTest::mouseClick(s, Qt::LeftButton, {}, centro(r[2]));  // inactive
  // Halfway between the right edge of the first segment and the left edge of the second.
  QTest::mouseClick(s, Qt::LeftButton, {},
                    QPointF((r[0].right() + r[1].left()) / 2, r[0].center().y()).toPoint());
  EXPECT_EQ(v.scritture, 2);
  // Pressed on one segment, released on another: no tap.
  QTest::mousePress(s, Qt::LeftButton, {}, centro(r[1]));
  QTest::mouseRelease(s, Qt::LeftButton, {}, centro(r[3]));
  EXPECT_EQ(v.scritture, 2);
  f.w.setEnabled(false);
  QTest::mouseClick(s, Qt::LeftButton, {}, centro(r[1]));
  EXPECT_EQ(v.scritture, 2);
  f.w.setEnabled(true);
  s->setFocus();
  // The value is still 1 here, so this press goes to 2; the next one passes over 3 and lands on 4.
  QTest::keyClick(s, Qt::Key_Right);  // skips the inactive "On"
  EXPECT_EQ(v.v, 2);
  QTest::keyClick(s, Qt::Key_Right);
  EXPECT_EQ(v.v, 4);
  QTest::keyClick(s, Qt::Key_Right);  // nothing further
  EXPECT_EQ(v.v, 4);
  // Two writes from the clicks and two from the keys: the last press found no further entry and
  // wrote nothing.
  EXPECT_EQ(v.scritture, 4);
  // scelto() takes the position, not the value: position 3 holds the value 4.
  EXPECT_FALSE(s->scelto(0));
  EXPECT_TRUE(s->scelto(3));
}

TEST(CampoTesto, EveryEditIsWrittenAndReturnRunsTheActionOnce) {
  Finestra f;
  Valore<QString> v{"ab"};
  int invii = 0;
  auto* c = f.metti(new CampoTestoRilievo("Nome", v.legame(), true, [&] { ++invii; }));
  EXPECT_EQ(c->campo()->text(), "ab");
  c->campo()->setFocus();
  // Puts the cursor at the end without selecting, so the typed letters follow "ab" instead of
  // replacing it.
  c->campo()->end(false);
  QTest::keyClicks(c->campo(), "cd");
  EXPECT_EQ(v.v, "abcd");
  // One write for each letter typed.
  EXPECT_EQ(v.scritture, 2);
  QTest::keyClick(c->campo(), Qt::Key_Return);
  EXPECT_EQ(invii, 1);
  EXPECT_EQ(v.scritture, 2);
  // Changes the variable behind the field's back; the field shows it only once aggiorna() reads it
  // again.
  v.v = "nuovo";
  c->aggiorna();
  EXPECT_EQ(c->campo()->text(), "nuovo");
  EXPECT_EQ(v.scritture, 2);  // re-reading writes nothing back

  Finestra g;
  Valore<QString> w{""};
  auto* d = g.metti(new CampoTestoRilievo("", w.legame()));
  QTest::keyClick(d->campo(), Qt::Key_Return);  // the default action does nothing
  EXPECT_EQ(w.scritture, 0);
}

TEST(RegolazioneFacoltativa, OneLineUntilOnThenTheValueAndTheSlider) {
  Finestra f;
  Valore<Regolazione> v{{Regolazione::Modo::auto_, 1.5}};
  auto* r = f.metti(new RegolazioneFacoltativa("Dettaglio", v.legame(), 0, 3), 320);
  QApplication::processEvents();
  EXPECT_FALSE(r->cursore()->isVisible());
  EXPECT_TRUE(r->testoValore().isEmpty());
  EXPECT_EQ(r->segmenti()->testo(1), "Auto");
  EXPECT_TRUE(r->segmenti()->scelto(1));
  // Kept to compare with the height after the slider appears, at the same width.
  const int altezzaUnaRiga = r->heightForWidth(320);

  // Position 2 is "On", after "Off" at 0 and "Auto" at 1.
  QTest::mouseClick(r->segmenti(), Qt::LeftButton, {}, centro(r->segmenti()->rettangoli()[2]));
  EXPECT_EQ(v.v.modo, Regolazione::Modo::on);
  EXPECT_DOUBLE_EQ(v.v.valore, 1.5);  // the mode alone was written
  EXPECT_TRUE(r->cursore()->isVisible());
  EXPECT_EQ(r->testoValore(), "1.50");
  EXPECT_GT(r->heightForWidth(320), altezzaUnaRiga);
  // 1.5 is the middle of 0 to 3, so the knob must stand at the middle of the track.
  EXPECT_NEAR(r->cursore()->xManopola(1.5) - r->cursore()->area().left(),
              r->cursore()->area().width() / 2, 1e-9);

  auto* c = r->cursore();
  const int y = int(c->area().center().y());
  // Presses 50 pixels past the right edge, so the value is held at the maximum, 3.
  QTest::mousePress(c, Qt::LeftButton, {}, QPoint(c->width() + 50, y));
  QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(c->width() + 50, y));
  EXPECT_DOUBLE_EQ(v.v.valore, 3);
  EXPECT_EQ(v.v.modo, Regolazione::Modo::on);  // the value alone was written
  EXPECT_EQ(r->testoValore(), "3.00");

  QTest::mouseClick(r->segmenti(), Qt::LeftButton, {}, centro(r->segmenti()->rettangoli()[0]));
  EXPECT_EQ(v.v.modo, Regolazione::Modo::off);
  EXPECT_DOUBLE_EQ(v.v.valore, 3);
  EXPECT_FALSE(r->cursore()->isVisible());
  // Changed elsewhere: aggiorna() shows the slider again.
  v.v.modo = Regolazione::Modo::on;
  // The variable announces nothing when assigned directly, so the controls under the window have
  // to be told to read again.
  aggiornaTutti(&f.w);
  EXPECT_TRUE(r->cursore()->isVisible());
}

TEST(RegolazioneFacoltativa, TheTitleWrapsAtLeastTwentyTwoBeforeTheSegments) {
  // Title, flexible space (at least 6) and segments stand 8 apart: a title of
  // short words wraps before it comes closer than 8 + 6 + 8 to the segments.
  Finestra f;
  Valore<Regolazione> v{{Regolazione::Modo::auto_, 1}};
  auto* r = f.metti(
      new RegolazioneFacoltativa(
          "ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii ii", v.legame(), 0, 3),
      260);
  QApplication::processEvents();
  const QImage img = zafolvi::test::resa(*r, 1);
  const QRect seg = r->segmenti()->geometry();
  // The widget is wider than the visible capsule by the shadow's margin; rounding up keeps the
  // edge inside the capsule.
  const int capsula = seg.left() + int(std::ceil(margineOmbra(false)));
  // The bottom left corner serves as the background colour, so any pixel that differs from it
  // counts as text.
  const QRgb fondo = img.pixel(0, img.height() - 1);
  int testo = 0;
  // Looks at the strip from 22 pixels before the capsule up to the segments' own widget, where the
  // capsule's shadow could be painted.
  for (int y = 0; y < img.height(); ++y)
    for (int x = capsula - 22; x < seg.left(); ++x) testo += img.pixel(x, y) != fondo;
  EXPECT_EQ(testo, 0);
}

TEST(RegolazioneFacoltativa, TitleAndTrackShareTheLeadingEdgeTheSliderSitsSixUnderTheCapsule) {
  Finestra f;
  Valore<Regolazione> v{{Regolazione::Modo::on, 1.5}};
  auto* r = f.metti(new RegolazioneFacoltativa("Dettaglio", v.legame(), 0, 3), 320);
  QApplication::processEvents();
  auto* c = r->cursore();
  auto* s = r->segmenti();
  // Each shape is given in its own widget's coordinates; adding the widget's position makes the
  // two comparable.
  const QRectF capsula = s->forma().translated(s->pos());
  const QRectF area = c->area().translated(c->pos());
  EXPECT_NEAR(area.top(), capsula.bottom() + 6, 1);
  // The capsule's shadow keeps its room above the row.
  EXPECT_GE(capsula.top(), margineOmbra(false));

  const QImage img = zafolvi::test::resa(*r, 1);
  const QRgb fondo = img.pixel(0, 0);
  // Starts at the image's width, so finding no title at all fails the upper bound below.
  int sinistra = img.width();
  // Only the capsule's rows are searched, and the columns stop 60 before it, to keep its shadow
  // from being taken for the title. The two pixels allowed below leave room for the blank space
  // before the first letter.
  for (int y = int(capsula.top()); y < int(capsula.bottom()); ++y)
    for (int x = 0; x < int(capsula.left()) - 60; ++x)
      if (img.pixel(x, y) != fondo) sinistra = std::min(sinistra, x);
  EXPECT_GE(sinistra, int(area.left()));
  EXPECT_LE(sinistra, int(area.left()) + 2);
}

TEST(RegolazioneFacoltativa, TheModesReadTheSameInEnglish) {
  zafolvi::test::ScratchFolder dir;
  // The language is saved to a file in the scratch folder, which is declared first and so outlives
  // the store.
  zafolvi::platform::Defaults store(dir.file("lingua.json"));
  zafolvi::Lingua::imposta("en", store);
  Valore<Regolazione> v{{Regolazione::Modo::off, 0.5}};
  RegolazioneFacoltativa r("Detail", v.legame(), 0, 1);
  // Set back before the checks, so the process does not stay in English for later tests.
  zafolvi::Lingua::imposta("it", store);
  EXPECT_EQ(r.segmenti()->testo(0), "Off");
  EXPECT_EQ(r.segmenti()->testo(1), "Auto");
  EXPECT_EQ(r.segmenti()->testo(2), "On");
}

TEST(CampoMenu, TheTextWrapsTwentyBeforeTheChevron) {
  // Text, flexible space (at least 4) and chevron stand 8 apart.
  CampoMenu c("Un profilo importato");
  const int testo = QFontMetrics(c.font()).horizontalAdvance(c.testo());
  const int resto = 2 * 12 + 10;  // padding and chevron
  // The least gap is 8 + 4 + 8 = 20, and one more pixel absorbs the rounding of the text's width.
  // The field then keeps its one-line height of 32; with a gap of 19 it has to wrap.
  EXPECT_EQ(c.heightForWidth(testo + resto + 20 + 1), 32);
  EXPECT_GT(c.heightForWidth(testo + resto + 19), 32);
  EXPECT_GE(c.sizeHint().width(), testo + resto + 20);
}

TEST(CursoreDenoise, StepsOfFiveHundredthsShownAsWholeNumbers) {
  Finestra f;
  Valore<double> v{0.42};
  auto* d = f.metti(new CursoreDenoise("Luminanza", v.legame()), 200);
  // The label shows the stored value as it is: 0.42 is no multiple of 0.05 and is not rounded to
  // one.
  EXPECT_EQ(d->testoValore(), "42");
  auto* c = d->cursore();
  c->setFixedWidth(122 + 2 * c->margine());
  QApplication::processEvents();
  const int x0 = int(c->area().left());
  // Same geometry as in the slider test: 64 pixels in is 0.53, written as 0.55.
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(x0 + 64, int(c->area().center().y())));
  EXPECT_NEAR(v.v, 0.55, 1e-12);
  EXPECT_EQ(d->testoValore(), "55");
  // Above the slider's range: the label still tells the stored number, while the knob stops at its
  // last position, 111.
  v.v = 1.2;
  d->aggiorna();
  EXPECT_EQ(d->testoValore(), "120");
  EXPECT_DOUBLE_EQ(c->xManopola(1.2), x0 + 111);
  // 11 pixels in is the knob's first position, which is 0.
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(x0 + 11, int(c->area().center().y())));
  EXPECT_DOUBLE_EQ(v.v, 0);
  EXPECT_EQ(d->testoValore(), "0");
}

}  // namespace
