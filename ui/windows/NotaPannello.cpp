/*
 * Draws a rounded note whose height follows its wrapped text. Measuring and painting share
 * `rettangoloTesto` and the same flags, so the lines break in the same places in both and the
 * height reported to the layout fits what is drawn.
 */
#include "ui/windows/NotaPannello.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/kit/Caratteri.h"
#include "ui/kit/Rilievo.h"

namespace zafolvi::ui {

namespace {
constexpr int kMargineX = 12, kMargineY = 9, kSpazio = 8;
constexpr qreal kCarattere = 12;
constexpr int kSimbolo = 14;  // the symbol at the text's size
constexpr int kFlagsTesto = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
}  // namespace

NotaPannello::NotaPannello(QWidget* parent) : QWidget(parent) {
  setFont(fontKit(kCarattere));
  QSizePolicy p(QSizePolicy::Preferred,
                QSizePolicy::Preferred);  // height for width, never squeezed
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

void NotaPannello::imposta(Simbolo simbolo, const QString& testo) {
  // Setting the same content again costs neither a layout pass nor a repaint.
  if (simbolo == simbolo_ && testo == testo_) return;
  const bool altezza = testo != testo_;
  simbolo_ = simbolo;
  testo_ = testo;
  // Only the text affects the height; a new symbol just needs the repaint.
  if (altezza) updateGeometry();
  update();
}

QRect NotaPannello::rettangoloTesto(int larghezza) const {
  const int x = kMargineX + kSimbolo + kSpazio;
  // At width 280 the text starts at 34 and gets 234 pixels. The floor of 1 keeps the measuring
  // width positive in very narrow panels.
  const int w = std::max(1, larghezza - x - kMargineX);
  const QRect misura =
      QFontMetrics(font()).boundingRect(QRect(0, 0, w, 10000), kFlagsTesto, testo_);
  return {x, kMargineY, w, misura.height()};
}

int NotaPannello::heightForWidth(int w) const {
  const int linea = QFontMetrics(font()).height();
  // An empty text still reserves one line, which leaves room for the symbol's row.
  return std::max(rettangoloTesto(w).height(), linea) + 2 * kMargineY;
}

QSize NotaPannello::sizeHint() const { return {280, heightForWidth(280)}; }

void NotaPannello::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Rilievo::nota.per(this));
  p.drawRoundedRect(QRectF(rect()), 12, 12);
  const QColor colore = Rilievo::testo2.per(this);
  const int linea = QFontMetrics(font()).height();
  // Centres the symbol on the first line of text, not on the whole note: with a 16-pixel line it
  // sits 1 pixel below the top margin.
  disegnaSimbolo(p, simbolo_,
                 QRectF(kMargineX, kMargineY + (linea - kSimbolo) / 2.0, kSimbolo, kSimbolo),
                 colore);
  p.setPen(colore);
  p.drawText(rettangoloTesto(width()), kFlagsTesto, testo_);
}

}  // namespace zafolvi::ui
