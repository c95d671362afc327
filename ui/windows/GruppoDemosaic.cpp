#include "ui/windows/GruppoDemosaic.h"

#include "ui/kit/Caratteri.h"
#include "ui/windows/PostiKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

GruppoDemosaic::GruppoDemosaic(QueueModel& modello, bool conA1, QWidget* parent)
    : ContenutoGruppo(modello, parent), conA1_(conA1) {
  titolo_ = riga(new Etichetta(QString()));
  metodo_ = riga(posto("demosaic.metodo"));
  testoSensore_ = riga(new Spiegazione(QString()));
  notaRete_ = riga(new Spiegazione(QString()));
  incisivita_ = riga(posto("demosaic.incisivita", 50));
  spiegazioneIncisivita_ = riga(new Spiegazione(QString()));
  lisciatura_ = riga(posto("demosaic.lisciatura", 26));
  spiegazioneLisciatura_ = riga(new Spiegazione(QString()));
  aggiornaTesti();
}

void GruppoDemosaic::aggiornaTesti() {
  titolo_->setText(q(Testi::metodo()));
  notaRete_->setText(q(Testi::notaReteDemosaic()));
  spiegazioneIncisivita_->setText(q(Testi::spiegazioneIncisivita()));
  spiegazioneLisciatura_->setText(q(Testi::spiegazioneLisciatura()));
}

void GruppoDemosaic::aggiorna(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, conA1_);
  testoSensore_->setText(q(Pannello::testoSensore(s, conA1_)));
  mostra(notaRete_, r.notaRete);
  mostra(incisivita_, r.incisivita);
  mostra(spiegazioneIncisivita_, r.incisivita);
  mostra(lisciatura_, r.lisciatura);
  mostra(spiegazioneLisciatura_, r.lisciatura);
}

}  // namespace zafolvi::ui
