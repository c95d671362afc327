/*
 * Places and paints a floating panel that points at a thumbnail. Each call to show it replaces the
 * picture, works out the geometry from the picture's size and decides whether the spinner's timer
 * runs; painting then reads the stored picture and angle. Hiding stops the timer, so no ticks are
 * spent unseen.
 */
#include "ui/windows/AnteprimaSopra.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

#include "ui/kit/Animazione.h"
#include "ui/kit/Rilievo.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

QSizeF misuraAnteprima(QSize pixel) {
  // 6000×4000 pixels give s = 0.04 and so 240×160; smaller pictures are scaled up. The inner 1
  // avoids dividing by zero for an empty size.
  const double s = 240.0 / std::max(1, std::max(pixel.width(), pixel.height()));
  return {s * pixel.width(), s * pixel.height()};
}

AnteprimaSopra::AnteprimaSopra(QWidget* finestra) : QWidget(finestra), giro_(new QTimer(this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  giro_->setInterval(33);
  connect(giro_, &QTimer::timeout, this, [this] {
    // 12 degrees every 33 ms is 30 ticks, about one second, per turn.
    angolo_ = std::fmod(angolo_ + 12, 360);
    update();
  });
}

void AnteprimaSopra::mostra(const QImage& immagine, const QRectF& miniatura) {
  immagine_ = immagine;
  const QSizeF contenuto = immagine.isNull() ? QSizeF(80, 60) : misuraAnteprima(immagine.size());
  const QSizeF misura(contenuto.width() + 2 * padding + freccia, contenuto.height() + 2 * padding);
  QWidget* f = parentWidget();
  double x = miniatura.right() + 2;
  double y = miniatura.center().y() - misura.height() / 2;
  // The inner max keeps the upper bound from falling below 8, which std::clamp requires; a panel
  // too tall for the window starts at 8.
  y = std::clamp(y, 8.0, std::max(8.0, f->height() - 8 - misura.height()));
  setGeometry(QRectF(QPointF(x, y), misura).toAlignedRect());
  if (immagine.isNull() && !Animazione::spente())
    giro_->start();
  else
    giro_->stop();
  raise();
  show();
  update();
}

void AnteprimaSopra::nascondi() {
  giro_->stop();
  hide();
}

void AnteprimaSopra::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const QRectF corpo = QRectF(rect()).adjusted(freccia, 0, 0, 0);
  // A rounded panel with its arrow on the side that faces the thumbnail.
  QPainterPath forma;
  forma.addRoundedRect(corpo.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  QPainterPath punta;
  const double cy = std::clamp(height() / 2.0, 16.0, height() - 16.0);
  punta.moveTo(corpo.left() + 1, cy - freccia);
  punta.lineTo(0.5, cy);
  punta.lineTo(corpo.left() + 1, cy + freccia);
  punta.closeSubpath();
  forma = forma.united(punta);
  p.setPen(QPen(Rilievo::bordo.in(s), 1));
  p.setBrush(Rilievo::sfondo.in(s));
  p.drawPath(forma);

  const QRectF dentro = corpo.adjusted(padding, padding, -padding, -padding);
  if (immagine_.isNull()) {
    const QRectF cerchio(dentro.center().x() - 8, dentro.center().y() - 8, 16, 16);
    p.setPen(QPen(Rilievo::tenue.in(s), 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles counterclockwise in sixteenths of a degree, so the minus sign turns the
    // 270-degree arc clockwise.
    p.drawArc(cerchio, int(-angolo_ * 16), 270 * 16);
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(dentro, 5, 5);
  p.setClipPath(clip);
  p.drawImage(dentro, immagine_);
}

}  // namespace zafolvi::ui
