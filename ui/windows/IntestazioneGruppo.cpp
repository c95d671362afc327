/*
 * Draws the header row of a panel group and turns mouse input on it into calls to the functions in
 * Azioni. The header lays its handle at the right end of the row and paints the chevron and the
 * title in the space that is left. The handle is a child widget with its own press, move and
 * release handling: it starts the drag itself, gives a plain click back to the header through a
 * callback, and lets other buttons pass through to it. During a drag the raw value of the group
 * travels as text, and the header it is dropped on hands that text to its rilascio function.
 */
#include "ui/windows/IntestazioneGruppo.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/Caratteri.h"
#include "ui/kit/CorniceInFinestra.h"
#include "ui/kit/Rilievo.h"
#include "ui/kit/Simboli.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {
constexpr int kSpazio = 8;
constexpr qreal kChevron = 11;  // the symbol at the size of an 11-pt bold glyph
constexpr qreal kManiglia = 14;
constexpr int kPaddingManiglia = 4;

QFont fontTitolo() { return fontKit(14, QFont::DemiBold); }
}  // namespace

// The handle's callback captures this, which holds because the handle is a child and is destroyed
// with the header.
IntestazioneGruppo::IntestazioneGruppo(GruppoPannello gruppo, Azioni azioni, QWidget* parent)
    : QWidget(parent),
      gruppo_(gruppo),
      azioni_(std::move(azioni)),
      maniglia_(new ManigliaGruppo(
          gruppo, [this] { cliccato(); }, this)) {
  setObjectName(QString("intestazione.") + QString::fromUtf8(rawValue(gruppo).data()));
  setFont(fontTitolo());
  setAcceptDrops(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  impostaTesti();
}

void IntestazioneGruppo::impostaTesti() {
  titolo_ = QString::fromStdString(Gruppi::titolo(gruppo_));
  maniglia_->setToolTip(QString::fromStdString(Testi::trascinaGruppo()));
  // The title's width is part of sizeHint, so a new text has to reach the layout as well as the
  // screen.
  updateGeometry();
  update();
}

void IntestazioneGruppo::impostaApertura(double f) {
  if (f == apertura_) return;
  apertura_ = f;
  update();
}

void IntestazioneGruppo::impostaMargini(int lato, int sotto) {
  if (lato == lato_ && sotto == sotto_) return;
  lato_ = lato;
  sotto_ = sotto;
  updateGeometry();
  // New margins move the row without changing the widget's size, so Qt may send no resize event;
  // the handler is called directly to place the handle again. It ignores its argument, so null is
  // fine.
  resizeEvent(nullptr);
  update();
}

QSize IntestazioneGruppo::sizeHint() const {
  const QFontMetrics fm(font());
  const QSize m = maniglia_->sizeHint();
  int w = fm.horizontalAdvance(titolo_) + kSpazio + m.width();
  if (conChevron()) w += int(kChevron) + kSpazio;
  // A title 100 wide with lato 10 gives 100 + 8 + 22 for the handle + 19 for the chevron + 20 =
  // 169. The bottom margin is added to the height only.
  return {w + 2 * lato_, std::max(fm.height(), m.height()) + sotto_};
}

// A minimum width of 0 lets the panel get narrower than the title, which paintEvent then shortens
// with an ellipsis.
QSize IntestazioneGruppo::minimumSizeHint() const { return {0, sizeHint().height()}; }

QRectF IntestazioneGruppo::rettangoloChevron() const {
  if (!conChevron()) return {};
  const QRect r = riga();
  return {qreal(r.x()), r.y() + (r.height() - kChevron) / 2, kChevron, kChevron};
}

void IntestazioneGruppo::resizeEvent(QResizeEvent*) {
  const QSize m = maniglia_->sizeHint();
  const QRect r = riga();
  // QRect::right() is x + width - 1, so the + 1 puts the handle flush with the row's end.
  maniglia_->setGeometry(r.right() + 1 - m.width(), r.y() + (r.height() - m.height()) / 2,
                         m.width(), m.height());
}

void IntestazioneGruppo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect r = riga();
  qreal x = r.x();
  if (conChevron()) {
    const QRectF c = rettangoloChevron();
    p.save();
    p.translate(c.center());
    // The turn is about the symbol's centre, hence the two translations around it. Open (1) gives
    // 0 degrees and the chevron points down; closed (0) gives -90 and it points right; 0.5 gives
    // -45.
    p.rotate(-90 * (1 - apertura_));
    p.translate(-c.center());
    disegnaSimbolo(p, Simbolo::chevronGiu, c, Rilievo::arancioTesto.per(this));
    p.restore();
    x = c.right() + kSpazio;
  }
  const int limite = maniglia_->x() - kSpazio;
  p.setFont(font());
  p.setPen(Rilievo::testo.per(this));
  // In a very narrow row the handle can lie left of x; the width then stays at 0 instead of going
  // negative.
  const QRectF testo(x, r.y(), std::max(0.0, limite - x), r.height());
  p.drawText(testo, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(font()).elidedText(titolo_, Qt::ElideRight, int(testo.width())));
}

void IntestazioneGruppo::mousePressEvent(QMouseEvent* e) {
  // Set anew on every press, so a right press also cancels a left click that was under way. The
  // menu opens on the press, not on the release.
  premuto_ = e->button() == Qt::LeftButton;
  if (e->button() == Qt::RightButton && azioni_.menu)
    azioni_.menu(CorniceInFinestra::punto(this, e->position()));
}

void IntestazioneGruppo::mouseReleaseEvent(QMouseEvent* e) {
  // A release outside the header is no click, so the user can still back out by moving away.
  const bool clic =
      premuto_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  premuto_ = false;
  if (clic) cliccato();
}

void IntestazioneGruppo::cliccato() {
  if (conChevron() && azioni_.clic) azioni_.clic();
}

// The right button opens the in-window menu; the platform's own stays away.
void IntestazioneGruppo::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

void IntestazioneGruppo::dragEnterEvent(QDragEnterEvent* e) {
  // On entry any text is let in; whether it names a group that can be moved here is decided at the
  // drop.
  if (!e->mimeData()->hasText()) return;
  e->acceptProposedAction();
  if (azioni_.bersaglio) azioni_.bersaglio(true);
}

void IntestazioneGruppo::dragLeaveEvent(QDragLeaveEvent*) {
  if (azioni_.bersaglio) azioni_.bersaglio(false);
}

void IntestazioneGruppo::dropEvent(QDropEvent* e) {
  std::vector<std::string> voci;
  if (e->mimeData()->hasText()) voci.push_back(e->mimeData()->text().toStdString());
  // Qt sends no leave event after a drop, so the target mark is taken away here, before the drop
  // is carried out.
  if (azioni_.bersaglio) azioni_.bersaglio(false);
  if (azioni_.rilascio && azioni_.rilascio(voci))
    e->acceptProposedAction();
  else
    e->ignore();
}

ManigliaGruppo::ManigliaGruppo(GruppoPannello gruppo, std::function<void()> clic, QWidget* parent)
    : QWidget(parent), gruppo_(gruppo), clic_(std::move(clic)) {
  setObjectName(QString("maniglia.") + QString::fromUtf8(rawValue(gruppo).data()));
  setCursor(Qt::OpenHandCursor);
}

QSize ManigliaGruppo::sizeHint() const {
  return {int(kManiglia) + 2 * kPaddingManiglia, int(kManiglia)};
}

void ManigliaGruppo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  disegnaSimbolo(p, Simbolo::treLinee,
                 QRectF(rect()).adjusted(kPaddingManiglia, 0, -kPaddingManiglia, 0),
                 Rilievo::tenue.per(this));
}

QPixmap ManigliaGruppo::anteprima() const {
  const QFont f = fontKit(13);
  const QFontMetrics fm(f);
  const QString titolo = QString::fromStdString(Gruppi::titolo(gruppo_));
  const int pad = 6;
  const int w = pad + fm.horizontalAdvance(titolo) + kSpazio + int(kManiglia) + pad;
  const int h = pad + std::max(fm.height(), int(kManiglia)) + pad;
  const qreal dpr = devicePixelRatioF();
  // The pixmap is allocated in device pixels, while the painter works in logical units once the
  // ratio is set: at ratio 2, a 100 by 26 label takes 200 by 52 pixels.
  QPixmap pix(QSize(int(w * dpr), int(h * dpr)));
  pix.setDevicePixelRatio(dpr);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // Stands in for the platform's translucent material.
  QColor materiale = Rilievo::sfondo.per(this);
  materiale.setAlphaF(0.85);
  p.setPen(QPen(Rilievo::bordo.per(this), 1));
  p.setBrush(materiale);
  // The half-pixel inset keeps the 1-wide outline wholly inside the picture and sharp.
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
  // A label: the symbol leading, then the title.
  disegnaSimbolo(p, Simbolo::treLinee, QRectF(pad, (h - kManiglia) / 2, kManiglia, kManiglia),
                 Rilievo::testo.per(this));
  p.setFont(f);
  p.setPen(Rilievo::testo.per(this));
  p.drawText(QRect(pad + int(kManiglia) + kSpazio, pad, fm.horizontalAdvance(titolo), h - 2 * pad),
             Qt::AlignVCenter, titolo);
  return pix;
}

// The caller owns the returned object; in a drag, QDrag takes it over.
QMimeData* ManigliaGruppo::dati() const {
  auto* d = new QMimeData;
  d->setText(QString::fromUtf8(rawValue(gruppo_).data(), int(rawValue(gruppo_).size())));
  return d;
}

void ManigliaGruppo::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    // An ignored press goes on to the parent widget, which is the header.
    e->ignore();  // the right button opens the header's menu
    return;
  }
  premuto_ = true;
  inizio_ = e->position().toPoint();
}

void ManigliaGruppo::mouseReleaseEvent(QMouseEvent* e) {
  const bool clic = premuto_ && rect().contains(e->position().toPoint());
  premuto_ = false;
  if (clic && clic_) clic_();
}

void ManigliaGruppo::mouseMoveEvent(QMouseEvent* e) {
  if (!premuto_ ||
      (e->position().toPoint() - inizio_).manhattanLength() < QApplication::startDragDistance())
    return;
  // Cleared before the drag starts, so that a release afterwards cannot count as a click.
  premuto_ = false;
  auto* drag = new QDrag(this);
  drag->setMimeData(dati());
  drag->setPixmap(anteprima());
  // The pixmap's width and height are device pixels; dividing by the ratio puts the hot spot at
  // its centre in logical units.
  drag->setHotSpot(QPoint(anteprima().width() / 2, anteprima().height() / 2) / devicePixelRatioF());
  drag->exec(Qt::MoveAction | Qt::CopyAction);
}

}  // namespace zafolvi::ui
