/*
 * Puts a frameless, transparent QLineEdit on a sunken surface that the outer widget paints. Typing
 * goes from the line edit into the bound value, and aggiorna carries the value back. The focus
 * proxy hands focus to the line edit, while the ring around it is drawn by the outer widget.
 * Colours are resolved anew at each refresh, enable change and paint.
 */
#include "ui/kit/CampoTestoRilievo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "ui/kit/Caratteri.h"
#include "ui/kit/Fuoco.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
constexpr int altezza = 34;
constexpr int imbottitura = 12;
constexpr qreal raggio = 11;
}  // namespace

CampoTestoRilievo::CampoTestoRilievo(const QString& segnaposto, Legame<QString> testo, bool mono,
                                     std::function<void()> invio, QWidget* parent)
    : QWidget(parent),
      testo_(std::move(testo)),
      invio_(std::move(invio)),
      campo_(new QLineEdit(this)) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(imbottitura, 0, imbottitura, 0);
  l->addWidget(campo_);
  campo_->setFrame(false);
  campo_->setPlaceholderText(segnaposto);
  campo_->setFont(mono ? fontMono(13) : fontKit(13));
  campo_->setAttribute(Qt::WA_MacShowFocusRect, false);
  campo_->setText(testo_.valore());
  setFocusProxy(campo_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  aggiornaColori();
  campo_->installEventFilter(this);
  // textEdited, unlike textChanged, stays silent on setText, so aggiorna can load a value without
  // writing it back through the binding.
  connect(campo_, &QLineEdit::textEdited, this, [this](const QString& t) { testo_.imposta(t); });
  connect(campo_, &QLineEdit::returnPressed, this, [this] {
    if (invio_) invio_();
  });
}

void CampoTestoRilievo::aggiorna() {
  const QString t = testo_.valore();
  // setText moves the caret to the end and drops the selection and undo history, so equal text is
  // left alone.
  if (t != campo_->text()) campo_->setText(t);
  aggiornaColori();
  update();
}

void CampoTestoRilievo::aggiornaColori() {
  QPalette pal = campo_->palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Text, Rilievo::testo.per(this));
  QColor segnaposto = Rilievo::tenue.per(this);
  pal.setColor(QPalette::PlaceholderText, segnaposto);
  pal.setColor(QPalette::Highlight, Rilievo::arancio.per(this));
  pal.setColor(QPalette::HighlightedText, Rilievo::testo.per(this));
  // paintEvent calls this method and setting a palette asks for another paint, so an unchanged
  // palette must not be set again.
  if (pal != campo_->palette()) campo_->setPalette(pal);
}

QSize CampoTestoRilievo::sizeHint() const { return {220, altezza}; }
QSize CampoTestoRilievo::minimumSizeHint() const { return {60, altezza}; }

void CampoTestoRilievo::paintEvent(QPaintEvent*) {
  aggiornaColori();  // the theme may have changed since the last paint
  QPainter p(this);
  const Schema s = schemaDi(this);
  const QRectF r = QRectF(rect());
  incavato(p, r, Forma::arrotondata(raggio), s);
  // A text field shows where typing goes, however it got the focus.
  if (campo_->hasFocus() || property("zafolvi.fuoco").toBool())
    disegnaAnelloFuocoInterno(p, r, raggio, s);
}

bool CampoTestoRilievo::eventFilter(QObject* o, QEvent* e) {
  // Focus sits in the child but the ring is painted here, so the child's focus changes have to
  // trigger this widget's repaint.
  if (o == campo_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
  return QWidget::eventFilter(o, e);
}

void CampoTestoRilievo::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) aggiornaColori();
  QWidget::changeEvent(e);
}

}  // namespace zafolvi::ui
