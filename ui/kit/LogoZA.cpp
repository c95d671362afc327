#include "ui/kit/LogoZA.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/kit/Caratteri.h"
#include "ui/kit/Rilievo.h"

namespace zafolvi::ui {

LogoZA::LogoZA(qreal altezza, QWidget* parent) : QWidget(parent), altezza_(altezza) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LogoZA::sizeHint() const {
  const QFontMetricsF za(fontKit(altezza_, QFont::Black));
  const QFontMetricsF folvi(fontKit(altezza_, QFont::Bold, true));
  const qreal w = za.horizontalAdvance("ZA") + altezza_ * 0.25 + folvi.horizontalAdvance("Folvi");
  return QSize(int(std::ceil(w)), int(std::ceil(std::max(za.height(), folvi.height()))));
}

void LogoZA::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QFont za = fontKit(altezza_, QFont::Black);
  const QFont folvi = fontKit(altezza_, QFont::Bold, true);
  p.setFont(za);
  p.setPen(Rilievo::testo.per(this));
  const qreal wZa = QFontMetricsF(za).horizontalAdvance("ZA");
  p.drawText(QRectF(0, 0, wZa + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, "ZA");
  p.setFont(folvi);
  p.setPen(zaRed());
  p.drawText(QRectF(wZa + altezza_ * 0.25, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
             "Folvi");
}

}  // namespace zafolvi::ui
