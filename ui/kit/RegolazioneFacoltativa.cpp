/*
 * Lays out and paints a title, a value text and two child controls that edit one bound
 * Regolazione. Each child writes straight to the binding through its lambdas, then signals this
 * widget, which refreshes itself and emits cambiato. disponi() works out every rectangle for a
 * given width, and the height, resize and paint code all take their geometry from it. The bound
 * state is not cached here: acceso() and testoValore() read it anew at each call.
 */
#include "ui/kit/RegolazioneFacoltativa.h"

#include <QPainter>

#include "core/Lingua.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/TestiCursori.h"

namespace zafolvi::ui {

namespace {
constexpr qreal spaziatura = 6;    // between the row and the slider
constexpr qreal spazioRiga = 8;    // between the row's items
constexpr qreal spazioMinimo = 6;  // the flexible space after the title
// The flexible space stands 8 from its neighbours like every item of the row.
constexpr qreal dopoTitolo = spazioRiga + spazioMinimo + spazioRiga;

QFont fontValore() { return fontMono(12); }
}  // namespace

RegolazioneFacoltativa::RegolazioneFacoltativa(const QString& titolo, Legame<Regolazione> valore,
                                               double lo, double hi, QWidget* parent)
    : QWidget(parent), titolo_(titolo), valore_(std::move(valore)) {
  using Modo = Regolazione::Modo;
  auto leggi = valore_.leggi;
  auto scrivi = valore_.scrivi;
  // The mode and the value are written each alone, over what is stored now.
  segmenti_ = new SegmentiRilievo<Modo>({{Modo::off, QStringLiteral("Off")},
                                         {Modo::auto_, QString::fromStdString(L("Auto"))},
                                         {Modo::on, QStringLiteral("On")}},
                                        {[leggi] { return leggi ? leggi().modo : Modo::auto_; },
                                         [leggi, scrivi](Modo m) {
                                           // The reader is needed as well as the writer, since the
                                           // field that is not being changed comes from it.
                                           if (!leggi || !scrivi) return;
                                           Regolazione r = leggi();
                                           r.modo = m;
                                           scrivi(r);
                                         }},
                                        this);
  cursore_ = new CursoreRilievo({[leggi] { return leggi ? leggi().valore : 0.0; },
                                 [leggi, scrivi](double v) {
                                   if (!leggi || !scrivi) return;
                                   Regolazione r = leggi();
                                   r.valore = v;
                                   scrivi(r);
                                 }},
                                lo, hi, 0, this);
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Minimum);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  setFocusProxy(segmenti_);
  // scelta arrives after the write, so aggiorna() already reads the new mode and can show or hide
  // the slider.
  connect(segmenti_, &SegmentiBase::scelta, this, [this] {
    aggiorna();
    emit cambiato();
  });
  // A drag leaves the mode alone, so the slider's visibility needs no check; the repaint measures
  // the new value text.
  connect(cursore_, &CursoreRilievo::cambiato, this, [this] {
    update();
    emit cambiato();
  });
  cursore_->setVisible(acceso());
}

// An unset reader counts as not on, which also keeps testoValore() from calling it.
bool RegolazioneFacoltativa::acceso() const {
  return valore_.leggi && valore_.leggi().modo == Regolazione::Modo::on;
}

QString RegolazioneFacoltativa::testoValore() const {
  return acceso() ? testoRegolazione(valore_.leggi().valore) : QString();
}

void RegolazioneFacoltativa::aggiorna() {
  const bool on = acceso();
  // isVisibleTo() ignores whether this widget itself is shown. With isVisible(), turning the mode
  // off inside a hidden page would compare false with false and leave the slider to reappear with
  // the page.
  if (cursore_->isVisibleTo(this) != on) {
    cursore_->setVisible(on);
    updateGeometry();
  }
  // The value text takes room from the title, which may then wrap differently and move both
  // children although this widget's size is unchanged and Qt sends no event.
  resizeEvent(nullptr);
  segmenti_->aggiorna();
  cursore_->aggiorna();
  update();
}

RegolazioneFacoltativa::Disposizione RegolazioneFacoltativa::disponi(int larghezza) const {
  Disposizione d;
  const QSize s = segmenti_->sizeHint();
  // The row's items are measured from the segments' capsule, not from the
  // room kept around it for its shadow; the title starts where the slider's
  // track does, as the two stand leading-aligned.
  const qreal ombraSegmenti = segmenti_->margine();
  const qreal inizio = cursore_->margine();
  const QString v = testoValore();
  const qreal wValore = v.isEmpty() ? 0 : QFontMetricsF(fontValore()).horizontalAdvance(v);
  // With a width of 400, both margins 10, segments 160 wide and a value 28 wide: 400 − 10 − 160 +
  // 10 − 22 − 36 = 182. The title then ends at 192 and the value starts at 214, which is
  // dopoTitolo further on.
  const qreal wTitolo = std::max(1.0, larghezza - inizio - s.width() + ombraSegmenti - dopoTitolo -
                                          (v.isEmpty() ? 0 : wValore + spazioRiga));
  const QRectF t =
      QFontMetricsF(font()).boundingRect(QRectF(0, 0, wTitolo, 1e6), Qt::TextWordWrap, titolo_);
  // Room for the capsule's shadow stays above the row and below a lone row;
  // the slider keeps its 6 from the capsule itself, over that room.
  const qreal riga = std::max<qreal>(t.height(), s.height() - 2 * ombraSegmenti);
  d.altezzaRiga = riga + 2 * ombraSegmenti;
  const qreal cy = ombraSegmenti + riga / 2;
  d.titolo = QRectF(inizio, cy - t.height() / 2, wTitolo, t.height());
  d.segmenti = QRectF(larghezza - s.width(), cy - s.height() / 2.0, s.width(), s.height());
  const qreal hValore = QFontMetricsF(fontValore()).height();
  d.valore = QRectF(d.segmenti.left() + ombraSegmenti - spazioRiga - wValore, cy - hValore / 2,
                    wValore, hValore);
  const int hCursore = cursore_->sizeHint().height();
  // With margins of 10 and a row of 32, the slider widget starts at 48 − 10 = 38, above the row's
  // full height of 52. The child rectangles overlap, while the slider's content starts at 48, 6
  // below the row's end at 42.
  d.cursore = QRect(0, int(std::ceil(ombraSegmenti + riga + spaziatura)) - cursore_->margine(),
                    larghezza, hCursore);
  return d;
}

int RegolazioneFacoltativa::heightForWidth(int w) const {
  const Disposizione d = disponi(w);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1.
  return acceso() ? d.cursore.bottom() + 1 : int(std::ceil(d.altezzaRiga));
}

QSize RegolazioneFacoltativa::sizeHint() const {
  const int w = QFontMetrics(font()).horizontalAdvance(titolo_) + int(dopoTitolo) +
                segmenti_->sizeHint().width() + 60;
  return {w, heightForWidth(w)};
}

// The title's width is left out because it can wrap; the height already counts the lines it needs
// at this width.
QSize RegolazioneFacoltativa::minimumSizeHint() const {
  const int w = segmenti_->sizeHint().width() + 40;
  return {w, heightForWidth(w)};
}

void RegolazioneFacoltativa::resizeEvent(QResizeEvent*) {
  const Disposizione d = disponi(width());
  segmenti_->setGeometry(d.segmenti.toAlignedRect());
  cursore_->setGeometry(d.cursore);
}

void RegolazioneFacoltativa::paintEvent(QPaintEvent*) {
  const Disposizione d = disponi(width());
  // Catches a binding changed elsewhere without aggiorna(). The rounding must match resizeEvent(),
  // or a fractional rectangle would never compare equal and each paint would lay out again.
  if (segmenti_->geometry() != d.segmenti.toAlignedRect()) resizeEvent(nullptr);
  QPainter p(this);
  p.setFont(font());
  p.setPen(Rilievo::testo2.per(this));
  p.drawText(d.titolo, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, titolo_);
  const QString v = testoValore();
  if (!v.isEmpty()) {
    p.setFont(fontValore());
    p.setPen(Rilievo::tenue.per(this));
    p.drawText(d.valore, Qt::AlignLeft | Qt::AlignVCenter, v);
  }
}

}  // namespace zafolvi::ui
