/*
 * Builds every row once in the constructor and afterwards only changes texts, menu entries and
 * visibility. Controls read the current settings through getters and store edits through scrivi()
 * or legame(). Which rows show is decided by Pannello::righe(), called from mostraRighe(), so this
 * code holds no visibility rules of its own.
 */
#include "ui/windows/GruppoDemosaic.h"

#include "ui/kit/Caratteri.h"
#include "ui/kit/CursoreConTitolo.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "ui/windows/OmbreKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoDemosaic::GruppoDemosaic(QueueModel& modello, bool conA1, QWidget* parent)
    : ContenutoGruppo(modello, parent), conA1_(conA1) {
  riga(new Etichetta(qs(Testi::metodo())));
  // The menu shows the displayed mode and writes the stored one.
  Legame<ModoSensore> modo{
      [this] { return Pannello::modoMostrato(impostazioni()); },
      [this](ModoSensore m) { scrivi([&](ConversionSettings& s) { s.sensore = m; }); }};
  // The mode shown is always one of the rows; an empty out-of-list text reads
  // as none (and spares GCC 12 a false "maybe uninitialized" on an empty optional).
  metodo_ =
      riga(new MenuRilievo<ModoSensore>(voci(impostazioni()), std::move(modo), {}, QString()));
  metodo_->setObjectName("demosaic.metodo");
  // Starts empty because its text depends on the settings; mostraRighe() fills it in.
  testoSensore_ = riga(new Spiegazione(QString()));
  notaRete_ = riga(new Spiegazione(qs(Testi::notaReteDemosaic())));
  incisivita_ = new CursoreConTitolo(
      qs(Testi::incisivita()),
      [this] { return qs(Pannello::testoValore(impostazioni().hdIncisivita)); },
      legame(&ConversionSettings::hdIncisivita), 0, 2, 0.05);
  incisivita_->setObjectName("demosaic.incisivita");
  riga(incisivita_, Ombre::di(incisivita_));
  spiegazioneIncisivita_ = riga(new Spiegazione(qs(Testi::spiegazioneIncisivita())));
  lisciatura_ = riga(new InterruttoreRilievo(qs(Testi::lisciatura()),
                                             legame(&ConversionSettings::hdLisciaIsoAlti)));
  lisciatura_->setObjectName("demosaic.lisciatura");
  spiegazioneLisciatura_ = riga(new Spiegazione(qs(Testi::spiegazioneLisciatura())));
}

// Takes the settings as an argument because the set of modes offered depends on them, while the
// labels also depend on conA1_.
std::vector<VoceScelta<ModoSensore>> GruppoDemosaic::voci(const ConversionSettings& s) const {
  std::vector<VoceScelta<ModoSensore>> v;
  for (ModoSensore m : Pannello::modiDelMenu(s)) v.push_back({m, qs(label(m, conA1_))});
  return v;
}

void GruppoDemosaic::mostraRighe(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, conA1_);
  // The menu is refilled only when the number of modes changes, so an ordinary edit, such as
  // moving the slider, leaves its entries alone.
  if (metodo_->voci().size() != Pannello::modiDelMenu(s).size()) metodo_->impostaVoci(voci(s));
  testoSensore_->setText(qs(Pannello::testoSensore(s, conA1_)));
  mostra(notaRete_, r.notaRete);
  mostra(incisivita_, r.incisivita);
  // Each explanation uses the same flag as its control, so the two appear and disappear together.
  mostra(spiegazioneIncisivita_, r.incisivita);
  mostra(lisciatura_, r.lisciatura);
  mostra(spiegazioneLisciatura_, r.lisciatura);
}

}  // namespace zafolvi::ui
