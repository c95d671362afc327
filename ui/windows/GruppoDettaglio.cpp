#include "ui/windows/GruppoDettaglio.h"

#include "ui/kit/Caratteri.h"
#include "ui/windows/PostiKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoDettaglio::GruppoDettaglio(QueueModel& modello, QWidget* parent)
    : ContenutoGruppo(modello, parent) {
  for (std::size_t i = 0; i < Testi::righeDettaglio().size(); ++i)
    righe_.push_back(riga(posto("dettaglio.regolazione")));
  spiegazione_ = riga(new Spiegazione(QString()));
  aggiornaTesti();
}

void GruppoDettaglio::aggiornaTesti() {
  spiegazione_->setText(QString::fromStdString(Testi::spiegazioneDettaglio()));
}

void GruppoDettaglio::aggiorna(const ConversionSettings& s) {
  setEnabled(Pannello::righe(s, false).dettaglioAttivo);
}

}  // namespace zafolvi::ui
