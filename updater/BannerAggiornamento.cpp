/*
 * Draws the update banner and keeps it in step with the controller. The constructor builds one row
 * of widgets with empty texts and connects the controller's two signals to aggiorna, which turns
 * the controller's state into a StatoBanner and copies it to the widgets. The decisions are made
 * in StatoBanner::da; this code only applies them.
 */
#include "updater/BannerAggiornamento.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/Simboli.h"
#include "updater/ControlloAggiornamenti.h"
#include "updater/IndicatoreAttesa.h"

namespace zafolvi {

namespace {

constexpr qreal callout = 12;

// The arrow symbol in the palette's green.
class SimboloVerde : public QWidget {
 public:
  explicit SimboloVerde(QWidget* parent) : QWidget(parent) { setFixedSize(18, 18); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ui::disegnaSimbolo(p, ui::Simbolo::frecciaGiuCerchio, rect(), ui::Rilievo::verde.per(this));
  }
};

}  // namespace

BannerAggiornamento::BannerAggiornamento(ControlloAggiornamenti& controllo, QWidget* parent)
    : QWidget(parent), c_(controllo) {
  auto* riga = new QHBoxLayout(this);
  riga->setContentsMargins(16, 6, 16, 6);
  riga->setSpacing(8);
  riga->addWidget(new SimboloVerde(this), 0, Qt::AlignVCenter);
  testo_ = new ui::TestoRilievo({}, ui::fontKit(callout), ui::Rilievo::testo, false, this);
  riga->addWidget(testo_, 0, Qt::AlignVCenter);
  // The stretch takes the spare width, so the symbol and the version text stay at the left and
  // everything added later sits at the right.
  riga->addStretch(1);
  attesa_ = new IndicatoreAttesa(this);
  riga->addWidget(attesa_, 0, Qt::AlignVCenter);
  testoStato_ = new ui::TestoRilievo({}, ui::fontKit(callout), ui::Rilievo::testo2, false, this);
  riga->addWidget(testoStato_, 0, Qt::AlignVCenter);
  pulsante_ = ui::BottoneRilievo::rilievo({}, this);
  riga->addWidget(pulsante_, 0, Qt::AlignVCenter);
  nota_ = new ui::TestoRilievo({}, ui::fontKit(callout), ui::Rilievo::testo2, true, this);
  nota_->setMinimumWidth(320);
  nota_->setMaximumWidth(440);
  riga->addWidget(nota_, 0, Qt::AlignVCenter);

  // This calls the controller's aggiorna, not the banner's method of the same name. The controller
  // is held by reference and must outlive the banner.
  connect(pulsante_, &QAbstractButton::clicked, this, [this] { c_.aggiorna(); });
  connect(&c_, &ControlloAggiornamenti::aggiornamentoChanged, this, &BannerAggiornamento::aggiorna);
  connect(&c_, &ControlloAggiornamenti::statoChanged, this, &BannerAggiornamento::aggiorna);
  // Must stay last: it uses the widget pointers, which have no value until the lines above assign
  // them.
  aggiorna();
}

void BannerAggiornamento::aggiorna() {
  // The whole state is computed again on each signal, so the order in which the two signals arrive
  // does not matter. Texts are set on hidden widgets too, so nothing old shows when they reappear.
  stato_ = StatoBanner::da(c_.aggiornamento(), c_.stato(), c_.versioneApp(),
                           c_.installazioneModificabile());
  setVisible(stato_.visibile);
  testo_->setText(stato_.testo);
  attesa_->setVisible(stato_.progresso);
  testoStato_->setVisible(stato_.progresso);
  testoStato_->setText(stato_.testoStato);
  pulsante_->setVisible(stato_.pulsante);
  pulsante_->setText(stato_.titoloPulsante);
  pulsante_->setToolTip(stato_.aiutoPulsante);
  nota_->setVisible(stato_.nota);
  nota_->setText(stato_.testoNota);
  update();
}

void BannerAggiornamento::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor fondo = ui::Rilievo::verde.per(this);
  // At 12% opacity the green only tints what lies behind it.
  fondo.setAlphaF(0.12);
  p.fillRect(rect(), fondo);
}

}  // namespace zafolvi
