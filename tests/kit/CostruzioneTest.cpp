// Every control of the kit builds, lays out and paints in both schemes.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include "ui/kit/BarraTitoloRilievo.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/CampoTestoRilievo.h"
#include "ui/kit/CursoreConTitolo.h"
#include "ui/kit/CursoreDenoise.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/RegolazioneFacoltativa.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/kit/StratoMenu.h"
#include "ui/kit/TastoDestro.h"
#include "ui/kit/ZonaTrascinamento.h"

using namespace zafolvi::ui;

// The bound values are declared before the loop, so they outlive the controls of both passes. The
// Forza lambda captures v by reference and needs that lifetime.
TEST(Kit, EveryControlBuildsAndPaints) {
  bool acceso = true;
  double v = 0.5;
  int scelta = 1;
  QString testo;
  zafolvi::Regolazione r;
  for (const char* schema : {"chiaro", "scuro"}) {
    // The window lives on the stack and the layout makes the added controls its children, so each
    // pass destroys its own set before the other scheme is built.
    QWidget finestra;
    finestra.setProperty("zafolvi.schema", schema);
    auto* l = new QVBoxLayout(&finestra);
    l->addWidget(BottoneRilievo::rilievoPrincipale("Installa"));
    l->addWidget(BottoneRilievo::rilievoTondo(Simbolo::piu));
    l->addWidget(new InterruttoreRilievo("Acceso", Legame<bool>::su(acceso)));
    l->addWidget(new CursoreRilievo(Legame<double>::su(v), 0, 1));
    l->addWidget(new CursoreConTitolo(
        "Forza", [&] { return QString::number(v); }, Legame<double>::su(v), 0, 1, 0.05));
    l->addWidget(
        new SegmentiRilievo<int>({{0, "A"}, {1, "B"}, {2, "C", false}}, Legame<int>::su(scelta)));
    l->addWidget(new CampoTestoRilievo("Nome", Legame<QString>::su(testo)));
    // This menu and the segments above are bound to the same scelta. Its value 1 matches "B" there
    // and "Due" here.
    l->addWidget(new MenuRilievo<int>({{0, "Uno"}, {1, "Due"}}, Legame<int>::su(scelta)));
    l->addWidget(
        new RegolazioneFacoltativa("Dettaglio", Legame<zafolvi::Regolazione>::su(r), 0, 3));
    l->addWidget(new CursoreDenoise("Luminanza", Legame<double>::su(v)));
    l->addWidget(new ZonaTrascinamento);
    // These three take the window itself and get no place in the layout.
    new TastoDestro(&finestra, [] {});
    new BarraTitoloRilievo(&finestra);
    new StratoMenu(&finestra);
    finestra.resize(400, 700);
    // grab() renders the window without showing it, which forces layout and painting.
    const QImage img = finestra.grab().toImage();
    EXPECT_FALSE(img.isNull());
  }
}
