/*
 * Lays out the logo and a group of buttons and keeps them in step with the queue model. Model
 * signals lead to one refresh that derives the buttons' states from the model as a whole, so it
 * need not know what changed. Clicks go straight to the model or leave as signals. The group does
 * its own layout, because shadows must overlap while surfaces stay evenly spaced.
 */
#include "ui/windows/BarraStrumenti.h"

#include <QHBoxLayout>

#include "core/Lingua.h"
#include "queue/QueueModel.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/LogoZA.h"
#include "ui/kit/Superfici.h"
#include "ui/windows/PulsanteConverti.h"
#include "ui/windows/RegoleFinestre.h"
#include "ui/windows/StatoDaModello.h"

namespace zafolvi::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The command group: controls 12 apart, measured between their surfaces,
// with 6 around them. Each control keeps room for its own shadow around its
// surface; neighbouring shadow rooms overlap, and the group's edges keep the
// outer ones whole (ombra() beyond the 6 on each side).
class GruppoComandi : public QWidget {
 public:
  static constexpr int spazio = 12, padding = 6;

  explicit GruppoComandi(QWidget* padre) : QWidget(padre) {}
  void aggiungi(QWidget* w) { controlli_.push_back(w); }
  // How far the group's rectangle reaches beyond its padding.
  int ombra() const {
    // Hidden controls count too, so the group's edges stay put when pause and stop appear. A
    // largest margin of 10 gives 10 - 6 = 4; margins up to 6 give 0.
    int m = 0;
    for (QWidget* c : controlli_) m = std::max(m, margine(c));
    return std::max(0, m - padding);
  }
  QSize sizeHint() const override {
    const auto [w, h] = misura();
    return {w, h};
  }
  // Equal to the preferred size, so a layout does not squeeze the controls together.
  QSize minimumSizeHint() const override { return sizeHint(); }
  // Here x tracks the left edge of the next surface, not of the widget. With margins of 10 and a
  // 52-wide first control, x starts at 10, the widget goes to 0, its surface is 32 wide and the
  // next one starts at 10 + 32 + 12 = 54.
  void disponi() {
    int x = padding + ombra();
    for (QWidget* w : controlli_) {
      // isHidden, unlike !isVisible, is false for children that merely wait for their window to be
      // shown, so the first layout includes them.
      if (w->isHidden()) continue;
      const int m = margine(w);
      const QSize s = w->sizeHint();
      w->setGeometry(x - m, (height() - s.height()) / 2, s.width(), s.height());
      x += s.width() - 2 * m + spazio;
    }
    // Tells the parent layout that the preferred size may have changed with the visible controls.
    updateGeometry();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { disponi(); }

 private:
  // The room a control keeps around its surface for its shadow.
  static int margine(const QWidget* w) {
    if (auto* b = qobject_cast<const BottoneRilievo*>(w)) return b->margine();
    return int(std::ceil(margineOmbra()));
  }
  std::pair<int, int> misura() const {
    int w = 0, h = 0, n = 0;
    for (QWidget* c : controlli_) {
      if (c->isHidden()) continue;
      const int m = margine(c);
      const QSize s = c->sizeHint();
      w += s.width() - 2 * m;
      h = std::max(h, s.height() - 2 * m);
      ++n;
    }
    const int bordo = padding + ombra();
    // Two 32-wide surfaces with a border of 10 give 64 + 12 + 20 = 96. With nothing visible the
    // gap count stays at 0, and the height allows for at least a 32-high surface.
    return {w + std::max(0, n - 1) * spazio + 2 * bordo, std::max(h, 32) + 2 * bordo};
  }
  std::vector<QWidget*> controlli_;
};

}  // namespace

BarraStrumenti::BarraStrumenti(QueueModel& model, QWidget* padre) : QWidget(padre), model_(model) {
  auto* riga = new QHBoxLayout(this);
  riga->setSpacing(0);
  riga->addSpacing(4);
  riga->addWidget(new LogoZA(22, this), 0, Qt::AlignVCenter);
  riga->addStretch(1);

  auto* gruppo = new GruppoComandi(this);
  converti_ = new PulsanteConverti(gruppo);
  pausa_ = BottoneRilievo::rilievoTondo(Simbolo::pausa, gruppo);
  stop_ = BottoneRilievo::rilievoTondo(Simbolo::stop, gruppo);
  aggiungi_ = BottoneRilievo::rilievoTondo(Simbolo::piu, gruppo);
  svuota_ = BottoneRilievo::rilievoTondo(Simbolo::cestino, gruppo);
  impostazioni_ = BottoneRilievo::rilievoTondo(Simbolo::ingranaggio, gruppo);
  for (QWidget* w :
       std::initializer_list<QWidget*>{converti_, pausa_, stop_, aggiungi_, svuota_, impostazioni_})
    gruppo->aggiungi(w);
  riga->addWidget(gruppo, 0, Qt::AlignVCenter);
  // The window's edges: 12 before the logo's padding, 10 after the group's,
  // which its shadow room overlaps.
  riga->setContentsMargins(12, 2, std::max(0, 10 - gruppo->ombra()), 2);

  converti_->setToolTip(q(L("Converti i file in coda")));
  stop_->setToolTip(q(L("Interrompi")));
  aggiungi_->setToolTip(q(L("Aggiungi file o cartelle RAW")));
  svuota_->setToolTip(q(L("Svuota la coda")));
  impostazioni_->setToolTip(q(L("Impostazioni")));

  connect(converti_, &QAbstractButton::clicked, this, [this] { model_.start(); });
  connect(pausa_, &QAbstractButton::clicked, this, [this] { model_.togglePause(); });
  connect(stop_, &QAbstractButton::clicked, this, &BarraStrumenti::stopChiesto);
  connect(aggiungi_, &QAbstractButton::clicked, this, &BarraStrumenti::aggiuntaChiesta);
  connect(svuota_, &QAbstractButton::clicked, this, [this] { model_.clear(); });
  connect(impostazioni_, &QAbstractButton::clicked, this, &BarraStrumenti::impostazioniChieste);

  for (auto segnale :
       {&QueueModel::itemsChanged, &QueueModel::isRunningChanged, &QueueModel::isPausedChanged})
    connect(&model_, segnale, this, &BarraStrumenti::aggiorna);
  aggiorna();
  // Connected after aggiorna, because Qt calls slots in connection order: pause and stop must be
  // shown or hidden before the group is laid out again.
  connect(&model_, &QueueModel::isRunningChanged, gruppo, &GruppoComandi::disponi);
}

QAbstractButton* BarraStrumenti::pausa() const { return pausa_; }
QAbstractButton* BarraStrumenti::stop() const { return stop_; }
QAbstractButton* BarraStrumenti::aggiungi() const { return aggiungi_; }
QAbstractButton* BarraStrumenti::svuota() const { return svuota_; }
QAbstractButton* BarraStrumenti::impostazioni() const { return impostazioni_; }

void BarraStrumenti::aggiorna() {
  const Comandi c = comandi(statoDi(model_));
  converti_->impostaDaConvertire(c.converti);
  pausa_->setVisible(c.pausaEStop);
  stop_->setVisible(c.pausaEStop);
  pausa_->impostaSimbolo(c.pausaRiprende ? Simbolo::play : Simbolo::pausa);
  pausa_->setToolTip(q(c.pausaRiprende ? L("Riprendi") : L("Pausa")));
  aggiungi_->setEnabled(c.aggiungi);
  svuota_->setEnabled(c.svuota);
}

}  // namespace zafolvi::ui
