/*
 * Shows and drives one window's open menu as an overlay on its root widget. GestoreMenu knows
 * which menu is open; its cambiato signal runs sincronizza, which copies the rows and anchor, lays
 * them out and starts the transition. Painting, hit testing and scrolling work from that copy,
 * which survives while the panel fades out. The mouse reaches the layer directly, but keys come
 * through an application-wide filter because the layer takes no focus. Choices and closing go to
 * GestoreMenu, and aperto_ changes in sincronizza alone.
 */
#include "ui/kit/StratoMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

#include "ui/kit/Animazione.h"
#include "ui/kit/CorniceInFinestra.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/PosizioneMenu.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
constexpr double durataMs = 120;
constexpr double larghezzaIndicatore = 4;

// Measures with the same font and text that paintEvent draws, rounded up so that a fraction of a
// unit is not lost.
QSizeF misuraTesto(const VoceMenu& v) {
  const QFontMetricsF fm(menu::fontRiga(v));
  return {std::ceil(fm.horizontalAdvance(menu::testoRiga(v))), std::ceil(fm.height())};
}
}  // namespace

// `radice` must not be null; a null `g` selects the shared manager. The closing sincronizza()
// picks up a menu that is already open.
StratoMenu::StratoMenu(QWidget* radice, const QString& finestra, GestoreMenu* g)
    : QWidget(radice), radice_(radice), finestra_(finestra), g_(g ? g : &GestoreMenu::shared()) {
  radice->setProperty("zafolvi.radiceMenu", true);
  if (finestra != finestraPrincipale) CorniceInFinestra::impostaFinestraMenu(radice, finestra);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(radice->rect());
  hide();
  radice->installEventFilter(this);
  qApp->installEventFilter(this);
  connect(g_, &GestoreMenu::cambiato, this, &StratoMenu::sincronizza);
  sincronizza();
}

StratoMenu::~StratoMenu() {
  if (qApp) qApp->removeEventFilter(this);
}

// Asks the manager directly, whereas aperto_ is the state at the last sincronizza().
bool StratoMenu::mostra() const { return g_->apertoPer(finestra_); }

void StratoMenu::sincronizza() {
  const bool ora = mostra();
  if (ora) {
    // A new menu (or the same replaced): snapshot its rows and place.
    voci_ = g_->voci();
    punto_ = g_->punto();
    ancora_ = g_->ancora();
    larghezzaMinima_ = g_->larghezzaMinima();
    scorrimento_ = 0;
    sopra_ = -1;
    premuta_ = -1;
    misura();
    // Tested before aperto_ is set: a menu replaced while open keeps its transition and does not
    // fade in again.
    if (!aperto_) inizio_ = Animazione::adesso();
    aperto_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setGeometry(radice_ ? radice_->rect() : rect());
    show();
    raise();
    update();
    return;
  }
  if (!aperto_) return;
  aperto_ = false;
  sopra_ = -1;
  premuta_ = -1;
  inizio_ = Animazione::adesso();
  // The leaving panel takes no clicks; once faded it is hidden.
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  // If the transition already counts as finished, hide now; otherwise paintEvent runs the fade and
  // hides the layer at its end.
  if (Animazione::progresso(inizio_, durataMs) >= 1)
    hide();
  else
    update();
}

void StratoMenu::misura() { lista_ = menu::disponi(voci_, larghezzaMinima_, misuraTesto); }

double StratoMenu::altezzaMassima() const { return menu::altezzaMassima(height(), ancora_); }

bool StratoMenu::scorre() const {
  return menu::scorre(lista_.dimensione.height(), altezzaMassima());
}

// Computed from the layer's current size on each call, so it follows a resize. The height is
// limited first because the position depends on it.
QRectF StratoMenu::rettangoloPannello() const {
  QSizeF s = lista_.dimensione;
  if (scorre()) s.setHeight(altezzaMassima());
  return QRectF(menu::posizione(size(), punto_, s, ancora_), s);
}

// Converts to list coordinates: with the panel's top at 100 and a scroll of 30, a pointer at y 110
// is at 40 in the list. Outside the panel the result is -1.
int StratoMenu::rigaAl(QPointF p) const {
  const QRectF pannello = rettangoloPannello();
  if (!pannello.contains(p)) return -1;
  return menu::rigaIn(lista_, p - pannello.topLeft() + QPointF(0, scorrimento_));
}

// A 500-high list in a 300-high panel scrolls from 0 to 200; a list that fits stays at 0.
void StratoMenu::scorriA(double y) {
  const double massimo = std::max(0.0, lista_.dimensione.height() - rettangoloPannello().height());
  scorrimento_ = std::clamp(y, 0.0, massimo);
  update();
}

void StratoMenu::paintEvent(QPaintEvent*) {
  const double k = Animazione::easeOut(Animazione::progresso(inizio_, durataMs));
  const double presenza = aperto_ ? k : 1 - k;
  // Each frame requests the next about 16 ms later until the transition ends.
  if (k < 1) QTimer::singleShot(16, this, qOverload<>(&QWidget::update));
  if (!aperto_ && k >= 1) {
    // Hiding waits until painting is over, and aperto_ is checked again because a menu may have
    // opened meanwhile.
    QTimer::singleShot(0, this, [this] {
      if (!aperto_) hide();
    });
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const QRectF pannello = rettangoloPannello();
  // Enters and leaves scaled from 0.97 around its top edge, with a fade.
  p.setOpacity(presenza);
  const double scala = 0.97 + 0.03 * presenza;
  p.translate(pannello.center().x(), pannello.top());
  p.scale(scala, scala);
  p.translate(-pannello.center().x(), -pannello.top());

  inRilievo(p, pannello, Forma::arrotondata(menu::raggioPannello), s, true, Rilievo::sfondo);
  p.save();
  p.setClipPath(Forma::arrotondata(menu::raggioPannello).percorso(pannello));
  // From here the painter uses list coordinates, so the rectangles in lista_ apply unchanged.
  p.translate(pannello.topLeft() - QPointF(0, scorrimento_));
  for (std::size_t i = 0; i < voci_.size(); ++i) {
    const VoceMenu& v = voci_[i];
    const QRectF r = lista_.righe[i];
    if (r.bottom() < scorrimento_ || r.top() > scorrimento_ + pannello.height()) continue;
    switch (v.tipo) {
      case VoceMenu::Tipo::separatore:
        p.fillRect(QRectF(r.left() + 8, r.center().y() - 0.5, r.width() - 16, 1),
                   Rilievo::bordo.in(s));
        break;
      case VoceMenu::Tipo::titolo:
        p.setFont(menu::fontRiga(v));
        p.setPen(Rilievo::tenue.in(s));
        p.drawText(r.adjusted(12, 6, -12, -1), Qt::AlignLeft | Qt::AlignVCenter,
                   menu::testoRiga(v));
        break;
      case VoceMenu::Tipo::voce: {
        const Forma f = Forma::arrotondata(menu::raggioRiga);
        switch (menu::fondo(v, int(i) == sopra_)) {
          case menu::Fondo::incavato:
            incavato(p, r, f, s);
            break;
          case menu::Fondo::rilievo:
            inRilievo(p, r, f, s, false, Rilievo::sfondo);
            break;
          case menu::Fondo::nessuno:
            break;
        }
        p.setFont(menu::fontRiga(v));
        p.setPen(menu::coloreTesto(v).in(s));
        p.drawText(r.adjusted(12, 7, -12, -7), Qt::AlignLeft | Qt::AlignVCenter,
                   menu::testoRiga(v));
        break;
      }
    }
  }
  // Drops the clip and the scroll offset, so the indicator stays fixed to the panel.
  p.restore();
  if (scorre()) {
    // The scroll indicator: a thin capsule along the right edge.
    const double h = pannello.height() - 2 * menu::raggioPannello;
    const double tot = lista_.dimensione.height();
    // The length is the visible share of the track, at least 24. With a 280 track, a 300 panel and
    // a 600 list it is 140; at scroll 150 of 300 it has moved 70 of the remaining 140.
    const double lung = std::max(24.0, h * pannello.height() / tot);
    const double corsa = h - lung;
    const double massimo = tot - pannello.height();
    const double y =
        pannello.top() + menu::raggioPannello + (massimo > 0 ? corsa * scorrimento_ / massimo : 0);
    QColor c = Rilievo::tenue.in(s);
    c.setAlphaF(0.6f);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const QRectF ind(pannello.right() - 4 - larghezzaIndicatore, y, larghezzaIndicatore, lung);
    p.drawRoundedRect(ind, larghezzaIndicatore / 2, larghezzaIndicatore / 2);
  }
}

void StratoMenu::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (!aperto_) return;
  if (!rettangoloPannello().contains(e->position())) {
    // Outside the panel: the click closes the menu and goes no further.
    g_->chiudi();
    return;
  }
  premuta_ = e->button() == Qt::LeftButton ? rigaAl(e->position()) : -1;
}

void StratoMenu::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (!aperto_ || e->button() != Qt::LeftButton) return;
  const int i = rigaAl(e->position());
  // Cleared even when the release misses, so a press counts once and chooses only if both ends
  // fall on the same row.
  const int premuta = std::exchange(premuta_, -1);
  if (i >= 0 && i == premuta) {
    const VoceMenu v = voci_[std::size_t(i)];  // a copy: the action may replace the rows
    g_->scegli(v);
  }
}

void StratoMenu::mouseMoveEvent(QMouseEvent* e) {
  const int i = aperto_ ? rigaAl(e->position()) : -1;
  if (i != sopra_) {
    sopra_ = i;
    update();
  }
}

void StratoMenu::leaveEvent(QEvent*) {
  if (sopra_ != -1) {
    sopra_ = -1;
    update();
  }
}

void StratoMenu::wheelEvent(QWheelEvent* e) {
  e->accept();
  if (!aperto_ || !scorre()) return;
  // A wheel notch of 120 moves 40 units; devices that report pixels are followed exactly. Turning
  // down gives a negative value, which the subtraction makes a larger offset.
  const double passi =
      e->pixelDelta().isNull() ? e->angleDelta().y() / 120.0 * 40 : double(e->pixelDelta().y());
  scorriA(scorrimento_ - passi);
  // The rows moved under a still pointer, so the highlighted one is looked up again.
  sopra_ = rigaAl(e->position());
}

// Steps over rows that cannot be chosen and stops at the ends without wrapping. With nothing
// highlighted, Down starts at the first row and Up at the last. If rows 0 and 2 cannot be chosen,
// Down goes from none to 1, then to 3.
void StratoMenu::spostaSopra(int direzione) {
  const int n = int(voci_.size());
  int i = sopra_;
  for (int passo = 0; passo < n; ++passo) {
    i = i < 0 ? (direzione > 0 ? 0 : n - 1) : i + direzione;
    if (i < 0 || i >= n) return;
    if (voci_[std::size_t(i)].sceglibile()) break;
  }
  if (i < 0 || i >= n || !voci_[std::size_t(i)].sceglibile()) return;
  sopra_ = i;
  // Keep the row in view.
  const QRectF r = lista_.righe[std::size_t(i)];
  const double h = rettangoloPannello().height();
  if (r.top() - menu::imbottituraLista < scorrimento_) scorriA(r.top() - menu::imbottituraLista);
  if (r.bottom() + menu::imbottituraLista > scorrimento_ + h)
    scorriA(r.bottom() + menu::imbottituraLista - h);
  update();
}

// The application filter sees keys sent to the native window as well as to widgets, so both are
// matched; other windows keep theirs.
bool StratoMenu::tastoPerMe(QObject* o) const {
  if (!radice_) return false;
  if (auto* w = qobject_cast<QWidget*>(o)) return w->window() == radice_->window();
  return o == static_cast<QObject*>(radice_->window()->windowHandle());
}

bool StratoMenu::eventFilter(QObject* o, QEvent* e) {
  // A newly added child is stacked on top of its siblings, so a visible layer has to be raised
  // again.
  if (o == radice_ && (e->type() == QEvent::Resize || e->type() == QEvent::ChildAdded)) {
    setGeometry(radice_->rect());
    if (isVisible()) raise();
    return false;
  }
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && mostra() &&
      tastoPerMe(o)) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool mio = k->key() == Qt::Key_Escape || k->key() == Qt::Key_Up ||
                     k->key() == Qt::Key_Down || k->key() == Qt::Key_Return ||
                     k->key() == Qt::Key_Enter;
    if (!mio) return false;
    // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which is handled
    // below.
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();  // the menu's keys before any shortcut of the window
      return false;
    }
    switch (k->key()) {
      case Qt::Key_Escape:
        g_->chiudi();
        break;
      case Qt::Key_Up:
        spostaSopra(-1);
        break;
      case Qt::Key_Down:
        spostaSopra(1);
        break;
      // Return or Enter with no row highlighted does nothing, but is still consumed.
      default:
        if (sopra_ >= 0) {
          const VoceMenu v = voci_[std::size_t(sopra_)];
          g_->scegli(v);
        }
        break;
    }
    return true;
  }
  return false;
}

}  // namespace zafolvi::ui
