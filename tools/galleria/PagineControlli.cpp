// The gallery's pages of the kit's controls: every control in its states
// (normal, pressed, disabled, focused; hovered where a control has a hover
// look), side by side.
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "tools/galleria/Pagine.h"
#include "tools/galleria/Tela.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/CampoTestoRilievo.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/CursoreConTitolo.h"
#include "ui/kit/CursoreDenoise.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/RegolazioneFacoltativa.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/kit/StratoMenu.h"
#include "ui/kit/Superfici.h"
#include "ui/kit/TestiCursori.h"

namespace zafolvi::galleria {

using namespace ui;

namespace {
// A value shared by the lambdas of the control that shows it.
template <class T>
Legame<T> valore(T iniziale) {
  // Both lambdas hold the same shared_ptr, so what the setter stores is what the getter returns
  // next, and the value lives as long as a copy of either one. Each call makes a separate value,
  // so two controls built from two calls never affect each other.
  auto v = std::make_shared<T>(std::move(iniziale));
  return {[v] { return *v; }, [v](T x) { *v = std::move(x); }};
}

// Sets a dynamic property rather than the keyboard focus, which only one widget of a window can
// hold while a page shows several focused samples. It returns the pointer with its own type, so it
// can wrap a `new` expression.
template <class W>
W* fuoco(W* w) {
  w->setProperty("zafolvi.fuoco", true);
  return w;
}

// Returning W* rather than QWidget* lets the caller go on using the control's own methods, as
// paginaBottoni() does with setDown().
template <class W>
W* spento(W* w) {
  w->setEnabled(false);
  return w;
}

// Wraps a sample with its caption above it. A `larghezza` of 0 leaves the width to the layout; any
// other value fixes the width of `w` itself, not of the column, so the 16 px right margin comes on
// top: 160 needs 176 px in the row.
QWidget* colonna(const QString& didascalia, QWidget* w, int larghezza = 0) {
  auto* c = new QWidget;
  auto* l = new QVBoxLayout(c);
  l->setContentsMargins(0, 0, 16, 0);
  l->setSpacing(2);
  if (!didascalia.isEmpty()) l->addWidget(new Spiegazione(didascalia));
  if (larghezza) w->setFixedWidth(larghezza);
  l->addWidget(w);
  // The stretch takes the spare height, which keeps the sample at the top when a neighbour in the
  // row is taller.
  l->addStretch();
  return c;
}
}  // namespace

// The scheme argument is left unnamed because the page is built the same way for both schemes:
// salva() puts the scheme on the finished page as a property before it renders it.
QWidget* paginaBottoni(Schema) {
  auto* f = new Foglio("Bottoni");
  using T = BottoneRilievo::Tipo;
  const std::pair<T, QString> tipi[] = {
      {T::principale, "Installa"}, {T::normale, "Scegli…"}, {T::pericolo, "Rimuovi"}};
  for (const auto& [tipo, testo] : tipi) {
    // The last branch takes every type that is neither `principale` nor `normale`, so a type added
    // to `tipi` needs its own branch here or it gets the caption of `pericolo`.
    auto* r = f->riga(tipo == T::principale ? "Principale: normale, premuto, disattivato, fuoco"
                      : tipo == T::normale  ? "Normale: normale, premuto, disattivato, fuoco"
                                            : "Pericolo: normale, premuto, disattivato, fuoco");
    r->addWidget(new BottoneRilievo(testo, tipo));
    auto* premuto = new BottoneRilievo(testo, tipo);
    // setDown() holds the pressed state with no mouse event, so it is still there when the page is
    // rendered.
    premuto->setDown(true);
    r->addWidget(premuto);
    r->addWidget(spento(new BottoneRilievo(testo, tipo)));
    // Disabled first, pressed second: a Qt button drops its down state when it is disabled, so the
    // reverse order would show a plain disabled button.
    auto* spentoPremuto = spento(new BottoneRilievo(testo, tipo));
    spentoPremuto->setDown(true);
    r->addWidget(spentoPremuto);
    r->addWidget(fuoco(new BottoneRilievo(testo, tipo)));
  }
  auto* r = f->riga("Tondi 32 × 32: normale, premuto, disattivato, fuoco; con simbolo e testo");
  r->addWidget(BottoneRilievo::rilievoTondo(Simbolo::piu));
  auto* p = BottoneRilievo::rilievoTondo(Simbolo::cestino);
  p->setDown(true);
  r->addWidget(p);
  r->addWidget(spento(BottoneRilievo::rilievoTondo(Simbolo::ingranaggio)));
  r->addWidget(fuoco(BottoneRilievo::rilievoTondo(Simbolo::pausa)));
  auto* conSimbolo = new BottoneRilievo("Converti", T::principale);
  conSimbolo->impostaSimbolo(Simbolo::fotocameraCiclo);
  r->addWidget(conSimbolo);
  return f;
}

QWidget* paginaInterruttori(Schema) {
  auto* f = new Foglio("Interruttori");
  auto* r = f->riga("Spento, acceso, disattivati, fuoco; etichetta lunga a capo");
  // The switches are stacked in a widget of their own, which enters the horizontal row as a single
  // item.
  auto* pagina = new QWidget;
  auto* griglia = new QVBoxLayout(pagina);
  griglia->setContentsMargins(0, 0, 0, 0);
  auto aggiungi = [&](QWidget* w) {
    // The fixed width is what forces the long label below onto several lines; without it the
    // column could grow to fit the text.
    w->setFixedWidth(300);
    griglia->addWidget(w);
  };
  aggiungi(new InterruttoreRilievo("Spento", valore(false)));
  aggiungi(new InterruttoreRilievo("Acceso", valore(true)));
  aggiungi(spento(new InterruttoreRilievo("Spento, disattivato", valore(false))));
  aggiungi(spento(new InterruttoreRilievo("Acceso, disattivato", valore(true))));
  aggiungi(fuoco(new InterruttoreRilievo("Con il fuoco della tastiera", valore(true))));
  aggiungi(new InterruttoreRilievo(
      "Un'etichetta lunga va a capo su più righe invece di essere tagliata, e l'interruttore "
      "resta centrato",
      valore(false)));
  r->addWidget(pagina);
  return f;
}

QWidget* paginaCursori(Schema) {
  auto* f = new Foglio("Cursori");
  auto* r = f->riga("0, 0,5, 1 su 0…1; sotto l'intervallo; disattivato; fuoco");
  // The last value, -0.3, lies below the range 0…1 and gives the out-of-range sample. The number
  // itself is the caption, so the four read "0", "0.5", "1" and "-0.3".
  for (double v : {0.0, 0.5, 1.0, -0.3})
    r->addWidget(colonna(QString::number(v), new CursoreRilievo(valore(v), 0, 1), 160));
  r->addWidget(colonna("disattivato", spento(new CursoreRilievo(valore(0.6), 0, 1)), 160));
  r->addWidget(colonna("fuoco", fuoco(new CursoreRilievo(valore(0.3), 0, 1)), 160));
  r = f->riga("Con titolo: passo 0,05 sul denoise; incisività 0…2; disattivato; stretto 10 px");
  r->addWidget(colonna("", new CursoreDenoise("Luminanza", valore(0.9)), 240));
  // Kept in a variable because two users need the same value: the slider changes it and the
  // title's lambda reads it. Copies of the binding share one stored number, so the title text
  // follows the slider.
  auto incisivita = valore(1.25);
  r->addWidget(colonna(
      "",
      new CursoreConTitolo(
          "Incisività del dettaglio, un titolo che va a capo",
          [incisivita] { return testoRegolazione(incisivita.valore()); }, incisivita, 0, 2, 0.05),
      240));
  r->addWidget(colonna("", spento(new CursoreDenoise("Crominanza", valore(0.4))), 240));
  r->addWidget(colonna("10 px", new CursoreRilievo(valore(0.5), 0, 1), 20));
  return f;
}

QWidget* paginaSegmenti(Schema) {
  auto* f = new Foglio("Segmenti");
  const std::vector<VoceScelta<int>> tre{{0, "Off"}, {1, "Auto"}, {2, "On"}};
  auto* r = f->riga("Scelto il secondo; nessuno scelto; voce inattiva scelta; disattivato; fuoco");
  r->addWidget(new SegmentiRilievo<int>(tre, valore(1)));
  // 7 matches none of the values 0, 1 and 2 in `tre`, which gives the sample with nothing chosen.
  r->addWidget(new SegmentiRilievo<int>(tre, valore(7)));
  // The `false` makes the second entry inactive while the bound value 1 still selects it, so the
  // two states appear together.
  r->addWidget(new SegmentiRilievo<int>({{0, "sRGB"}, {1, "Display P3", false}, {2, "Rec. 2020"}},
                                        valore(1)));
  r->addWidget(spento(new SegmentiRilievo<int>(tre, valore(2))));
  r->addWidget(fuoco(new SegmentiRilievo<int>(tre, valore(0))));
  r = f->riga("Larga 420: i segmenti si dividono lo spazio");
  auto* largo = new SegmentiRilievo<int>(
      {{0, "DNG"}, {1, "TIFF"}, {2, "JPEG"}, {3, "HEIF"}, {4, "JPEG XL"}}, valore(4));
  largo->setFixedWidth(420);
  r->addWidget(largo);
  return f;
}

QWidget* paginaCampi(Schema) {
  auto* f = new Foglio("Campi e menu a comparsa");
  auto* r = f->riga("Testo: segnaposto, con testo, monospaziato, fuoco");
  // The bound text is empty so that the placeholder has room to show.
  r->addWidget(
      colonna("", new CampoTestoRilievo("Indirizzo della cartella", valore(QString())), 220));
  r->addWidget(colonna("", new CampoTestoRilievo("", valore(QString("Ritratti 2024"))), 220));
  r->addWidget(
      colonna("", new CampoTestoRilievo("", valore(QString("https://a.example/z")), true), 220));
  r->addWidget(colonna("", fuoco(new CampoTestoRilievo("Nome", valore(QString()))), 220));
  const std::vector<VoceScelta<int>> formati{{0, "TIFF 16 bit"}, {1, "JPEG"}, {2, "DNG"}};
  r = f->riga("Menu: normale, disattivato, fuoco, fuori elenco, testo lungo a capo");
  r->addWidget(colonna("", new MenuRilievo<int>(formati, valore(0)), 180));
  r->addWidget(colonna("", spento(new MenuRilievo<int>(formati, valore(1))), 180));
  r->addWidget(colonna("", fuoco(new MenuRilievo<int>(formati, valore(2))), 180));
  // 9 is not a value of `formati`: this is the out-of-list sample, and "Altro" is the text passed
  // for it.
  r->addWidget(colonna("", new MenuRilievo<int>(formati, valore(9), {}, QString("Altro")), 180));
  r->addWidget(colonna(
      "", new MenuRilievo<int>({{0, "Un profilo importato dal nome molto lungo.icc"}}, valore(0)),
      180));
  return f;
}

namespace {
// A window-sized host drawn with its edge (and the anchor, when there is
// one), with its own menu model, showing the menu `apri` opens and the
// pointer over row `sopra` (-1: none).
class FinestraFinta : public QWidget {
 public:
  // Filled in by finestraConMenu() once the menu is open. While it is empty, only the window's
  // edge is drawn.
  std::optional<QRectF> ancora;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const Schema s = schemaDi(this);
    p.setPen(QPen(Rilievo::bordo.in(s), 1));
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole line inside the
    // widget: at a width of 360 the sides run at 0.5 and 359.5 and cover 0 to 1 and 359 to 360.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (ancora) incavato(p, *ancora, Forma::arrotondata(11), s);
  }
};

// The order matters: the host gets its size first, the model and its layer follow, and only then
// does `apri` open the menu. The anchor and the panel's rectangle are read back afterwards,
// because they depend on the open menu.
QWidget* finestraConMenu(QSize dimensione, std::function<void(GestoreMenu&)> apri, int sopra) {
  auto* host = new FinestraFinta;
  host->setFixedSize(dimensione);
  auto* g = new GestoreMenu(host);
  auto* strato = new StratoMenu(host, finestraPrincipale, g);
  apri(*g);
  host->ancora = g->ancora();
  if (sopra >= 0) {
    // Walk the pointer down the panel until it is over that row.
    const QRectF pannello = strato->rettangoloPannello();
    // The test comes before each 1 px step, so the walk stops at the first point where the layer
    // itself reports row `sopra`. If no point reports it, the walk ends at the panel's bottom
    // edge.
    for (qreal y = pannello.top(); y < pannello.bottom() && strato->rigaSopra() != sopra; ++y) {
      const QPointF punto(pannello.center().x(), y);
      QMouseEvent e(QEvent::MouseMove, punto, punto, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      // sendEvent() delivers the move before it returns, so the loop's next test of rigaSopra()
      // already sees its effect; a posted event would wait for the event loop.
      QCoreApplication::sendEvent(strato, &e);
    }
  }
  return host;
}

// One list with the row states alone and combined: ticked, inactive, ticked but inactive,
// dangerous, ticked and dangerous. Designated initializers must follow the order in which the
// fields are declared, so `.spunta` stands before `.attiva` and `.pericolo`.
std::vector<VoceMenu> righeEsempio() {
  return {VoceMenu::titolo("Demosaic"),
          VoceMenu::voce("Auto (ZADemosaicHD)", {}, {.spunta = true}),
          VoceMenu::voce("ZADemosaicHD", {}),
          VoceMenu::voce("ZADemosaic", {}),
          VoceMenu::voce("CFA (non disponibile)", {}, {.attiva = false}),
          VoceMenu::voce("Scelta attuale non disponibile", {}, {.spunta = true, .attiva = false}),
          VoceMenu::separatore(),
          VoceMenu::voce("Togli dalla coda", {}, {.pericolo = true}),
          VoceMenu::voce("Distruttiva e scelta", {}, {.spunta = true, .pericolo = true})};
}
}  // namespace

QWidget* paginaMenu(Schema) {
  auto* f = new Foglio("Menu nella finestra");
  auto* r = f->riga(
      "Sotto un'ancora, il puntatore sulla quarta riga; a un punto vicino all'angolo in basso a "
      "destra; "
      "elenco lungo sopra la sua ancora, che scorre");
  // Rows count from 0, so 3 is the fourth row named in the caption.
  r->addWidget(finestraConMenu(
      {360, 400}, [](GestoreMenu& g) { g.apri(righeEsempio(), QRectF(20, 16, 180, 32)); }, 3));
  r->addSpacing(16);
  // Opens at a point instead of an anchor rectangle. In a 360 × 400 host, (340, 390) leaves 20 px
  // to the right and 10 px below, too little for the panel to extend that way.
  r->addWidget(finestraConMenu(
      {360, 400}, [](GestoreMenu& g) { g.apri(righeEsempio(), QPointF(340, 390)); }, -1));
  r->addSpacing(16);
  std::vector<VoceMenu> lunga;
  for (int i = 1; i <= 30; ++i)
    lunga.push_back(VoceMenu::voce(QString("Profilo %1").arg(i), {}, {.spunta = i == 2}));
  // The anchor spans y 300 to 332 in a host 400 px high, leaving 68 px below it and 300 above,
  // which is why the long list goes above and scrolls.
  r->addWidget(finestraConMenu(
      {300, 400}, [lunga](GestoreMenu& g) { g.apri(lunga, QRectF(20, 300, 200, 32)); }, -1));
  return f;
}

QWidget* paginaRighe(Schema) {
  auto* f = new Foglio("Regolazioni e denoise");
  auto* r = f->riga("Off, Auto, On a 1,50 su 0…3; disattivate dal contenitore");
  auto* attive = new QWidget;
  auto* l = new QVBoxLayout(attive);
  l->setContentsMargins(0, 0, 24, 0);
  using M = Regolazione::Modo;
  // The number 1.5 is stored in all three modes, also where the mode is off or automatic; on 0…3
  // it is the middle of the range.
  l->addWidget(new RegolazioneFacoltativa("Dettaglio", valore(Regolazione{M::off, 1.5}), 0, 3));
  l->addWidget(new RegolazioneFacoltativa("Nitidezza", valore(Regolazione{M::auto_, 1.5}), 0, 3));
  l->addWidget(
      new RegolazioneFacoltativa("Riduzione del moiré", valore(Regolazione{M::on, 1.5}), 0, 3));
  l->addWidget(new CursoreDenoise("Luminanza", valore(0.9)));
  // The 24 px right margin is part of this width, so the controls here get 296 px, while those in
  // the disabled column, which has no margins, get the full 320.
  attive->setFixedWidth(320);
  r->addWidget(attive);
  auto* spente = new QWidget;
  auto* l2 = new QVBoxLayout(spente);
  l2->setContentsMargins(0, 0, 0, 0);
  l2->addWidget(new RegolazioneFacoltativa("Dettaglio", valore(Regolazione{M::off, 1.5}), 0, 3));
  l2->addWidget(
      new RegolazioneFacoltativa("Riduzione del moiré", valore(Regolazione{M::on, 1.5}), 0, 3));
  l2->addWidget(new CursoreDenoise("Luminanza", valore(0.9)));
  spente->setFixedWidth(320);
  // Disabling the container disables its children too, so this column shows controls that were
  // never disabled one by one, unlike those passed through spento().
  spente->setEnabled(false);
  r->addWidget(spente);
  return f;
}

}  // namespace zafolvi::galleria
