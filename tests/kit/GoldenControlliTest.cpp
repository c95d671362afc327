// Goldens of the controls: the gallery's pages of every control in every
// state, in both schemes, against the pictures kept in the repository.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "tests/tools/qt/ConfrontoImmagini.h"
#include "tools/galleria/Pagine.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/Rilievo.h"

using namespace zafolvi;

namespace {

QImage rendi(const galleria::Pagina& pagina, ui::Schema schema) {
  std::unique_ptr<QWidget> w(pagina.costruisci(schema));
  w->setProperty("zafolvi.schema", schema == ui::Schema::scuro ? "scuro" : "chiaro");
  w->ensurePolished();
  w->adjustSize();
  QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(ui::Rilievo::sfondo.in(schema));
  w->render(&img, {}, {}, QWidget::DrawChildren);
  return img;
}

TEST(GoldenControlli, EveryControlInEveryStateInBothSchemes) {
  const QStringList nomi{"bottoni", "interruttori", "cursori", "segmenti",
                         "campi",   "menu",         "righe"};
  for (const auto& pagina : galleria::pagine()) {
    if (!nomi.contains(pagina.nome)) continue;
    for (ui::Schema s : {ui::Schema::chiaro, ui::Schema::scuro}) {
      const QString nome = pagina.nome + (s == ui::Schema::scuro ? "-scuro" : "-chiaro");
      SCOPED_TRACE(nome.toStdString());
      EXPECT_TRUE(test::corrispondeAlGolden(rendi(pagina, s), "kit", nome));
    }
  }
  EXPECT_FALSE(ui::GestoreMenu::shared().aperto());  // the pages use menu models of their own
}

}  // namespace
