/*
 * Builds the updates tab and keeps it in step with the update controller. Clicks go to the
 * controller, and its change signals lead back to one refresh, which computes the whole view state
 * anew and copies it into the widgets. The widgets therefore hold no decisions of their own. The
 * manual check adds a state kept here, which must be changed before each refresh that is to show
 * it.
 */
#include "updater/SchedaAggiornamenti.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "platform/Defaults.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "ui/kit/Superfici.h"
#include "updater/ControlloAggiornamenti.h"
#include "updater/IndicatoreAttesa.h"

namespace zafolvi {

namespace {

constexpr qreal callout = 12;
constexpr qreal titolo2 = 17;

// Turns the view state's colour names into the kit's colours. The plain text colour is also the
// fallback after the switch.
ui::ColoreRilievo coloreDi(ColoreRiga c) {
  switch (c) {
    case ColoreRiga::arancioTesto:
      return ui::Rilievo::arancioTesto;
    case ColoreRiga::verde:
      return ui::Rilievo::verde;
    case ColoreRiga::testo:
      break;
  }
  return ui::Rilievo::testo;
}

}  // namespace

SchedaAggiornamenti::SchedaAggiornamenti(ControlloAggiornamenti& controllo, QWidget* parent)
    : QWidget(parent), c_(controllo) {
  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(0);

  auto* primo = new ui::Riquadro(18, this);
  primo->contenuto()->setSpacing(12);
  // Texts start empty here and below; the aggiorna() call at the end of the constructor fills them
  // in.
  titolo_ =
      new ui::TestoRilievo({}, ui::fontKit(titolo2, QFont::Bold), ui::Rilievo::testo, false, primo);
  primo->contenuto()->addWidget(titolo_);
  auto* controlli = new QHBoxLayout;
  controlli->setSpacing(10);
  controlla_ = ui::BottoneRilievo::rilievo({}, primo);
  controlli->addWidget(controlla_, 0, Qt::AlignVCenter);
  attesa_ = new IndicatoreAttesa(primo);
  controlli->addWidget(attesa_, 0, Qt::AlignVCenter);
  controlli->addStretch(1);
  primo->contenuto()->addLayout(controlli);
  riga_ = new ui::TestoRilievo({}, ui::fontKit(callout), ui::Rilievo::testo, true, primo);
  primo->contenuto()->addWidget(riga_);
  installa_ = ui::BottoneRilievo::rilievoPrincipale({}, primo);
  primo->contenuto()->addWidget(installa_, 0, Qt::AlignLeft);
  nota_ = new ui::TestoRilievo({}, ui::fontKit(callout), ui::Rilievo::testo2, true, primo);
  primo->contenuto()->addWidget(nota_);
  colonna->addWidget(primo);
  // Each box includes its shadow margin, so two margins already lie between the visible surfaces
  // and are taken off the gap. With a margin of 4.2, ceil gives 5 and the spacing is 18 - 10 = 8.
  colonna->addSpacing(18 - 2 * int(std::ceil(ui::margineOmbra(true))));  // 18 between surfaces

  auto* secondo = new ui::Riquadro(14, this);
  // The switch's two functions keep a reference to this store, so it must outlive the tab.
  platform::Defaults& store = c_.configurazione().preferenze();
  automatici_ = new ui::InterruttoreRilievo(
      {},
      {[&store] { return store.boolean(Aggiornamenti::chiaveAutomatici, true); },
       [&store](bool v) { store.set(Aggiornamenti::chiaveAutomatici, v); }},
      secondo);
  secondo->contenuto()->addWidget(automatici_);
  colonna->addWidget(secondo);
  colonna->addStretch(1);

  connect(controlla_, &QAbstractButton::clicked, this, &SchedaAggiornamenti::controllaOra);
  connect(installa_, &QAbstractButton::clicked, this, [this] { c_.aggiorna(); });
  connect(&c_, &ControlloAggiornamenti::aggiornamentoChanged, this, &SchedaAggiornamenti::aggiorna);
  connect(&c_, &ControlloAggiornamenti::statoChanged, this, &SchedaAggiornamenti::aggiorna);
  aggiorna();
}

void SchedaAggiornamenti::controllaOra() {
  // Does nothing while a manual check runs or the controller has a progress text, even if called
  // other than through the disabled button.
  if (manuale_.controllo || c_.stato()) return;
  // State first, then refresh, then the request: the progress line is on show and the button
  // disabled before any answer can come in.
  manuale_.inizia();
  aggiorna();
  // The answer may come after the tab has been closed; the guarded pointer is null then and the
  // result is dropped.
  QPointer<SchedaAggiornamenti> io(this);
  c_.controllaOra([io](const Aggiornamenti::Esito& esito) {
    if (!io) return;
    io->manuale_.concludi(esito);
    io->aggiorna();
  });
}

void SchedaAggiornamenti::aggiorna() {
  // Kept in a member so that mostrato() returns just what was last put on the widgets.
  stato_ = StatoScheda::da(manuale_, c_.aggiornamento(), c_.stato(), c_.versioneApp(),
                           c_.installazioneModificabile());
  titolo_->setText(stato_.titolo);
  controlla_->setText(stato_.titoloControllo);
  controlla_->setEnabled(stato_.controlloAbilitato);
  attesa_->setVisible(stato_.progresso);
  riga_->setVisible(stato_.riga.has_value());
  // Without a line the label is hidden and emptied, so no old result stays in it.
  riga_->setText(stato_.riga.value_or(QString()));
  riga_->impostaColore(coloreDi(stato_.coloreRiga));
  installa_->setVisible(stato_.pulsanteInstalla);
  installa_->setText(stato_.titoloInstalla);
  nota_->setVisible(stato_.nota);
  nota_->setText(stato_.testoNota);
  automatici_->impostaEtichetta(stato_.etichettaAutomatici);
  automatici_->aggiorna();
}

}  // namespace zafolvi
