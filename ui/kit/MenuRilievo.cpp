/*
 * Implements the closed field of a pop-up choice: a sunken surface with wrapping text and a
 * chevron. The text comes from a function that is called again for each measurement and paint.
 * When its result changes, aggiorna() must run, because the field's size and accessible name
 * depend on it. Mouse and Space only emit cliccato(); opening the menu is left to whoever is
 * connected, with apriMenuSotto() passing the rows on.
 */
#include "ui/kit/MenuRilievo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/Caratteri.h"
#include "ui/kit/CorniceInFinestra.h"
#include "ui/kit/Fuoco.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/Simboli.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
constexpr int imbottituraX = 12;
constexpr int imbottituraY = 7;
constexpr int spazio = 8;
constexpr int spazioMinimo = 4;
// Text, flexible space and chevron stand 8 apart, so at least 8 + 4 + 8
// separate the text from the chevron.
constexpr int distanzaChevron = spazio + spazioMinimo + spazio;
constexpr int altezzaMinima = 32;
constexpr qreal raggio = 11;
constexpr qreal latoChevron = 10;
}  // namespace

void apriMenuSotto(const QWidget* campo, std::vector<VoceMenu> righe) {
  CorniceInFinestra::apriSotto(campo, std::move(righe));
}

CampoMenu::CampoMenu(std::function<QString()> testo, QWidget* parent)
    : QWidget(parent), testo_(std::move(testo)) {
  prendeFuoco(this);
  QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Minimum);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  // `this->` is needed because the parameter testo hides the method of the same name.
  setAccessibleName(this->testo());
}

CampoMenu::CampoMenu(const QString& testo, QWidget* parent)
    : CampoMenu(std::function<QString()>([testo] { return testo; }), parent) {}

// MenuRilievo sets its source here from its constructor body, since that function reads members
// which don't exist yet while this base is being built.
void CampoMenu::impostaSorgente(std::function<QString()> testo) {
  testo_ = std::move(testo);
  aggiorna();
}

void CampoMenu::aggiorna() {
  // The accessible name is a stored copy, unlike the painted text, so it has to be renewed by
  // hand.
  setAccessibleName(testo());
  updateGeometry();
  update();
}

int CampoMenu::heightForWidth(int w) const {
  // Must equal the text width in paintEvent(): a field of 200 leaves 200 - 24 - 20 - 10 = 146.
  const int larghezzaTesto = std::max(1, w - 2 * imbottituraX - distanzaChevron - int(latoChevron));
  const QRect t = QFontMetrics(font()).boundingRect(QRect(0, 0, larghezzaTesto, 100000),
                                                    Qt::TextWordWrap, testo());
  // One line of 16 needs 30 and gets the minimum of 32; two lines get 32 + 14 = 46.
  return std::max(altezzaMinima, t.height() + 2 * imbottituraY);
}

QSize CampoMenu::sizeHint() const {
  const int w = QFontMetrics(font()).horizontalAdvance(testo()) + 2 * imbottituraX +
                distanzaChevron + int(latoChevron) + 1;
  // Short texts still ask for a width of 120. The height is taken at the natural width, where the
  // text needs no wrapping.
  return {std::max(w, 120), heightForWidth(w)};
}

QSize CampoMenu::minimumSizeHint() const { return {2 * imbottituraX + 40, altezzaMinima}; }

void CampoMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const QRectF r = rect();
  incavato(p, r, Forma::arrotondata(raggio), s);
  if (fuocoDaTastiera(this)) disegnaAnelloFuocoInterno(p, r, raggio, s);
  const QRectF chevron(r.right() - imbottituraX - latoChevron, r.center().y() - latoChevron / 2,
                       latoChevron, latoChevron);
  disegnaSimbolo(p, Simbolo::chevronGiu, chevron, Rilievo::tenue.in(s));
  // In a field of 200 the chevron starts at 178, which leaves 178 - 20 - 12 = 146, the width that
  // heightForWidth() measured with.
  const QRectF t(imbottituraX, imbottituraY, chevron.left() - distanzaChevron - imbottituraX,
                 r.height() - 2 * imbottituraY);
  p.setPen((isEnabled() ? Rilievo::testo : Rilievo::tenue).in(s));
  p.setFont(font());
  p.drawText(t, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, testo());
}

void CampoMenu::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  premuto_ = true;
  e->accept();
}

void CampoMenu::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  // The exchange stands first so that the press is cleared even if the release falls outside the
  // field.
  const bool tocco = std::exchange(premuto_, false) && rect().contains(e->position().toPoint());
  e->accept();
  // Asked at release time, so a field disabled after the press emits nothing.
  if (tocco && isEnabled()) emit cliccato();
}

void CampoMenu::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
    emit cliccato();
    return;
  }
  QWidget::keyPressEvent(e);
}

void CampoMenu::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(e);
}

}  // namespace zafolvi::ui
