/*
 * Slides a group open or shut by driving one number, the open fraction from 0 (closed) to 1
 * (open). impostaAperto records the start fraction, the target and the start time; the timer then
 * calls passo, which hands the eased value to applica until progress reaches 1. Content and header
 * get their fraction from applica alone, so they stay in step. The drop bar is separate state,
 * drawn over the box.
 */
#include "ui/windows/RiquadroGruppo.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "ui/kit/Animazione.h"
#include "ui/windows/ContenutoApribile.h"
#include "ui/windows/ContenutoGruppo.h"

namespace zafolvi::ui {

RiquadroGruppo::RiquadroGruppo(GruppoPannello gruppo, IntestazioneGruppo::Azioni azioni,
                               QWidget* corpo, QWidget* parent)
    : Riquadro(14, parent),
      intestazione_(new IntestazioneGruppo(gruppo, std::move(azioni), this)),
      apribile_(new ContenutoApribile(corpo, this)) {
  setObjectName(QString("gruppo.") + QString::fromUtf8(rawValue(gruppo).data()));
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  // The content reaches into the padding by the room its controls' shadows
  // need; its rows keep that much inside, so they line up with the header.
  const QMargins m = contenuto()->contentsMargins();
  const int k = stanzaOmbre();
  contenuto()->setContentsMargins(m.left() - k, m.top(), m.right() - k, m.bottom() - k);
  contenuto()->setSpacing(0);
  contenuto()->addWidget(intestazione_);
  contenuto()->addWidget(apribile_);
  intestazione_->impostaMargini(stanzaOmbre(), 0);
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, [this] { passo(); });
}

void RiquadroGruppo::impostaAperto(bool aperto, bool animato) {
  if (aperto == aperto_) return;
  aperto_ = aperto;
  // Starting from the fraction on display lets a slide turn round without a jump: closing at 0.4
  // runs from 0.4 to 0.
  da_ = apribile_->frazione();
  a_ = aperto ? 1 : 0;
  inizio_ = Animazione::adesso();
  if (!animato || Animazione::spente()) {
    // An earlier slide may still be running, and its next tick would overwrite the end state set
    // here.
    timer_.stop();
    applica(a_);
    return;
  }
  timer_.start();
  // The first step is taken now instead of one interval later.
  passo();
}

void RiquadroGruppo::passo() {
  const double t = Animazione::progresso(inizio_, durataMs);
  // Closing from 0.4 with an eased progress of 0.5 gives 0.4 + (0 - 0.4) * 0.5 = 0.2.
  applica(da_ + (a_ - da_) * Animazione::easeOut(t));
  if (t >= 1) timer_.stop();
}

void RiquadroGruppo::applica(double f) {
  apribile_->impostaFrazione(f);
  intestazione_->impostaApertura(f);
  // Closed, the header takes back the bottom room the open content keeps.
  const int k = stanzaOmbre();
  // With k = 6 the bottom margin is 6 when closed, 0 when open, and 5 at f = 0.25 (4.5 rounded
  // away from zero).
  intestazione_->impostaMargini(k, static_cast<int>(std::lround(k * (1 - f))));
}

void RiquadroGruppo::impostaIndicatore(bool acceso) {
  if (acceso == indicatore_) return;
  indicatore_ = acceso;
  update();
}

QRectF RiquadroGruppo::rettangoloIndicatore() const {
  // The header's geometry includes the shadow room on both sides, which is taken off so the bar
  // matches the visible width.
  const QRect h = intestazione_->geometry().adjusted(stanzaOmbre(), 0, -stanzaOmbre(), 0);
  return {qreal(h.x()), h.y() - 10.0, qreal(h.width()), 3.0};
}

void RiquadroGruppo::paintEvent(QPaintEvent* e) {
  Riquadro::paintEvent(e);
  if (!indicatore_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Rilievo::arancio.per(this));
  p.drawRoundedRect(rettangoloIndicatore(), 1.5, 1.5);
}

}  // namespace zafolvi::ui
