/*
 * Shows the queue's progress or state in a row that is built once and then only refreshed. Seven
 * change signals of the queue model lead to aggiorna, which takes a fresh StatoCoda and derives
 * the bar's visibility, its fraction and the text from it. No copy of the queue's state is kept,
 * so the read accessors answer from the child widgets.
 */
#include "ui/windows/RigaDiStato.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include "platform/Informazioni.h"
#include "queue/QueueModel.h"
#include "ui/kit/Caratteri.h"
#include "ui/windows/BarraAvanzamento.h"
#include "ui/windows/Collegamenti.h"
#include "ui/windows/StatoDaModello.h"

namespace zafolvi::ui {

namespace {

QFont caption() { return fontKit(10); }

// The maker's site: its domain in the accent text colour, opened on a click.
class LinkSito : public TestoRilievo {
 public:
  explicit LinkSito(QWidget* padre)
      : TestoRilievo(QString::fromStdString(Collegamenti::dominio()), caption(),
                     Rilievo::arancioTesto, false, padre) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromStdString(Collegamenti::aiutoSito()));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A release outside the label does nothing, so a press can be called off by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
      Collegamenti::apriSito();
  }
};

}  // namespace

RigaDiStato::RigaDiStato(QueueModel& model, QWidget* padre) : QWidget(padre), model_(model) {
  auto* riga = new QHBoxLayout(this);
  riga->setContentsMargins(16, 6, 16, 6);
  riga->setSpacing(12);
  barra_ = new BarraAvanzamento(0.0, this);
  barra_->setFixedWidth(160);
  testo_ = new TestoRilievo({}, caption(), Rilievo::tenue, false, this);
  riga->addWidget(barra_, 0, Qt::AlignVCenter);
  riga->addWidget(testo_, 0, Qt::AlignVCenter);
  riga->addStretch(1);
  riga->addWidget(new LinkSito(this), 0, Qt::AlignVCenter);
  riga->addWidget(new TestoRilievo(QString::fromStdString("ZAFolvi " + Informazioni::versione()),
                                   caption(), Rilievo::tenue, false, this),
                  0, Qt::AlignVCenter);

  // One braced list works because these signals share a single pointer type; a signal with other
  // arguments needs its own connect.
  for (auto segnale :
       {&QueueModel::itemsChanged, &QueueModel::isRunningChanged, &QueueModel::isPausedChanged,
        &QueueModel::processedChanged, &QueueModel::totalChanged, &QueueModel::paralleloChanged,
        &QueueModel::messaggioChanged})
    connect(&model_, segnale, this, &RigaDiStato::aggiorna);
  // The signals report later changes only, so the first fill is made by hand.
  aggiorna();
}

QString RigaDiStato::testo() const { return testo_->text(); }
// isHidden reads the bar's own flag, so the answer also holds while the window is not yet on
// display.
bool RigaDiStato::barraVisibile() const { return !barra_->isHidden(); }
double RigaDiStato::frazione() const { return barra_->frazione().value_or(0); }

void RigaDiStato::aggiorna() {
  const StatoCoda s = statoDi(model_);
  barra_->setVisible(s.inCorso);
  // The ui:: prefix is needed: inside the class, the member frazione() hides the free function.
  barra_->setFrazione(ui::frazione(s.elaborati, s.totale));
  testo_->setText(QString::fromStdString(testoStato(s)));
}

}  // namespace zafolvi::ui
