#include "ui/windows/GruppoImmagine.h"

#include "ui/kit/Caratteri.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/SceltaSpazioColore.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoImmagine::GruppoImmagine(QueueModel& modello,
                               PannelloImpostazioni::SceltaProfili sceltaProfili, QWidget* parent)
    : ContenutoGruppo(modello, parent) {
  riga(new Etichetta(qs(Testi::dimensione())));
  std::vector<VoceScelta<double>> dimensioni;
  for (const auto& d : Pannello::dimensioni()) dimensioni.push_back({d.scala, d.testo});
  // A scale outside the four shows no text of its own until one is chosen.
  dimensione_ =
      riga(new MenuRilievo<double>(std::move(dimensioni), legame(&ConversionSettings::scale)));
  dimensione_->setObjectName("immagine.dimensione");
  spazio_ = new SceltaSpazioColore(
      {[this] { return impostazioni().colorSpace; },
       [this](OutputColorSpace c) { scrivi([&](ConversionSettings& s) { s.colorSpace = c; }); }},
      std::move(sceltaProfili));
  // The chooser keeps its buttons' shadow room inside; the row gives it back.
  riga(spazio_, [] { return QMargins(stanzaOmbre(), 0, stanzaOmbre(), stanzaOmbre()); });
}

void GruppoImmagine::mostraRighe(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, false);
  dimensione_->setEnabled(r.dimensioneAttiva);
  spazio_->impostaAttivo(r.spazioColoreAttivo);
  spazio_->mostra(s.colorSpace);
}

}  // namespace zafolvi::ui
