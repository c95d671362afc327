// Goldens of the look: raised, sunken and boxed surfaces, the symbols and the
// logo in both schemes at ratios 1 and 2. scripts/goldens rewrites them after
// a deliberate change; look at the new images before committing them.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/LogoZA.h"
#include "ui/kit/Simboli.h"
#include "ui/kit/Superfici.h"

using namespace zafolvi;
using namespace zafolvi::ui;

namespace {

// One combination of scheme and pixel ratio. nome gives the golden's name: "logo" in the light
// scheme at ratio 2 becomes "logo-chiaro@2x". A change to the format makes the tests look for
// other images.
struct Variante {
  Schema schema;
  int rapporto;
  QString nome(const char* cosa) const {
    return QString("%1-%2@%3x")
        .arg(cosa, schema == Schema::scuro ? "scuro" : "chiaro")
        .arg(rapporto);
  }
};

const Variante varianti[] = {
    {Schema::scuro, 1}, {Schema::scuro, 2}, {Schema::chiaro, 1}, {Schema::chiaro, 2}};

// Sets the scheme twice: the property is what the kit's widgets read, the palette gives the plain
// window background its colour. The palette is changed as a copy and set back, so its other roles
// stay as they were.
void inSchema(QWidget& w, Schema s) {
  w.setProperty("zafolvi.schema", s == Schema::scuro ? "scuro" : "chiaro");
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, Rilievo::sfondo.in(s));
  w.setPalette(pal);
}

TEST(Golden, Surfaces) {
  for (const auto& v : varianti) {
    SCOPED_TRACE(v.nome("superfici").toStdString());
    const Schema s = v.schema;
    // The coordinates below are the same at both ratios. The first two rows of calls are raised
    // shapes, the rest sunken ones, with a rounded, a capsule and a round form in each group.
    const QImage img = test::dipinta(400, 150, v.rapporto, Rilievo::sfondo.in(s), [s](QPainter& p) {
      inRilievo(p, QRectF(20, 20, 90, 36), Forma::arrotondata(11), s);
      inRilievo(p, QRectF(130, 22, 100, 32), Forma::capsula(), s);
      inRilievo(p, QRectF(250, 22, 32, 32), Forma::cerchio(), s);
      inRilievo(p, QRectF(300, 22, 80, 32), Forma::capsula(), s, false, Rilievo::arancio);
      incavato(p, QRectF(20, 90, 110, 34), Forma::arrotondata(11), s);
      incavato(p, QRectF(150, 94, 46, 26), Forma::capsula(), s);
      // This capsule gets its four colours one by one instead of taking them from the scheme.
      incavato(p, QRectF(215, 94, 46, 26), Forma::capsula(),
               {Rilievo::arancio.in(s), Rilievo::ombraArancio.in(s), Rilievo::luceArancio.in(s),
                Rilievo::bordo.in(s)});
      incavato(p, QRectF(280, 102, 60, 9), Forma::capsula(), s);
      incavato(p, QRectF(354, 94, 26, 26), Forma::cerchio(), s);
    });
    test::verificaGolden(img, v.nome("superfici"));
  }
}

TEST(Golden, RiquadroWithItsTextStyles) {
  for (const auto& v : varianti) {
    SCOPED_TRACE(v.nome("riquadro").toStdString());
    Riquadro box;
    inSchema(box, v.schema);
    box.contenuto()->addWidget(new TitoloRiquadro("Cartella di destinazione"));
    box.contenuto()->addWidget(new Etichetta("Accanto al file RAW"));
    box.contenuto()->addWidget(new Spiegazione("Il file convertito non sostituisce mai un file."));
    // The width is fixed and the height comes from the size hint, so it must be asked after the
    // texts have been added.
    box.resize(340, box.sizeHint().height());
    test::verificaGolden(test::resa(box, v.rapporto), v.nome("riquadro"));
  }
}

TEST(Golden, Symbols) {
  for (const auto& v : varianti) {
    SCOPED_TRACE(v.nome("simboli").toStdString());
    const Schema s = v.schema;
    // Each symbol has a column 24 pixels wide, with 4 more for the left margin. The image
    // therefore grows with numeroSimboli, and a new symbol changes the golden's size.
    const QImage img = test::dipinta(
        numeroSimboli * 24 + 4, 52, v.rapporto, Rilievo::sfondo.in(s), [s](QPainter& p) {
          // The cast needs the values of Simbolo to run from 0 to numeroSimboli - 1 without gaps.
          // In the lower row symbols are 22 wide in steps of 24, so neighbours stay 2 pixels
          // apart.
          for (int i = 0; i < numeroSimboli; ++i) {
            disegnaSimbolo(p, Simbolo(i), QRectF(4 + i * 24, 4, 16, 16), Rilievo::testo.in(s));
            disegnaSimbolo(p, Simbolo(i), QRectF(3 + i * 24, 26, 22, 22),
                           Rilievo::arancioTesto.in(s));
          }
        });
    test::verificaGolden(img, v.nome("simboli"));
  }
}

TEST(Golden, TextLogo) {
  QTemporaryDir vuota;
  // An empty folder holds no artwork, so the logo falls back to its text form. The call is static
  // and must come before the logos are built and measured.
  LogoZA::impostaCartellaRisorse(vuota.path());
  for (const auto& v : varianti) {
    SCOPED_TRACE(v.nome("logo").toStdString());
    QWidget riga;
    inSchema(riga, v.schema);
    auto* l = new QHBoxLayout(&riga);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(16);
    for (qreal h : {22.0, 28.0, 34.0}) l->addWidget(new LogoZA(h));
    riga.resize(riga.sizeHint());
    test::verificaGolden(test::resa(riga, v.rapporto), v.nome("logo"));
  }
}

}  // namespace
