/*
 * Drives the queue list with synthetic mouse, key, wheel, tooltip and drag events and checks the
 * outcome in the model, the cells' texts and the menus asked for. A test starts with crea() for
 * real pictures or creaConFinto() for an engine it can hold and release, then adds files, acts and
 * compares. Menu requests are recorded in menuAperti and answered through scegli; the last test
 * plugs in the kit's real menus instead. Click points are taken from the list's own geometry, so
 * rows must be in the model before they are aimed at.
 */
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>
#include <fstream>

#include "tests/windows/BancoLista.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/StratoMenu.h"
#include "ui/windows/ListaCoda.h"
#include "ui/windows/RigaCoda.h"

using namespace zafolvi;
using namespace zafolvi::ui;
using namespace zafolvi::test;

namespace {

class ListaCodaTest : public BancoLista {};

// Row i is compared with entry i, so the names stand in the order in which the model lists the
// folder, and a sample added to the folder needs its entry at the same place.
const char* campioni[] = {"apple-iphone-12-pro-truncated.dng",
                          "canon-eos-d30.crw",
                          "canon-eos-kiss-x4.dng",
                          "canon-powershot-g2.crw",
                          "canon-powershot-s40-stripped.crw",
                          "nikon-d1.nef",
                          "nikon-d70-stripped.nef"};

TEST_F(ListaCodaTest, RowsShowEachSamplesValues) {
  crea();
  model->add({std::string(ZAFOLVI_TESTDATA_DIR)});
  ASSERT_EQ(model->items().size(), std::size(campioni));
  salva(foto(), "lista-campioni-scuro");
  for (std::size_t i = 0; i < std::size(campioni); ++i) {
    const QueueItem& it = model->items()[i];
    SCOPED_TRACE(campioni[i]);
    EXPECT_EQ(testoCella(it, ColonnaCoda::nome, false), campioni[i]);
    EXPECT_EQ(testoCella(it, ColonnaCoda::iso, false), it.iso);
    EXPECT_EQ(testoCella(it, ColonnaCoda::stato, false), "Da convertire");
    EXPECT_EQ(testoCella(it, ColonnaCoda::formato, false), "TIFF");
  }
  // The pair is the first row and one past the last, so {0, 7} means that all seven samples were
  // painted.
  EXPECT_EQ(lista->righeDipinte(), (std::pair<int, int>{0, int(std::size(campioni))}));
}

}  // namespace

namespace {

// Ids and not row numbers, because a row's number changes when one above it is removed; the rows
// are looked up at the moment of the call.
QSet<QUuid> idsDi(const QueueModel& m, std::initializer_list<int> righe) {
  QSet<QUuid> s;
  for (int r : righe) s.insert(m.items()[std::size_t(r)].id);
  return s;
}

TEST_F(ListaCodaTest, MouseAndKeysSelectThroughTheModel) {
  creaConFinto();
  model->add(vuoti(6));
  clic(1);
  EXPECT_EQ(model->selezione(), idsDi(*model, {1}));
  clic(4, Qt::ShiftModifier);
  EXPECT_EQ(model->selezione(), idsDi(*model, {1, 2, 3, 4}));
  clic(0, Qt::ShiftModifier);  // the anchor is still row 1
  EXPECT_EQ(model->selezione(), idsDi(*model, {0, 1}));
  clic(5, Qt::ControlModifier);
  EXPECT_EQ(model->selezione(), idsDi(*model, {0, 1, 5}));
  // Ctrl on a selected row takes it out, yet makes it the anchor all the same.
  clic(0, Qt::ControlModifier);
  EXPECT_EQ(model->selezione(), idsDi(*model, {1, 5}));
  EXPECT_EQ(lista->ancora(), model->items()[0].id);

  QTest::keyClick(finestra.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(model->selezione(), idsDi(*model, {0, 1, 2, 3, 4, 5}));

  // Escape closes an open menu first, then empties the selection.
  menuAperto = true;
  QTest::keyClick(finestra.get(), Qt::Key_Escape);
  EXPECT_FALSE(menuAperto);
  EXPECT_EQ(model->selezione().size(), 6);
  QTest::keyClick(finestra.get(), Qt::Key_Escape);
  EXPECT_TRUE(model->selezione().isEmpty());

  // A click under the rows empties the selection and keeps the anchor.
  clic(2);
  QTest::mouseClick(vista(), Qt::LeftButton, {},
                    QPoint(200, int(lista->rettangoloRiga(5).bottom() + 20)));
  EXPECT_TRUE(model->selezione().isEmpty());
  EXPECT_EQ(lista->ancora(), model->items()[2].id);

  // The gap between two rows and the empty area under the strip are not
  // part of it: a click there changes nothing.
  clic(2);
  const int x = int(lista->rettangoloRiga(1).center().x());
  // Row 1 ends 9 above row 2, so + 4 is within the gap. After row 5 come 8 of padding and 40 of
  // strip; 10 more makes 58 below the row, past the strip.
  for (const int y : {int(lista->rettangoloRiga(1).bottom() + 4),
                      int(lista->rettangoloRiga(5).bottom() + 8 + 40 + 10)}) {
    SCOPED_TRACE(y);
    ASSERT_LT(y, vista()->height());
    QTest::mouseClick(vista(), Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(model->selezione(), idsDi(*model, {2}));
  }
}

TEST_F(ListaCodaTest, DoubleClickRevealsOnlyConvertedFiles) {
  creaConFinto();
  model->add(vuoti(2));
  // A double click arrives as a press and then a double-click press.
  clic(0);
  QTest::mouseDClick(vista(), Qt::LeftButton, {}, suNome(0));
  EXPECT_EQ(model->selezione(), idsDi(*model, {0}));
  EXPECT_TRUE(rivelatore->chiamate.empty());  // nothing converted yet

  // The gesture is repeated after a run: the double click must now hand over the converted file's
  // path, not the source's. The output is dereferenced after the wait, since it comes from the
  // conversion.
  model->start();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  clic(1);
  QTest::mouseDClick(vista(), Qt::LeftButton, {}, suNome(1));
  ASSERT_EQ(rivelatore->chiamate.size(), 1u);
  EXPECT_EQ(rivelatore->chiamate[0], std::vector<std::string>{*model->items()[1].outputURL});
}

TEST_F(ListaCodaTest, ContextMenuActsOnTheSelectionOrTheClickedRow) {
  creaConFinto();
  model->add(vuoti(5));
  clic(0);
  clic(1, Qt::ControlModifier);
  clic(2, Qt::ControlModifier);
  // Inside the selection: the menu is for all three.
  clic(1, {}, Qt::RightButton);
  ASSERT_EQ(menuAperti.size(), 1u);
  EXPECT_EQ(model->selezione(), idsDi(*model, {0, 1, 2}));
  // Finds a row by its text and returns a copy. ASSERT macros need a function that returns void,
  // so a missing text is reported with ADD_FAILURE and a default row goes back, letting the test
  // run on.
  auto riga = [&](const ui::MenuCodaRichiesto& m, const std::string& testo) {
    for (const auto& r : m.righe)
      if (r.testo == testo) return r;
    ADD_FAILURE() << "no row " << testo;
    return ui::RigaMenuCoda{};
  };
  menuAperti[0].scegli(riga(menuAperti[0], "Superpixel (½ risoluzione)").azione);
  for (int i : {0, 1, 2})
    EXPECT_EQ(model->items()[std::size_t(i)].impostazioni.sensore, ModoSensore::superpixel);
  EXPECT_EQ(model->items()[3].impostazioni.sensore, ModoSensore::auto_);

  // Outside it: the clicked row alone, and the menu opens where the pointer is.
  clic(4, {}, Qt::RightButton);
  ASSERT_EQ(menuAperti.size(), 2u);
  EXPECT_EQ(model->selezione(), idsDi(*model, {4}));
  // suNome() is in the view's coordinates while the menu's point is in the window's, hence the
  // mapping. A menu opened at the pointer has no rectangle to sit under, so sotto is empty.
  EXPECT_EQ(menuAperti[1].punto, QPointF(vista()->mapTo(finestra.get(), suNome(4))));
  EXPECT_FALSE(menuAperti[1].sotto.has_value());
  const QUuid tolto = model->items()[4].id;
  menuAperti[1].scegli(riga(menuAperti[1], "Togli dalla coda").azione);
  ASSERT_EQ(model->items().size(), 4u);
  for (const auto& i : model->items()) EXPECT_NE(i.id, tolto);
}

TEST_F(ListaCodaTest, PillMenuOpensUnderThePillAndReachesItsTargets) {
  creaConFinto();
  model->add(vuoti(4));
  clic(0);
  clic(1, Qt::ControlModifier);
  clic(2, Qt::ControlModifier);
  const QRectF pillola = lista->rettangoloPillola(3);
  QTest::mouseClick(vista(), Qt::LeftButton, {}, pillola.center().toPoint());
  ASSERT_EQ(menuAperti.size(), 1u);
  EXPECT_EQ(model->selezione(), idsDi(*model, {0, 1, 2}));  // the pill does not select
  ASSERT_TRUE(menuAperti[0].sotto.has_value());
  EXPECT_EQ(menuAperti[0].sotto->topLeft(),
            QPointF(vista()->mapTo(finestra.get(), pillola.topLeft().toPoint())));
  EXPECT_EQ(menuAperti[0].righe.size(), 5u);
  // The action is built by hand, without going through a row's text. Row 3 is not selected, so it
  // alone changes although three others are.
  menuAperti[0].scegli({AzioneCoda::Tipo::sensore, ModoSensore::zademosaic});
  EXPECT_EQ(model->items()[3].impostazioni.sensore, ModoSensore::zademosaic);
  EXPECT_EQ(model->items()[0].impostazioni.sensore, ModoSensore::auto_);

  // On a selected row's pill the choice reaches the whole selection.
  QTest::mouseClick(vista(), Qt::LeftButton, {}, lista->rettangoloPillola(1).center().toPoint());
  ASSERT_EQ(menuAperti.size(), 2u);
  menuAperti[1].scegli({AzioneCoda::Tipo::sensore, ModoSensore::zaclear});
  for (int i : {0, 1, 2})
    EXPECT_EQ(model->items()[std::size_t(i)].impostazioni.sensore, ModoSensore::zaclear);
  EXPECT_EQ(model->items()[3].impostazioni.sensore, ModoSensore::zademosaic);
}

TEST_F(ListaCodaTest, DuringARunPillsOpenNothingAndTheMenuOnlyShows) {
  creaConFinto();
  model->add(vuoti(3));
  // The engine is held before the start; otherwise the files could be finished before the clicks
  // below, and the list would no longer be in a run.
  finto->trattieni();
  model->start();
  ASSERT_TRUE(aspetta([&] { return model->items()[0].status == ItemStatus::converting; }));
  QTest::mouseClick(vista(), Qt::LeftButton, {}, lista->rettangoloPillola(2).center().toPoint());
  EXPECT_TRUE(menuAperti.empty());
  clic(2, {}, Qt::RightButton);
  ASSERT_EQ(menuAperti.size(), 1u);
  for (const auto& r : menuAperti[0].righe) {
    if (r.tipo == RigaMenuCoda::Tipo::voce) {
      EXPECT_FALSE(r.attiva) << r.testo;
    }
  }
}

TEST_F(ListaCodaTest, ARunChangesStatusAndCounts) {
  creaConFinto();
  model->add(vuoti(3));
  finto->trattieni();
  model->start();
  ASSERT_TRUE(aspetta([&] {
    return model->items()[0].status == ItemStatus::converting &&
           model->items()[1].status == ItemStatus::converting;
  }));
  const QueueItem& primo = model->items()[0];
  EXPECT_EQ(testoCella(primo, ColonnaCoda::stato, false), "In corso");
  EXPECT_EQ(suggerimentoCella(primo, ColonnaCoda::stato, false), "Conversione in corso…");
  salva(foto(), "lista-in-corso-scuro");
  finto->rilascia("f00000.nef");
  ASSERT_TRUE(aspetta([&] { return model->items()[0].status == ItemStatus::done; }));
  EXPECT_EQ(testoCella(model->items()[0], ColonnaCoda::stato, false), "Convertito");
  EXPECT_EQ(testoCella(model->items()[0], ColonnaCoda::uscita, false), "f00000.tif");
  // The failure has to be set while the second file is still held: once apriTutti() lets the rest
  // through, it could end as converted.
  finto->fallisci("f00001.nef", ConversionError::Case::saveFailed);
  finto->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(testoCella(model->items()[1], ColonnaCoda::stato, false),
            "Errore: salvataggio non riuscito");
}

}  // namespace

namespace {

TEST_F(ListaCodaTest, KeysAndTheWheelScrollTheRows) {
  creaConFinto();
  model->add(vuoti(200));
  QScrollBar* barra = lista->barraVerticale();
  QWidget* area = lista->area();
  // A page is the rows' visible height; the last page ends with the strip under the rows.
  EXPECT_EQ(barra->pageStep(), area->height());
  // Padding 8, 200 rows of 46 with gaps of 9, padding 8, the 40-point strip.
  EXPECT_EQ(barra->maximum(), 8 + 200 * 46 + 199 * 9 + 8 + 40 - area->height());
  area->setFocus();
  QTest::keyClick(area, Qt::Key_PageDown);
  EXPECT_EQ(barra->value(), area->height());
  QTest::keyClick(area, Qt::Key_Down);
  // One row and its gap: 46 + 9 = 55.
  EXPECT_EQ(barra->value(), area->height() + 55);
  QTest::keyClick(area, Qt::Key_End);
  EXPECT_EQ(barra->value(), barra->maximum());
  // righeDipinte() tells of the last paint, so the view is painted at its new position first; 200
  // is one past the last row.
  vista()->repaint();
  EXPECT_EQ(lista->righeDipinte().second, 200);
  QTest::keyClick(area, Qt::Key_Home);
  EXPECT_EQ(barra->value(), 0);

  // An angle of -120 is one notch of a common wheel turned towards the user, which moves on down
  // the list; the pixel delta is left empty, as such wheels need not give one.
  QWheelEvent rotella(QPointF(100, 100), vista()->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(vista(), &rotella);
  EXPECT_GT(barra->value(), 0);
}

}  // namespace

namespace {

QString suggerimento(QWidget* vista, QPoint p) {
  QHelpEvent e(QEvent::ToolTip, p, vista->mapToGlobal(p));
  QApplication::sendEvent(vista, &e);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(ListaCodaTest, TooltipsShowWhatACellCutsOrShortens) {
  creaConFinto();
  const std::string lungo = dir.file("un-nome-di-file-davvero-troppo-lungo-per-la-sua-colonna.nef");
  std::ofstream(lungo) << "x";
  model->add({lungo});
  const QRectF riga = lista->rettangoloRiga(0);
  // Walks the columns in their shown order: from 12 inside the row, each adds its width and the
  // spacing, so the third starts at 12 plus two widths and two spacings; 2 more lands inside it. A
  // column that is not shown gives the point (0, 0).
  auto x = [&](ColonnaCoda c) {
    double s = riga.left() + 12;
    for (const auto& [col, w] : lista->colonne()) {
      if (col == c) return QPoint(int(s + 2), int(riga.center().y()));
      s += w + Colonne::spazio;
    }
    return QPoint();
  };
  EXPECT_EQ(suggerimento(vista(), x(ColonnaCoda::nome) + QPoint(60, 0)),
            "un-nome-di-file-davvero-troppo-lungo-per-la-sua-colonna.nef");
  EXPECT_EQ(suggerimento(vista(), x(ColonnaCoda::stato)), "Da convertire");
  EXPECT_EQ(suggerimento(vista(), x(ColonnaCoda::demosaic)), "ZADemosaicHD");
  // The tip belongs to the whole application and could otherwise still be up for the next test.
  QToolTip::hideText();
}

// Drops belong to the main window: a drag over the list goes on to the
// widget that hosts it; the host's flag lights the drop zone.
class Ospite : public QWidget {
 public:
  Ospite() { setAcceptDrops(true); }
  int entrate = 0;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override {
    ++entrate;
    e->acceptProposedAction();
  }
};

TEST_F(ListaCodaTest, DragsGoOnToTheHostAndItsFlagLightsTheZone) {
  creaConFinto();
  Ospite ospite;
  ospite.resize(900, 500);
  // The host owns the list and is destroyed at the end of the test body, before the bench's model
  // and pictures that the list uses.
  auto* l = new ListaCoda(*model, &ospite, anteprime.get());
  l->resize(900, 500);
  ospite.show();
  QMimeData dati;
  dati.setUrls({QUrl::fromLocalFile(QString::fromStdString(vuoti(1)[0]))});
  QDragEnterEvent entra(l->rect().center(), Qt::CopyAction, &dati, Qt::LeftButton, {});
  // Qt offers a drag to the widget under it and, if that one does not accept drops, to its parents
  // in turn. The count would stay at 0 if the list took the drag itself.
  QApplication::sendEvent(l, &entra);
  EXPECT_EQ(ospite.entrate, 1);

  const QPoint zona(l->width() / 2, l->height() / 2);
  // The model holds no file here, so the large zone covers the middle of the list; one pixel there
  // is compared unlit, lit and unlit again.
  const QColor spenta = l->grab().toImage().pixel(zona);
  l->setDropTargeted(true);
  const QColor accesa = l->grab().toImage().pixel(zona);
  EXPECT_NE(spenta, accesa);
  l->setDropTargeted(false);
  EXPECT_EQ(QColor(l->grab().toImage().pixel(zona)), spenta);
}

TEST_F(ListaCodaTest, AFileRemovedAndAddedAgainShowsItsCachedPictureWithoutANewLoad) {
  crea();
  const std::string f = std::string(ZAFOLVI_TESTDATA_DIR) + "/nikon-d1.nef";
  model->add({f});
  ASSERT_TRUE(aspetta([&] {
    vista()->repaint();
    return anteprime->stato(f) == ServizioAnteprime::Stato::pronta;
  }));
  // Counted before the row goes, so a second load shows as a difference.
  const auto caricamenti = anteprime->conti().caricamenti;
  model->togli({model->items()[0].id});
  model->add({f});
  vista()->repaint();
  // Gives a load started by the repaint time to be counted; without the pause the test could pass
  // too early.
  lascia(50);
  EXPECT_EQ(anteprime->conti().caricamenti, caricamenti);
  EXPECT_EQ(anteprime->stato(f), ServizioAnteprime::Stato::pronta);
}

}  // namespace

namespace {

TEST_F(ListaCodaTest, TheKitsMenusOpenWithTheRowsAndTheirChoiceReachesTheModel) {
  creaConFinto();
  new StratoMenu(finestra.get());  // the window's menu layer, as in the main window
  // From here the kit's menus replace the bench's recorder, so the state is read from the shared
  // GestoreMenu. The layer above needs no delete: the window owns it.
  lista->impostaMenu(menuDelKit(lista));
  model->add(vuoti(3));
  GestoreMenu& g = GestoreMenu::shared();
  clic(2, {}, Qt::RightButton);
  ASSERT_TRUE(g.aperto());
  salva(foto(), "lista-menu-contesto-scuro");
  EXPECT_FALSE(g.ancora().has_value());
  EXPECT_EQ(g.punto(), QPointF(vista()->mapTo(finestra.get(), suNome(2))));
  // Entry 0, which reveals the file, is off because nothing is converted yet; entry 10 is the
  // removal, which the choice below carries out on row 2.
  ASSERT_EQ(g.voci().size(), 11u);
  EXPECT_EQ(g.voci()[0].testo, "Mostra nel gestore file");
  EXPECT_FALSE(g.voci()[0].attiva);
  EXPECT_EQ(g.voci()[2].tipo, VoceMenu::Tipo::separatore);
  EXPECT_EQ(g.voci()[3].tipo, VoceMenu::Tipo::titolo);
  EXPECT_TRUE(g.voci()[4].spunta);
  EXPECT_TRUE(g.voci()[10].pericolo);
  const QUuid tolto = model->items()[2].id;
  g.scegli(g.voci()[10]);
  EXPECT_FALSE(g.aperto());
  ASSERT_EQ(model->items().size(), 2u);
  EXPECT_NE(model->items()[1].id, tolto);

  // The pill's menu opens under the pill, as wide as it at least.
  const QRectF pillola = lista->rettangoloPillola(0);
  QTest::mouseClick(vista(), Qt::LeftButton, {}, pillola.center().toPoint());
  ASSERT_TRUE(g.aperto());
  // Opened from a pill, the menu has a rectangle to hang from; opened at the pointer above, it had
  // a point and no rectangle.
  ASSERT_TRUE(g.ancora().has_value());
  EXPECT_EQ(g.ancora()->size(), pillola.size());
  salva(foto(), "lista-menu-demosaic-scuro");
  EXPECT_EQ(g.voci().size(), 5u);
  EXPECT_FALSE(g.voci()[3].attiva);  // the raw mosaic, for a TIFF file
  g.scegli(g.voci()[4]);
  EXPECT_EQ(model->items()[0].impostazioni.sensore, ModoSensore::superpixel);

  // Escape with the menu open closes it and keeps the selection.
  clic(1);
  clic(1, {}, Qt::RightButton);
  ASSERT_TRUE(g.aperto());
  QTest::keyClick(finestra.get(), Qt::Key_Escape);
  EXPECT_FALSE(g.aperto());
  EXPECT_EQ(model->selezione().size(), 1);
  QTest::keyClick(finestra.get(), Qt::Key_Escape);
  EXPECT_TRUE(model->selezione().isEmpty());
}

}  // namespace
