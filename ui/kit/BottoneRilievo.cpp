/*
 * Draws a push button as a capsule and sizes it from its label and symbol. The free function
 * aspettoBottone turns kind, enabled and pressed state into colours and a surface style, and
 * paintEvent carries that out. The size hint, the painted shape and the click test share one
 * geometry: the capsule is the hint less the margin, centred in the widget, so the area that takes
 * clicks is the one that is drawn. Setters that can change the size tell the layout before they
 * repaint.
 */
#include "ui/kit/BottoneRilievo.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "ui/kit/Caratteri.h"
#include "ui/kit/Fuoco.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
constexpr qreal altezzaCapsula = 32;
constexpr qreal imbottitura = 16;
constexpr qreal latoSimbolo = 15;
constexpr qreal spazioSimbolo = 6;

QFont fontBottone() { return fontKit(13, QFont::DemiBold); }
}  // namespace

AspettoBottone aspettoBottone(BottoneRilievo::Tipo tipo, bool abilitato, bool premuto) {
  using T = BottoneRilievo::Tipo;
  using F = AspettoBottone::Fondo;
  // Disabled wins over kind and pressed, so a primary button loses its orange and its outer shadow
  // too. ombra and luce keep their defaults, which the flat style does not read.
  if (!abilitato) return {F::piatto, Rilievo::tenue, Rilievo::nota};
  const ColoreRilievo testo = tipo == T::principale ? ColoreRilievo{0xFFFFFF, 0xFFFFFF}
                              : tipo == T::pericolo ? Rilievo::rosso
                                                    : Rilievo::testo;
  const bool principale = tipo == T::principale;
  const ColoreRilievo fill = principale ? Rilievo::arancio : Rilievo::sfondo;
  if (!premuto) return {F::rilievo, testo, fill, Rilievo::ombra, Rilievo::luce, principale};
  if (principale)
    return {F::incavato, testo, fill, Rilievo::ombraArancio, Rilievo::luceArancio, true};
  return {F::incavato, testo, fill, Rilievo::ombra, Rilievo::luce, false};
}

// The margin is rounded up because widget sizes are whole pixels and rounding down could cut the
// shadow's edge.
BottoneRilievo::BottoneRilievo(const QString& testo, Tipo tipo, bool tondo, QWidget* parent)
    : QAbstractButton(parent),
      tipo_(tipo),
      tondo_(tondo),
      margine_(int(std::ceil(margineOmbra(false)))) {
  setText(testo);
  setFocusPolicy(Qt::StrongFocus);
  // Fixed makes layouts hold the button to sizeHint, so whatever changes the hint has to call
  // updateGeometry.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFont(fontBottone());
}

BottoneRilievo* BottoneRilievo::rilievo(const QString& testo, QWidget* parent) {
  return new BottoneRilievo(testo, Tipo::normale, false, parent);
}
BottoneRilievo* BottoneRilievo::rilievoPrincipale(const QString& testo, QWidget* parent) {
  return new BottoneRilievo(testo, Tipo::principale, false, parent);
}
BottoneRilievo* BottoneRilievo::rilievoPericolo(const QString& testo, QWidget* parent) {
  return new BottoneRilievo(testo, Tipo::pericolo, false, parent);
}
BottoneRilievo* BottoneRilievo::rilievoTondo(Simbolo simbolo, QWidget* parent) {
  auto* b = new BottoneRilievo({}, Tipo::normale, true, parent);
  b->impostaSimbolo(simbolo);
  return b;
}

void BottoneRilievo::impostaTipo(Tipo tipo) {
  tipo_ = tipo;
  update();
}

void BottoneRilievo::impostaTondo(bool tondo) {
  tondo_ = tondo;
  updateGeometry();
  update();
}

void BottoneRilievo::impostaSimbolo(std::optional<Simbolo> simbolo) {
  simbolo_ = simbolo;
  updateGeometry();
  update();
}

void BottoneRilievo::impostaMargine(int margine) {
  // A negative margin counts as 0; below that the widget would be smaller than its capsule.
  margine_ = std::max(0, margine);
  updateGeometry();
  update();
}

QSize BottoneRilievo::sizeHint() const {
  qreal w = altezzaCapsula;
  if (!tondo_) {
    const qreal testo = text().isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(text());
    qreal contenuto = testo;
    if (simbolo_) contenuto += latoSimbolo + (testo > 0 ? spazioSimbolo : 0);
    // A label 50.3 wide with a symbol needs 50.3 + 15 + 6 = 71.3, rounded up to 72, and 2 × 16 of
    // padding makes the capsule 104 wide. A symbol without text adds no gap.
    w = std::ceil(contenuto) + 2 * imbottitura;
  }
  return QSize(int(w) + 2 * margine_, int(altezzaCapsula) + 2 * margine_);
}

QRectF BottoneRilievo::forma() const {
  // The capsule keeps its label's width, centred in whatever the layout gave.
  const qreal w = sizeHint().width() - 2 * margine_;
  // With w = 104 in a widget 140 wide the capsule starts at x = 18. In a widget narrower than w
  // the start is negative and both ends are cut.
  return QRectF((width() - w) / 2, (height() - altezzaCapsula) / 2, w, altezzaCapsula);
}

bool BottoneRilievo::hitButton(const QPoint& pos) const {
  // The half-pixel shift tests the centre of the clicked pixel instead of its top-left corner.
  return Forma::capsula().percorso(forma()).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void BottoneRilievo::changeEvent(QEvent* e) {
  // This event also arrives when a parent container is enabled or disabled.
  if (e->type() == QEvent::EnabledChange) update();
  QAbstractButton::changeEvent(e);
}

void BottoneRilievo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const QRectF r = forma();
  const AspettoBottone a = aspettoBottone(tipo_, isEnabled(), isDown());
  const Forma capsula = Forma::capsula();

  if (a.ombraEsterna) {
    // The primary button's own warm contact shadow, half a point below.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0.43f, 0.2f, 0.0f, 0.25f));
    // The shift and the growth cancel out at the top and add up to 1 at the bottom, so the surface
    // painted next leaves only a thin rim of this shadow visible. It has to be drawn before that
    // surface.
    p.drawPath(capsula.percorso(r.translated(0, 0.5).adjusted(-0.5, -0.5, 0.5, 0.5)));
  }
  switch (a.fondo) {
    case AspettoBottone::Fondo::piatto:
      p.setPen(Qt::NoPen);
      p.setBrush(a.riempimento.in(s));
      p.drawPath(capsula.percorso(r));
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Rilievo::bordo.in(s), 1));
      // Inset by half the pen's width, so the outline stays inside the capsule's edge.
      p.drawPath(capsula.percorso(r.adjusted(0.5, 0.5, -0.5, -0.5)));
      break;
    case AspettoBottone::Fondo::rilievo:
      inRilievo(p, r, capsula, s, false, a.riempimento);
      break;
    case AspettoBottone::Fondo::incavato:
      incavato(
          p, r, capsula,
          ColoriIncavo{a.riempimento.in(s), a.ombra.in(s), a.luce.in(s), Rilievo::bordo.in(s)});
      break;
  }
  if (fuocoDaTastiera(this)) disegnaAnelloFuoco(p, r, r.height() / 2, s);

  const QColor colore = a.testo.in(s);
  const QFontMetricsF fm(font());
  const qreal larghezzaTesto = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
  // The same sum as in sizeHint but without rounding, used to centre symbol and label as one
  // group. A change to one of the two sums must be made in the other, or the text drifts off the
  // padding.
  qreal contenuto = larghezzaTesto;
  if (simbolo_) contenuto += latoSimbolo + (larghezzaTesto > 0 ? spazioSimbolo : 0);
  qreal x = r.center().x() - contenuto / 2;
  if (simbolo_) {
    disegnaSimbolo(p, *simbolo_,
                   QRectF(x, r.center().y() - latoSimbolo / 2, latoSimbolo, latoSimbolo), colore);
    x += latoSimbolo + spazioSimbolo;
  }
  if (larghezzaTesto > 0) {
    p.setPen(colore);
    p.setFont(font());
    // The extra 1 leaves slack so that rounding in the text layout does not cut the last glyph.
    p.drawText(QRectF(x, r.top(), larghezzaTesto + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
  }
}

}  // namespace zafolvi::ui
