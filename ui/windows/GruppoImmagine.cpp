#include "ui/windows/GruppoImmagine.h"

#include "ui/kit/Caratteri.h"
#include "ui/windows/PostiKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/SceltaSpazioColore.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoImmagine::GruppoImmagine(QueueModel& modello,
                               PannelloImpostazioni::SceltaProfili sceltaProfili, QWidget* parent)
    : ContenutoGruppo(modello, parent) {
  titoloDimensione_ = riga(new Etichetta(QString()));
  dimensione_ = riga(posto("immagine.dimensione"));
  spazio_ = riga(new SceltaSpazioColore({[this] { return modello_.pannello().colorSpace; },
                                         [this](const OutputColorSpace& c) {
                                           scrivi([&](ConversionSettings& s) { s.colorSpace = c; });
                                         }},
                                        std::move(sceltaProfili)));
  aggiornaTesti();
}

void GruppoImmagine::aggiornaTesti() {
  titoloDimensione_->setText(QString::fromStdString(Testi::dimensione()));
  spazio_->aggiornaTesti();
}

void GruppoImmagine::aggiorna(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, false);
  dimensione_->setEnabled(r.dimensioneAttiva);
  spazio_->impostaAttivo(r.spazioColoreAttivo);
  spazio_->aggiorna(s.colorSpace);
}

}  // namespace zafolvi::ui
