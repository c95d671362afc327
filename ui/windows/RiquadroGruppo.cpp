#include "ui/windows/RiquadroGruppo.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/Animazione.h"
#include "ui/windows/ContenutoApribile.h"

namespace zafolvi::ui {

namespace {
// The group stack's spacing of 10 and the content's own 2 pt above it.
constexpr int kSopraContenuto = 12;
}  // namespace

RiquadroGruppo::RiquadroGruppo(GruppoPannello gruppo, IntestazioneGruppo::Azioni azioni,
                               QWidget* corpo, QWidget* parent)
    : Riquadro(14, parent),
      intestazione_(new IntestazioneGruppo(gruppo, std::move(azioni), this)),
      apribile_(new ContenutoApribile(corpo, kSopraContenuto, this)) {
  setObjectName(QString("gruppo.") + QString::fromUtf8(rawValue(gruppo).data()));
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  contenuto()->setSpacing(0);
  contenuto()->addWidget(intestazione_);
  contenuto()->addWidget(apribile_);
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, [this] { passo(); });
}

void RiquadroGruppo::impostaAperto(bool aperto, bool animato) {
  if (aperto == aperto_) return;
  aperto_ = aperto;
  da_ = apribile_->frazione();
  a_ = aperto ? 1 : 0;
  inizio_ = Animazione::adesso();
  if (!animato || Animazione::spente()) {
    timer_.stop();
    applica(a_);
    return;
  }
  timer_.start();
  passo();
}

void RiquadroGruppo::passo() {
  const double t = Animazione::progresso(inizio_, durataMs);
  applica(da_ + (a_ - da_) * Animazione::easeOut(t));
  if (t >= 1) timer_.stop();
}

void RiquadroGruppo::applica(double f) {
  apribile_->impostaFrazione(f);
  intestazione_->impostaApertura(f);
}

void RiquadroGruppo::impostaIndicatore(bool acceso) {
  if (acceso == indicatore_) return;
  indicatore_ = acceso;
  update();
}

QRectF RiquadroGruppo::rettangoloIndicatore() const {
  const QRect h = intestazione_->geometry();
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
