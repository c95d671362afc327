// The settings window's layout measured on the surfaces people see (the
// controls keep room for their shadows around them), its About texts in both
// languages, the menus that close with a change of tab, and its keys.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <nlohmann/json.hpp>

#include "platform/Informazioni.h"
#include "tests/windows/BancoFinestre.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::test {
namespace {

using SchedeImpostazioni = BancoFinestre;

// Only the corner is mapped; the size is carried over unchanged. Corner and size are rounded
// apart, so a surface with fractions, say left 2.6 and width 10.3, becomes left 3 and width 10,
// with its right edge at 13 and not at 12.9.
QRect nellaFinestra(const QWidget* w, const QRectF& r) {
  return QRect(w->mapTo(w->window(), r.topLeft().toPoint()), r.size().toSize());
}

// The boxes shown in the open tab, top to bottom, as window rectangles.
std::vector<QRect> superficiRiquadri(ui::VistaImpostazioni* v) {
  // isVisible() also depends on the parents, so boxes of the tabs that are not open drop out, and
  // before the window is shown the result would be empty.
  std::vector<QRect> r;
  // The box has no meta-object of its own: findChildren would take every widget.
  for (auto* w : v->findChildren<QWidget*>())
    if (auto* box = dynamic_cast<ui::Riquadro*>(w); box && box->isVisible())
      r.push_back(nellaFinestra(box, box->superficie()));
  // findChildren follows the tree of parents and children, not the screen; the callers take box[0]
  // as the topmost and the last one as the lowest, so the order is made here.
  std::sort(r.begin(), r.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  return r;
}

TEST_F(SchedeImpostazioni, BoxesAreSpacedBetweenTheirSurfacesAndEveryTabFitsTheWindow) {
  struct Caso {
    const char* lingua;
    const char* scheda;
    std::size_t riquadri;
  };
  // Each pass starts an application of its own. Language and tab are stored before avvia(), as no
  // tab is clicked here: the right one has to come up open from the stored choice.
  for (const Caso c : {Caso{"it", "generale", 3}, Caso{"en", "generale", 3},
                       Caso{"it", "informazioni", 1}, Caso{"en", "informazioni", 1},
                       Caso{"it", "aggiornamenti", 2}, Caso{"en", "aggiornamenti", 2}}) {
    SCOPED_TRACE(std::string(c.lingua) + " " + c.scheda);
    Lingua::imposta(c.lingua, storeDiProva());
    storeDiProva().set("impostazioni.scheda", std::string(c.scheda));
    auto& a = avvia();
    a.apriImpostazioni();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.impostazioni()));
    auto* v = a.impostazioni()->contenuto();
    QCoreApplication::processEvents();

    // The tab bar: 16 above its surface, centred, 6 below to the content's
    // padding of 14.
    const QRect schede = nellaFinestra(v->schede(), v->schede()->forma());
    EXPECT_EQ(schede.top(), 16);
    EXPECT_NEAR(schede.center().x(), 280, 1);
    const auto box = superficiRiquadri(v);
    ASSERT_EQ(box.size(), c.riquadri);
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives the edge. A tab bar 30
    // tall from 16 has bottom() 45 and its edge at 46, and the first box must then start at 66.
    EXPECT_EQ(box[0].top(), schede.bottom() + 1 + 6 + 14);
    for (std::size_t i = 0; i < box.size(); ++i) {
      EXPECT_EQ(box[i].left(), 22) << i;
      EXPECT_EQ(box[i].right() + 1, 560 - 22) << i;
      if (i > 0) {
        EXPECT_EQ(box[i].top() - (box[i - 1].bottom() + 1), 18) << i;
      }
    }
    // At the window's fixed size nothing scrolls, and the last box's shadow
    // has its room above the window's edge.
    auto* scorrimento = v->findChild<QScrollArea*>();
    ASSERT_NE(scorrimento, nullptr);
    EXPECT_EQ(scorrimento->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(box.back().bottom() + std::ceil(ui::margineOmbra(true)), 560);
    // The next pass needs a fresh start, and the pointers taken from this application end with it.
    app.reset();
  }
}

TEST_F(SchedeImpostazioni, ControlsLineTheirSurfacesUpWithTheTextsOfTheirBox) {
  auto& a = avvia();
  a.apriImpostazioni();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(a.impostazioni()));
  auto* v = a.impostazioni()->contenuto();
  const QRect primo = superficiRiquadri(v).at(0);
  QLabel* titolo = nullptr;
  // Type and text are both asked for, so that another label reading the same is not taken for the
  // box's title. The text is the Italian one, as this test sets no language.
  for (auto* t : v->findChildren<QLabel*>())
    if (dynamic_cast<ui::TitoloRiquadro*>(t) && t->text() == "Aspetto") titolo = t;
  ASSERT_NE(titolo, nullptr);
  const QRect testo = nellaFinestra(titolo, titolo->rect());
  EXPECT_EQ(testo.left(), primo.left() + 14);
  EXPECT_EQ(testo.top(), primo.top() + 14);

  // The segments sit at their ideal width on the leading edge, 10 below the
  // title, 14 above the box's bottom.
  const QRect segmenti = nellaFinestra(v->aspetto(), v->aspetto()->forma());
  EXPECT_EQ(segmenti.left(), testo.left());
  EXPECT_EQ(segmenti.top(), testo.bottom() + 1 + 10);
  EXPECT_EQ(segmenti.bottom() + 1 + 14, primo.bottom() + 1);
  EXPECT_LT(segmenti.width(), primo.width() / 2);
  const QRect campo = nellaFinestra(v->parallelo(), v->parallelo()->rect());
  EXPECT_EQ(campo.left(), testo.left());
  EXPECT_EQ(campo.right(), primo.right() - 14);
}

TEST_F(SchedeImpostazioni, AboutTabTextsAndButtonsInBothLanguages) {
  struct Caso {
    const char* lingua;
    QString versione, descrizione, sito, assistenza, crediti;
  };
  const QString v = QString::fromStdString(Informazioni::versione());
  for (const Caso& c :
       {Caso{"it", "Versione " + v,
             "Convertitore di file RAW di fotocamera in DNG, TIFF a 16 bit e JPEG, con i "
             "metadati dello scatto.",
             "Sito zandoroapps.example", "Assistenza",
             "Usa LibRaw (CDDL 1.0, sorgenti su www.libraw.org) e libjxl (BSD)."},
        Caso{"en", "Version " + v,
             "Converts camera RAW files to DNG, 16-bit TIFF and JPEG, keeping the shot's "
             "metadata.",
             "Website zandoroapps.example", "Support",
             "Uses LibRaw (CDDL 1.0, source at www.libraw.org) and libjxl (BSD)."}}) {
    SCOPED_TRACE(c.lingua);
    Lingua::imposta(c.lingua, storeDiProva());
    storeDiProva().set("impostazioni.scheda", std::string("informazioni"));
    auto& a = avvia();
    a.apriImpostazioni();
    auto* vista = a.impostazioni()->contenuto();
    QStringList testi;
    // Hidden labels are found as well, so this shows that each text exists whole in a label of the
    // view, not that it is on screen.
    for (auto* t : vista->findChildren<QLabel*>()) testi << t->text();
    for (const QString& atteso : {c.versione, c.descrizione, c.crediti})
      EXPECT_TRUE(testi.contains(atteso)) << atteso.toStdString();
    QStringList pulsanti;
    std::vector<QRect> superfici;
    for (auto* b : vista->findChildren<ui::BottoneRilievo*>()) {
      pulsanti << b->text();
      superfici.push_back(nellaFinestra(b, b->forma()));
    }
    // The whole list is compared: one more button in the view, or the two in another order, stops
    // the test before superfici[0] and superfici[1] are read.
    ASSERT_EQ(pulsanti, (QStringList{c.sito, c.assistenza}));
    // 12 between the two surfaces, on one line.
    EXPECT_EQ(superfici[1].left() - (superfici[0].right() + 1), 12);
    EXPECT_EQ(superfici[1].center().y(), superfici[0].center().y());
    app.reset();
  }
}

TEST_F(SchedeImpostazioni, ChangingTabClosesTheOpenMenu) {
  auto& a = avvia();
  a.apriImpostazioni();
  auto* v = a.impostazioni()->contenuto();
  // The signal is raised directly in place of a click, and the menu must be open as soon as the
  // emit returns, with no wait.
  emit v->parallelo()->cliccato();
  ASSERT_TRUE(ui::GestoreMenu::shared().apertoPer(ui::finestraImpostazioni));
  v->schede()->clicca(2);
  EXPECT_EQ(v->scheda(), "aggiornamenti");
  EXPECT_FALSE(ui::GestoreMenu::shared().aperto());
}

TEST_F(SchedeImpostazioni, CtrlWClosesTheWindowAndCtrlQEndsTheApplication) {
  auto& a = avvia();
  a.mostraPrincipale();
  // Called twice because Ctrl+W ends the first settings window. Shortcuts are matched against the
  // active window, so being shown is not enough before a key is sent.
  auto attiva = [&] {
    a.apriImpostazioni();
    return QTest::qWaitForWindowActive(a.impostazioni());
  };
  ASSERT_TRUE(attiva());
  QTest::keyClick(a.impostazioni(), Qt::Key_W, Qt::ControlModifier);
  // Closing may finish through the event loop, so the pointer is read again on each try.
  ASSERT_TRUE(aspetta([&] { return a.impostazioni() == nullptr; }));
  EXPECT_NE(a.principale(), nullptr) << "only the settings window closed";

  ASSERT_TRUE(attiva());
  QTest::keyClick(a.impostazioni(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(aspetta([&] { return !a.impostazioni() && !a.principale(); }));
}

}  // namespace
}  // namespace zafolvi::test
