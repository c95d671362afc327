/*
 * Builds pages of a gallery that shows interface parts such as surfaces, symbols, logo and veil,
 * each page a `Foglio` with captioned rows. `pagine` maps a name to the function that builds the
 * page. Custom drawing is put off: a `Tela` gets its size at once and a lambda that paints later
 * with the scheme it is then given. Widgets are made with `new` and handed to a layout, which
 * gives them their parent.
 */
#include "tools/galleria/Pagine.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "tools/galleria/Tela.h"
#include "ui/kit/AspettoRadice.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/LogoZA.h"
#include "ui/kit/Simboli.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::galleria {

using namespace ui;

const std::vector<Pagina>& pagine() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Pagina> tutte{
      {"superfici", paginaSuperfici},
      {"riquadro", paginaRiquadro},
      {"simboli", paginaSimboli},
      {"logo", paginaLogo},
      {"velo", paginaVelo},
      {"bottoni", paginaBottoni},
      {"interruttori", paginaInterruttori},
      {"cursori", paginaCursori},
      {"segmenti", paginaSegmenti},
      {"campi", paginaCampi},
      {"menu", paginaMenu},
      {"righe", paginaRighe},
  };
  return tutte;
}

namespace {
// A sample surface of size `w` × `h`, with room for its shadows.
Tela* campione(qreal w, qreal h, std::function<void(QPainter&, const QRectF&, Schema)> disegno) {
  // The margin is that of the strong shadow even for samples drawn without it, so they share one
  // frame. If `margineOmbra(true)` were 20.5, `m` would be 21 + 4 = 25, and a 110 × 40 sample
  // would get a canvas of 160 × 90 with its rectangle at (25, 25).
  const int m = int(std::ceil(margineOmbra(true))) + 4;
  return new Tela(QSize(int(std::ceil(w)) + 2 * m, int(std::ceil(h)) + 2 * m),
                  [=](QPainter& p, Schema s) { disegno(p, QRectF(m, m, w, h), s); });
}

Tela* rilievo(qreal w, qreal h, Forma f, bool forte = false,
              ColoreRilievo fondo = Rilievo::sfondo) {
  return campione(
      w, h, [=](QPainter& p, const QRectF& r, Schema s) { inRilievo(p, r, f, s, forte, fondo); });
}

Tela* incavo(qreal w, qreal h, Forma f, bool arancio = false) {
  return campione(w, h, [=](QPainter& p, const QRectF& r, Schema s) {
    // The orange colours are resolved inside the lambda, for the scheme of each painting, and not
    // when the sample is built.
    if (arancio)
      incavato(p, r, f,
               {Rilievo::arancio.in(s), Rilievo::ombraArancio.in(s), Rilievo::luceArancio.in(s),
                Rilievo::bordo.in(s)});
    else
      incavato(p, r, f, s);
  });
}
}  // namespace

QWidget* paginaSuperfici(Schema) {
  auto* f = new Foglio("Superfici");
  auto* r = f->riga("In rilievo: raggio 11, capsula, cerchio, arancio, forte raggio 16");
  r->addWidget(rilievo(110, 40, Forma::arrotondata(11)));
  r->addWidget(rilievo(120, 32, Forma::capsula()));
  r->addWidget(rilievo(32, 32, Forma::cerchio()));
  r->addWidget(rilievo(120, 32, Forma::capsula(), false, Rilievo::arancio));
  r->addWidget(rilievo(150, 80, Forma::arrotondata(16), true));
  r = f->riga("Incavate: raggio 11, capsula, capsula arancio, binario, cerchio");
  r->addWidget(incavo(160, 34, Forma::arrotondata(11)));
  r->addWidget(incavo(46, 26, Forma::capsula()));
  r->addWidget(incavo(46, 26, Forma::capsula(), true));
  r->addWidget(incavo(200, 9, Forma::capsula()));
  r->addWidget(incavo(40, 40, Forma::cerchio()));
  r = f->riga("Lati lunghi e piccoli: capsula 420, forte 320 × 120, cerchio 22, 24 × 24 raggio 6");
  r->addWidget(rilievo(420, 32, Forma::capsula()));
  r->addWidget(rilievo(320, 120, Forma::arrotondata(16), true));
  r->addWidget(rilievo(22, 22, Forma::cerchio()));
  r->addWidget(rilievo(24, 24, Forma::arrotondata(6)));
  return f;
}

QWidget* paginaRiquadro(Schema) {
  auto* f = new Foglio("Riquadro");
  auto* r = f->riga("Riquadro (margine 14) con i tre stili di testo; margine 24");
  auto* box = new Riquadro;
  box->setFixedWidth(380);
  box->contenuto()->addWidget(new TitoloRiquadro("Cartella di destinazione"));
  box->contenuto()->addWidget(
      new Etichetta("Un'etichetta lunga va a capo su più righe invece di essere troncata."));
  box->contenuto()->addWidget(new Spiegazione(
      "La spiegazione usa il colore tenue e va a capo anch'essa, senza mai tagliare il testo."));
  r->addWidget(box);
  auto* ampio = new Riquadro(24);
  ampio->setFixedWidth(300);
  ampio->contenuto()->addWidget(new TitoloRiquadro("Informazioni"));
  ampio->contenuto()->addWidget(new Spiegazione("Colore arancio del testo", Rilievo::arancioTesto));
  r->addWidget(ampio);
  return f;
}

QWidget* paginaSimboli(Schema) {
  auto* f = new Foglio("Simboli");
  for (int lato : {12, 16, 22}) {
    auto* r = f->riga(QString("%1 px").arg(lato));
    // Each cell is `lato` + 14 wide, with 7 on either side of the symbol: at 12 px the cells are
    // 26 wide and the second symbol starts at 7 + 26 = 33.
    r->addWidget(
        new Tela(QSize(numeroSimboli * (lato + 14), lato + 10), [lato](QPainter& p, Schema s) {
          // The cast relies on the `Simbolo` values running from 0 to `numeroSimboli` - 1 without
          // gaps.
          for (int i = 0; i < numeroSimboli; ++i)
            disegnaSimbolo(p, Simbolo(i), QRectF(7 + i * (lato + 14), 5, lato, lato),
                           Rilievo::testo.in(s));
        }));
  }
  auto* r = f->riga("Nei bottoni tondi, 14 px; in arancio e in tenue");
  r->addWidget(new Tela(QSize(numeroSimboli * 44 + 20, 2 * 56), [](QPainter& p, Schema s) {
    for (int i = 0; i < numeroSimboli; ++i) {
      const QRectF b(10 + i * 44, 8, 32, 32);
      inRilievo(p, b, Forma::cerchio(), s);
      // Taking 9 off each side of the 32 px circle leaves the 14 px of the caption. The 20 px
      // symbol below is moved in by 6 to stand centred under the circle: 6 + 20 + 6 = 32.
      disegnaSimbolo(p, Simbolo(i), b.adjusted(9, 9, -9, -9), Rilievo::testo.in(s));
      const QRectF c(10 + i * 44 + 6, 64, 20, 20);
      disegnaSimbolo(p, Simbolo(i), c, i % 2 ? Rilievo::tenue.in(s) : Rilievo::arancioTesto.in(s));
    }
  }));
  return f;
}

QWidget* paginaLogo(Schema) {
  auto* f = new Foglio("Logo");
  auto* r = f->riga("Altezza 22 (barra), 28 (predefinita), 34 (Informazioni)");
  for (qreal h : {22.0, 28.0, 34.0}) {
    r->addWidget(new LogoZA(h));
    r->addSpacing(32);
  }
  return f;
}

QWidget* paginaVelo(Schema schema) {
  auto* f = new Foglio("Velo");
  auto* r = f->riga("Senza velo (finestre principali) e con il velo del tema chiaro");
  for (bool velo : {false, true}) {
    auto* box = new Riquadro;
    box->setFixedWidth(260);
    box->contenuto()->addWidget(new TitoloRiquadro(velo ? "Con velo" : "Senza velo"));
    box->contenuto()->addWidget(new Etichetta("Il velo scurisce appena il tema chiaro."));
    auto* contenitore = new QWidget;
    auto* l = new QHBoxLayout(contenitore);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box);
    // Made after the box has joined the container, as Qt stacks later children above earlier ones.
    // The aspect is chosen from `schema` while the page is built, so this page needs its argument.
    if (velo) new Velo(contenitore, schema == Schema::chiaro ? Aspetto::zandoro : Aspetto::scuro);
    r->addWidget(contenitore);
  }
  return f;
}

}  // namespace zafolvi::galleria
