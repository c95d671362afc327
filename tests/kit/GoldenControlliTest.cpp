// Goldens of the controls: the gallery's pages of every control in every
// state, in both schemes at ratios 1 and 2. scripts/goldens rewrites them
// after a deliberate change; look at the new images before committing them.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "tests/tools/qt/ConfrontoImmagini.h"
#include "tools/galleria/Pagine.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/Rilievo.h"

using namespace zafolvi;

namespace {

TEST(GoldenControlli, EveryControlInEveryStateInBothSchemes) {
  const QStringList nomi{"bottoni", "interruttori", "cursori", "segmenti",
                         "campi",   "menu",         "righe"};
  int pagine = 0;
  for (const auto& pagina : galleria::pagine()) {
    if (!nomi.contains(pagina.nome)) continue;
    ++pagine;
    for (ui::Schema s : {ui::Schema::scuro, ui::Schema::chiaro})
      for (int rapporto : {1, 2}) {
        const QString nome = QString("%1-%2@%3x")
                                 .arg(pagina.nome, s == ui::Schema::scuro ? "scuro" : "chiaro")
                                 .arg(rapporto);
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<QWidget> w(pagina.costruisci(s));
        w->setProperty("zafolvi.schema", s == ui::Schema::scuro ? "scuro" : "chiaro");
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, ui::Rilievo::sfondo.in(s));
        w->setPalette(pal);
        w->ensurePolished();
        w->adjustSize();
        test::verificaGolden(test::resa(*w, rapporto), nome);
      }
  }
  EXPECT_EQ(pagine, nomi.size());
  EXPECT_FALSE(ui::GestoreMenu::shared().aperto());  // the pages use menu models of their own
}

}  // namespace
