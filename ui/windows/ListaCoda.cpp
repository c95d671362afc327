/*
 * Shows the conversion queue as a raised surface with a header line, column titles, scrolled rows
 * and a drop zone, and turns clicks and keys into selection changes and menus. ricalcolaRighe lays
 * out the areas and stores the top and height of each row; hit testing, tooltips, the hover
 * preview and painting all read those arrays, so it must run after a change of items or size.
 * VistaRighe owns the scrolling and passes its events and painting back to ListaCoda. Input goes
 * through agisci, which has riduci work out the new selection and then carries out the effect it
 * returns.
 */
#include "ui/windows/ListaCoda.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "core/Lingua.h"
#include "queue/QueueModel.h"
#include "ui/kit/Animazione.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/CorniceInFinestra.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/Superfici.h"
#include "ui/windows/AnteprimaSopra.h"
#include "ui/windows/BarraAvanzamento.h"
#include "ui/windows/IntestazioneCoda.h"
#include "ui/windows/RigaCoda.h"
#include "ui/windows/ServizioAnteprime.h"
#include "ui/windows/ZonaRilascio.h"

namespace zafolvi::ui {
namespace {

constexpr double margine = 18;  // outside and inside the list's raised surface
constexpr double spazioRighe = 9;
constexpr double paddingRigheY = 8;
constexpr double strisciaVuota = 40;  // under the rows; a click there empties the selection
constexpr double ombraRiga = 9;       // how far a row's shadow reaches

QString q(const std::string& s) { return QString::fromStdString(s); }

QFont fontTitolo() { return fontKit(15, QFont::DemiBold); }
QFont fontConteggi() { return fontKit(12); }
QFont fontColonne() {
  QFont f = fontMono(10);
  f.setWeight(QFont::DemiBold);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  return f;
}

}  // namespace

// The rows' scroll indicator, in the list's right margin: a thin capsule in
// the faint text colour, the length of the visible share; dragging it scrolls.
class IndicatoreScorrimento : public QWidget {
 public:
  IndicatoreScorrimento(QScrollBar* barra, QWidget* padre) : QWidget(padre), barra_(barra) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const QRectF m = maniglia();
    // The rectangle is empty when there is nothing to scroll, and then nothing is drawn.
    if (m.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = Rilievo::tenue.in(schemaDi(this));
    c.setAlphaF(trascina_ ? 0.9f : 0.6f);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(m, m.width() / 2, m.width() / 2);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QRectF m = maniglia();
    if (!m.contains(e->position())) {
      // A press beside the handle moves one page towards the pointer and starts no drag.
      barra_->triggerAction(e->position().y() < m.top() ? QAbstractSlider::SliderPageStepSub
                                                        : QAbstractSlider::SliderPageStepAdd);
      return;
    }
    trascina_ = true;
    // The distance from the handle's top to the pointer is kept, so the handle does not jump when
    // the drag starts.
    presa_ = e->position().y() - m.top();
    update();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!trascina_) return;
    const double corsa = height() - maniglia().height();
    // With no room to move, the division below would be by zero.
    if (corsa <= 0) return;
    // With a height of 300 and a handle of 100, the travel is 200. If it was gripped 20 below its
    // top, a pointer at 120 gives (120 - 20) / 200 = 0.5, half of the scroll range.
    const double f = std::clamp((e->position().y() - presa_) / corsa, 0.0, 1.0);
    barra_->setValue(int(std::lround(f * barra_->maximum())));
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    trascina_ = false;
    update();
  }

 private:
  QRectF maniglia() const {
    // The bar's maximum plus one page is the whole content height. For 1000 of content in an area
    // of 250, that is 750 + 250, so the handle takes a quarter of the track, but never less than
    // 24, which keeps it easy to grab.
    const double tot = barra_->maximum() + barra_->pageStep();
    if (barra_->maximum() <= 0 || tot <= 0) return {};
    const double lung = std::max(24.0, height() * barra_->pageStep() / tot);
    const double y = (height() - lung) * barra_->value() / barra_->maximum();
    return QRectF((width() - 4) / 2.0, y, 4, lung);
  }
  QScrollBar* barra_;
  bool trascina_ = false;
  double presa_ = 0;
};

// The scrolled rows. Its scroll bar stays hidden (the list shows a thin
// indicator of its own in its margin), so the rows get the full width the
// column layout was computed for; the wheel and the keys still scroll it.
class VistaRighe : public QAbstractScrollArea {
 public:
  explicit VistaRighe(ListaCoda& lista) : QAbstractScrollArea(&lista), lista_(lista) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the hover preview would not
    // work.
    viewport()->setMouseTracking(true);
    // The rows lie on the flat middle of the list's surface: the viewport
    // paints that fill itself, so scrolling never repaints the list beneath.
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before painting, so dipingiRighe has to fill the whole area
    // it is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    animazione_.setInterval(16);
    // dipingiRighe starts and stops this timer; it runs only while a painted row needs animation.
    QObject::connect(&animazione_, &QTimer::timeout, viewport(), [this] { viewport()->update(); });
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] {
      // Scrolling moves the rows under a resting pointer, so the preview would belong to the wrong
      // one.
      lista_.chiudiSopra();
      viewport()->update();
    });
  }

  double scostamento() const { return verticalScrollBar()->value(); }
  QTimer animazione_;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(viewport());
    lista_.dipingiRighe(p, e->rect());
  }
  void mousePressEvent(QMouseEvent* e) override {
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = e->position();
    const int i = lista_.rigaIn(pos);
    const auto& items = lista_.model_.items();
    if (e->button() == Qt::LeftButton) {
      // The pill is tested before the selection is touched, so opening its menu leaves the
      // selection as it is.
      if (i >= 0 && lista_.rettangoloPillola(i).contains(pos)) {
        lista_.apriDemosaic(i);
        return;
      }
      if (i < 0) {
        // Only the strip under the rows empties the selection, not the gaps
        // between rows nor the empty area further down.
        if (lista_.inStrisciaVuota(pos)) lista_.agisci(azione::ClicVuoto{});
        return;
      }
      const auto mod = e->modifiers();
      lista_.agisci(azione::Clic{items[std::size_t(i)].id, bool(mod & Qt::ControlModifier),
                                 bool(mod & Qt::ShiftModifier), 1});
    } else if (e->button() == Qt::RightButton && i >= 0) {
      lista_.agisci(azione::TastoDestro{items[std::size_t(i)].id},
                    CorniceInFinestra::punto(viewport(), pos));
    }
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    const QPointF pos = e->position();
    const int i = lista_.rigaIn(pos);
    if (e->button() != Qt::LeftButton || i < 0 || lista_.rettangoloPillola(i).contains(pos)) {
      // Qt sends a double click in place of the second press. Where it has no meaning of its own,
      // it is handled as a press, so that two quick clicks on the pill or in the empty strip both
      // count.
      mousePressEvent(e);
      return;
    }
    const auto mod = e->modifiers();
    lista_.agisci(azione::Clic{lista_.model_.items()[std::size_t(i)].id,
                               bool(mod & Qt::ControlModifier), bool(mod & Qt::ShiftModifier), 2});
  }
  void mouseMoveEvent(QMouseEvent* e) override { lista_.aggiornaSopra(e->position()); }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Home)
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    else if (e->key() == Qt::Key_End)
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    else
      QAbstractScrollArea::keyPressEvent(e);
  }
  bool viewportEvent(QEvent* e) override {
    // Once the pointer is gone no more moves arrive, so the preview has to be closed here. The
    // event still goes on to the base class.
    if (e->type() == QEvent::Leave) lista_.chiudiSopra();
    if (e->type() == QEvent::ToolTip) {
      auto* h = static_cast<QHelpEvent*>(e);
      const QString t = lista_.suggerimento(QPointF(h->pos()));
      if (t.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(h->globalPos(), t, viewport());
      // The event counts as handled even without a text, so the default tooltip handling does not
      // run.
      return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
  }

 private:
  ListaCoda& lista_;
};

ListaCoda::ListaCoda(QueueModel& modello, QWidget* parent, ServizioAnteprime* anteprime)
    : QWidget(parent),
      model_(modello),
      anteprime_(anteprime ? anteprime : &ServizioAnteprime::condiviso()),
      caratteri_(std::make_unique<CaratteriRiga>()),
      conA1_(Modi::conA1()) {
  // Drops are the main window's: a drag over the list goes on to it, and it
  // tells the list when to light the drop zone (setDropTargeted).
  vista_ = new VistaRighe(*this);
  QScrollBar* barra = vista_->verticalScrollBar();
  indicatore_ = new IndicatoreScorrimento(barra, this);
  // A range change can come from a resize or from new items; the indicator shows only when there
  // is something to scroll and the rows themselves are visible.
  connect(barra, &QScrollBar::rangeChanged, indicatore_, [this](int a, int b) {
    indicatore_->setVisible(b > a && vista_->isVisible());
    indicatore_->update();
  });
  connect(barra, &QScrollBar::valueChanged, indicatore_, qOverload<>(&QWidget::update));

  // Changed items can alter the number and height of the rows, so the layout is computed again.
  // Selection and running state change only the look, and a repaint is enough for them. Both
  // repaint the list and the viewport, because the rows are painted on the latter.
  auto rifai = [this] {
    ricalcolaRighe();
    update();
    vista_->viewport()->update();
  };
  auto ridipingi = [this] {
    update();
    vista_->viewport()->update();
  };
  connect(&model_, &QueueModel::itemsChanged, this, rifai);
  connect(&model_, &QueueModel::selezioneChanged, this, ridipingi);
  connect(&model_, &QueueModel::isRunningChanged, this, ridipingi);
  connect(anteprime_, &ServizioAnteprime::pronta, this, [this] {
    vista_->viewport()->update();
    // If a preview is open when a thumbnail arrives, the hover step runs again at the current
    // pointer position, which replaces the empty picture with the real one.
    if (sopraRiga_ >= 0) aggiornaSopra(vista_->viewport()->mapFromGlobal(QCursor::pos()));
  });

  auto* tutto = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
  // Works from anywhere in the window, without the list having the focus.
  tutto->setContext(Qt::WindowShortcut);
  connect(tutto, &QShortcut::activated, this, [this] { agisci(azione::SelezionaTutto{}); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WindowShortcut);
  // riduci is told whether a menu is open, since closing it is one of the effects it can return.
  connect(esc, &QShortcut::activated, this,
          [this] { agisci(azione::Esc{menu_.aperto && menu_.aperto()}); });
  impostaMenu(menuDelKit(this));
  // The model's signals report later changes only, so the items it already holds are laid out
  // here.
  ricalcolaRighe();
}

ListaCoda::~ListaCoda() = default;

std::vector<VoceMenu> vociDelKit(const std::vector<RigaMenuCoda>& righe,
                                 const std::function<void(const AzioneCoda&)>& scegli) {
  std::vector<VoceMenu> voci;
  for (const auto& r : righe) {
    switch (r.tipo) {
      case RigaMenuCoda::Tipo::separatore:
        voci.push_back(VoceMenu::separatore());
        break;
      case RigaMenuCoda::Tipo::titolo:
        voci.push_back(VoceMenu::titolo(q(r.testo)));
        break;
      case RigaMenuCoda::Tipo::voce:
        // Each entry holds its own copy of scegli and of its action, so it stays usable after
        // righe is gone.
        voci.push_back(
            VoceMenu::voce(q(r.testo), [scegli, a = r.azione] { scegli(a); },
                           {.spunta = r.spunta, .attiva = r.attiva, .pericolo = r.pericolo}));
        break;
    }
  }
  return voci;
}

// The functions keep the bare pointer, so lista has to outlive them.
ListaCoda::Menu menuDelKit(const QWidget* lista) {
  ListaCoda::Menu m;
  m.apri = [lista](const MenuCodaRichiesto& r) {
    auto voci = vociDelKit(r.righe, r.scegli);
    const QString finestra = CorniceInFinestra::finestraMenu(lista);
    // With a rectangle the menu is placed in relation to it, as for the pill; otherwise it opens
    // at the point of the click.
    if (r.sotto)
      GestoreMenu::shared().apri(std::move(voci), *r.sotto, finestra);
    else
      GestoreMenu::shared().apri(std::move(voci), r.punto, finestra);
  };
  // Escape here closes only a menu open in this window.
  m.aperto = [lista] {
    return GestoreMenu::shared().apertoPer(CorniceInFinestra::finestraMenu(lista));
  };
  m.chiudi = [] { GestoreMenu::shared().chiudi(); };
  return m;
}

void ListaCoda::setDropTargeted(bool v) {
  if (v == dropTargeted_) return;
  dropTargeted_ = v;
  update();
}

void ListaCoda::impostaMenu(Menu menu) { menu_ = std::move(menu); }

QAbstractScrollArea* ListaCoda::area() const { return vista_; }
QWidget* ListaCoda::superficieRighe() const { return vista_->viewport(); }
QScrollBar* ListaCoda::barraVerticale() const { return vista_->verticalScrollBar(); }

// --- geometry ---

void ListaCoda::resizeEvent(QResizeEvent*) { ricalcolaRighe(); }

// Divides the widget from the outside in: the surface lies 18 inside the edge and the contents 18
// further in, so a width of 600 leaves 528. The header is measured from the top and the small drop
// zone from the bottom, and the rows get what remains between them.
void ListaCoda::disponi() {
  superficie_ = QRectF(rect()).adjusted(margine, margine, -margine, -margine);
  contenuto_ = superficie_.adjusted(margine, margine, -margine, -margine);
  const QFontMetricsF t(fontTitolo()), c(fontConteggi());
  // The larger ascent of the two fonts sets the baseline, so neither text rises above the
  // contents' top.
  lineaBase_ = contenuto_.top() + std::max(t.ascent(), c.ascent());
  const double sotto = lineaBase_ + std::max(t.descent(), c.descent()) + 12;
  const bool vuota = model_.items().empty();
  // An empty queue has no titles and no rows: the large drop zone fills the room under the header.
  // The rectangles not in use are emptied, so that hit tests on them fail.
  if (vuota) {
    zonaGrande_ = QRectF(contenuto_.left(), sotto, contenuto_.width(),
                         std::max(0.0, contenuto_.bottom() - sotto));
    titoli_ = zonaPiccola_ = {};
    vista_->hide();
    indicatore_->hide();
    return;
  }
  zonaGrande_ = {};
  titoli_ = QRectF(contenuto_.left() + 12, sotto, contenuto_.width() - 24,
                   QFontMetricsF(fontColonne()).height());
  const double zh = altezzaZonaPiccola();
  zonaPiccola_ = QRectF(contenuto_.left(), contenuto_.bottom() - zh, contenuto_.width(), zh);
  const double cima = titoli_.bottom() + 6;
  // The view is 6 wider than the contents on both sides and the rows are drawn 6 inside it. They
  // line up with the contents, and their shadows have some room before the viewport cuts them.
  const QRectF area(contenuto_.left() - 6, cima, contenuto_.width() + 12,
                    std::max(0.0, zonaPiccola_.top() - 6 - cima));
  vista_->setGeometry(area.toAlignedRect());
  indicatore_->setGeometry(
      QRectF(contenuto_.right() + 8, area.top(), 8, area.height()).toAlignedRect());
  vista_->show();
}

// disponi comes first because the column widths, and through them the row heights, depend on the
// contents' width. Tops and heights are in content coordinates, with scrolling left out, so a
// scroll needs no new calculation.
void ListaCoda::ricalcolaRighe() {
  disponi();
  colonne_ = disposizione(contenuto_.width() - 24);
  double stato = 0;
  for (const auto& [c, w] : colonne_)
    if (c == ColonnaCoda::stato) stato = w;
  // The height depends on the status and the width of the status column, so it is worked out once
  // per status and not per item. The status serves as the index and must lie in 0...6.
  for (int s = 0; s < 7; ++s) altezzaPerStato_[s] = altezzaRiga(ItemStatus(s), stato, *caratteri_);

  const auto& items = model_.items();
  inizio_.resize(items.size());
  altezza_.resize(items.size());
  double y = paddingRigheY;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The tops rise from row to row, which the binary searches in rigaIn and dipingiRighe rely on.
    // Two rows of height 50 start at 8 and 8 + 50 + 9 = 67.
    inizio_[i] = y;
    altezza_[i] = altezzaPerStato_[int(items[i].status)];
    y += altezza_[i] + spazioRighe;
  }
  // The loop adds a gap after the last row too, and it is taken off again here. For two rows of
  // height 50: 126 - 9 + 8 + 40 = 165.
  altezzaContenuto_ = items.empty() ? 0 : y - spazioRighe + paddingRigheY + strisciaVuota;
  QScrollBar* barra = vista_->verticalScrollBar();
  // The area's own size: its viewport (no frame, no bars) follows it only
  // once the area has had its resize event.
  const int alta = vista_->height();
  // When the content gets shorter, setRange also pulls the current position back into the new
  // range.
  barra->setRange(0, std::max(0, int(std::ceil(altezzaContenuto_)) - alta));
  barra->setPageStep(std::max(1, alta));
  barra->setSingleStep(int(MisureRiga::altezzaMinima + spazioRighe));
  // rangeChanged is not emitted when the range stays the same, yet the view may just have been
  // shown or hidden, so the indicator is also set here.
  indicatore_->setVisible(vista_->isVisible() && barra->maximum() > 0);
}

// The rectangle is in viewport coordinates. It is null for an index out of range and for a row
// scrolled wholly out of view; the functions below test for that. A partly visible row gives its
// full rectangle.
QRectF ListaCoda::rettangoloRiga(int i) const {
  if (i < 0 || std::size_t(i) >= inizio_.size()) return {};
  const double y = inizio_[std::size_t(i)] - vista_->verticalScrollBar()->value();
  const QRectF r(6, y, vista_->width() - 12, altezza_[std::size_t(i)]);
  return r.intersects(QRectF(0, 0, vista_->width(), vista_->height())) ? r : QRectF();
}

QRectF ListaCoda::rettangoloPillola(int i) const {
  const QRectF r = rettangoloRiga(i);
  if (r.isNull()) return {};
  const auto c = cella(colonne_, r, ColonnaCoda::demosaic);
  ContestoRiga ctx;
  ctx.conA1 = conA1_;
  ctx.caratteri = caratteri_.get();
  return ui::rettangoloPillola(*c, model_.items()[std::size_t(i)], ctx);
}

QRectF ListaCoda::rettangoloMiniatura(int i) const {
  const QRectF r = rettangoloRiga(i);
  if (r.isNull()) return {};
  return ui::rettangoloMiniatura(*cella(colonne_, r, ColonnaCoda::nome));
}

// Finds the last row whose top is not below the point, then rules out the gaps and the side
// margins. With rows of height 50 at 8 and 67, y = 70 gives row 1, y = 60 lies past 58 and gives
// -1, and y = 5 is above the first row. An empty queue gives -1 as well.
int ListaCoda::rigaIn(QPointF p) const {
  const double y = p.y() + vista_->verticalScrollBar()->value();
  auto it = std::upper_bound(inizio_.begin(), inizio_.end(), y);
  if (it == inizio_.begin()) return -1;
  const auto i = std::size_t(it - inizio_.begin() - 1);
  if (y > inizio_[i] + altezza_[i]) return -1;  // in the gap under it
  if (p.x() < 6 || p.x() > vista_->width() - 6) return -1;
  return int(i);
}

bool ListaCoda::inStrisciaVuota(QPointF p) const {
  const double y = p.y() + vista_->verticalScrollBar()->value();
  // The strip is the last 40 of the content: with a content height of 165 it runs from 125 to 165.
  // In a tall window the area below that does not count.
  return !inizio_.empty() && y >= altezzaContenuto_ - strisciaVuota && y <= altezzaContenuto_ &&
         p.x() >= 6 && p.x() <= vista_->width() - 6;
}

std::vector<QUuid> ListaCoda::ordine() const {
  std::vector<QUuid> v;
  v.reserve(model_.items().size());
  for (const auto& i : model_.items()) v.push_back(i.id);
  return v;
}

// --- selection and menus ---

void ListaCoda::agisci(const AzioneSelezione& a, QPointF puntoMenu) {
  // The selection lives in the model and the anchor in this widget; riduci gets both with the
  // display order, and both are written back before the effect is carried out.
  const EsitoSelezione e = riduci({model_.selezione(), ancora_}, ordine(), a);
  ancora_ = e.stato.ancora;
  model_.setSelezione(e.stato.selezione);
  switch (e.effetto) {
    case EsitoSelezione::Effetto::nessuno:
      break;
    case EsitoSelezione::Effetto::rivela:
      model_.mostraNelFinder(e.ids);
      break;
    case EsitoSelezione::Effetto::chiudiMenu:
      if (menu_.chiudi) menu_.chiudi();
      break;
    case EsitoSelezione::Effetto::apriMenu: {
      if (!menu_.apri) break;
      MenuCodaRichiesto m;
      m.righe = vociMenuContesto(model_.items(), e.ids, model_.isRunning(), conA1_);
      m.punto = puntoMenu;
      // The ids are copied into the function, so the choice applies to the rows the menu was
      // opened for, even if the selection changes meanwhile.
      m.scegli = [this, ids = e.ids](const AzioneCoda& azione) { esegui(model_, azione, ids); };
      menu_.apri(m);
      break;
    }
  }
}

void ListaCoda::apriDemosaic(int i) {
  const QueueItem& item = model_.items()[std::size_t(i)];
  if (!pillolaAttiva(item, model_.isRunning()) || !menu_.apri) return;
  const QRectF pillola = rettangoloPillola(i);
  MenuCodaRichiesto m;
  m.righe = vociMenuDemosaic(item, conA1_);
  // The pill's rectangle is in viewport coordinates and the menu works in those of the window.
  m.sotto =
      QRectF(vista_->viewport()->mapTo(window(), pillola.topLeft().toPoint()), pillola.size());
  m.punto = QPointF(m.sotto->left(), m.sotto->bottom() + 6);
  // Who receives the choice is settled when the menu opens, from the selection at that moment.
  m.scegli = [this, ids = destinatariPillola(item, model_.selezione())](const AzioneCoda& a) {
    esegui(model_, a, ids);
  };
  menu_.apri(m);
}

QString ListaCoda::suggerimento(QPointF p) const {
  const int i = rigaIn(p);
  if (i < 0) return {};
  const QRectF r = rettangoloRiga(i);
  for (const auto& [c, w] : colonne_) {
    const QRectF z = *cella(colonne_, r, c);
    // Each column's zone includes the gap to its right, so there is no dead spot between two
    // columns.
    if (p.x() >= z.left() && p.x() < z.left() + w + Colonne::spazio)
      return q(suggerimentoCella(model_.items()[std::size_t(i)], c, conA1_));
  }
  return {};
}

// --- hover preview ---

void ListaCoda::aggiornaSopra(QPointF p) {
  const int i = rigaIn(p);
  // Only the thumbnail opens the preview; elsewhere in the row, or outside the rows, an open one
  // is closed.
  if (i < 0 || !rettangoloMiniatura(i).contains(p)) {
    chiudiSopra();
    return;
  }
  const QueueItem& item = model_.items()[std::size_t(i)];
  const Miniatura* m = anteprime_->richiedi(item.url);
  // Created on first use as a child of the window, so the picture can reach beyond the list's
  // edges.
  if (!sopra_) sopra_ = new AnteprimaSopra(window());
  const QRectF mini = rettangoloMiniatura(i);
  const QRectF inFinestra(vista_->viewport()->mapTo(window(), mini.topLeft().toPoint()),
                          mini.size());
  sopraRiga_ = i;
  // Without a thumbnail yet, an empty image is passed; the pronta signal brings control back here
  // because sopraRiga_ is already set.
  sopra_->mostra(m ? m->grande : QImage(), inFinestra);
}

void ListaCoda::chiudiSopra() {
  // Setting -1 also keeps thumbnails that arrive later from opening the preview again.
  sopraRiga_ = -1;
  if (sopra_) sopra_->nascondi();
}

// --- painting ---

void ListaCoda::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  inRilievo(p, superficie_, Forma::arrotondata(18), s, true);

  // Header: the title and the counts on one baseline.
  const QString titolo = q(titoloCoda(model_.items().size()));
  p.setFont(fontTitolo());
  p.setPen(Rilievo::testo.in(s));
  p.drawText(QPointF(contenuto_.left(), lineaBase_), titolo);
  const double dopo =
      contenuto_.left() + QFontMetricsF(fontTitolo()).horizontalAdvance(titolo) + 10;
  p.setFont(fontConteggi());
  p.setPen(Rilievo::tenue.in(s));
  const QString conti = q(conteggiCoda(model_.items(), model_.selezionati()));
  p.save();
  // In a narrow window the counts are cut at the contents' right edge instead of running over the
  // surface's border.
  p.setClipRect(
      QRectF(dopo, contenuto_.top(), std::max(0.0, contenuto_.right() - dopo), lineaBase_ + 10));
  p.drawText(QPointF(dopo, lineaBase_), conti);
  p.restore();

  if (model_.items().empty()) {
    disegnaZonaRilascio(p, zonaGrande_, true, evidenziata(), s);
    // disponi has emptied the title and small zone rectangles in this case, so there is nothing
    // more to draw.
    return;
  }
  p.setFont(fontColonne());
  p.setPen(Rilievo::tenue.in(s));
  double x = titoli_.left();
  for (const auto& [c, w] : colonne_) {
    // At natural size, never cut: a title may run into the next column's gap.
    p.drawText(QRectF(x, titoli_.top(), 1000, titoli_.height()), Qt::AlignLeft | Qt::AlignVCenter,
               q(Colonne::titolo(c)).toUpper());
    // The step is the column's width plus the gap, the same spacing that suggerimento counts on
    // for the cells.
    x += w + Colonne::spazio;
  }
  disegnaZonaRilascio(p, zonaPiccola_, false, evidenziata(), s);
}

void ListaCoda::dipingiRighe(QPainter& p, const QRect& zona) {
  p.fillRect(zona, Rilievo::sfondo.in(schemaDi(this)));
  p.setRenderHint(QPainter::Antialiasing);
  const auto& items = model_.items();
  const double dy = vista_->verticalScrollBar()->value();
  // The area to repaint is turned into content coordinates and widened by 9 both ways, because a
  // row just outside it can still cast its shadow into it.
  const double cima = zona.top() + dy - ombraRiga, fondo = zona.bottom() + dy + ombraRiga;
  // The first row whose bottom reaches the area, by its top.
  auto da = std::upper_bound(inizio_.begin(), inizio_.end(), cima - MisureRiga::altezzaMinima * 4);
  // The search looks at tops only and starts from a mark set higher than needed; the step back
  // takes the row that begins at or before it. The loop below then skips the rows that end above
  // the area.
  std::size_t i = da == inizio_.begin() ? 0 : std::size_t(da - inizio_.begin() - 1);
  while (i < items.size() && inizio_[i] + altezza_[i] < cima) ++i;

  ContestoRiga ctx;
  ctx.schema = schemaDi(this);
  ctx.conA1 = conA1_;
  ctx.inCorso = model_.isRunning();
  // Read once for the whole pass, so all moving bars show the same instant.
  ctx.secondi = secondiAnimazione();
  ctx.caratteri = caratteri_.get();
  const auto& selezione = model_.selezione();
  const double larghezza = vista_->width() - 12;
  bool animata = false;
  const std::size_t primo = i;
  // The loop ends at the first row below the area, so painting asks for thumbnails only for the
  // rows it draws.
  for (; i < items.size() && inizio_[i] <= fondo; ++i) {
    const QueueItem& item = items[i];
    const QRectF riga(6, inizio_[i] - dy, larghezza, altezza_[i]);
    disegnaRiga(p, riga, item, colonne_, selezione.contains(item.id),
                anteprime_->richiedi(item.url), ctx);
    animata = animata || item.status == ItemStatus::converting;
  }
  // The range is half open: the second number is one past the last painted row.
  dipinte_ = {int(primo), int(i)};
  // Only a sweeping bar on screen keeps the rows redrawing frame after frame.
  if (animata && !Animazione::spente()) {
    // Starting a running timer would begin its interval again, so repaints from other causes, such
    // as scrolling, could keep delaying the next frame.
    if (!vista_->animazione_.isActive()) vista_->animazione_.start();
  } else {
    vista_->animazione_.stop();
  }
}

// --- clicks outside the rows ---

void ListaCoda::mousePressEvent(QMouseEvent* e) {
  const QPointF p = e->position();
  // The zone not in use is an empty rectangle and contains no point, so no test for an empty queue
  // is needed.
  if (e->button() == Qt::LeftButton && (zonaGrande_.contains(p) || zonaPiccola_.contains(p)))
    agisci(azione::ClicVuoto{});
}

}  // namespace zafolvi::ui
