/*
 * Builds one of two sets of rows according to conA1_, and both store the on/off choice in the same
 * denoise flag. The network form adds a line for the reason the switch does not apply; the sensor
 * form adds sliders. mostraRighe() serves both forms, since the members of the form not built stay
 * null or empty.
 */
#include "ui/windows/GruppoDenoise.h"

#include "ui/kit/Caratteri.h"
#include "ui/kit/CursoreDenoise.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "ui/windows/OmbreKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoDenoise::GruppoDenoise(QueueModel& modello, bool conA1, QWidget* parent)
    : ContenutoGruppo(modello, parent), conA1_(conA1) {
  if (conA1_) {
    // On only where the network applies; the stored flag stays as it was elsewhere.
    interruttore_ = riga(new InterruttoreRilievo(
        qs(Testi::riduciRumore()),
        {[this] { return Pannello::righe(impostazioni(), true).interruttoreAcceso; },
         [this](bool v) { scrivi([&](ConversionSettings& s) { s.denoise = v; }); }}));
    nonValido_ = riga(new Spiegazione(QString(), Rilievo::arancioTesto));
    nonValido_->setObjectName("denoise.nonValido");
    riga(new Spiegazione(qs(Testi::spiegazioneRete())));
  } else {
    interruttore_ = riga(new InterruttoreRilievo(qs(Testi::riduciRumoreSensore()),
                                                 legame(&ConversionSettings::denoise)));
    for (const Testi::RigaDenoise& r : Testi::righeDenoise()) {
      // The member pointer is copied out of the loop's row because the lambdas keep it by value
      // and run long after the loop has ended.
      const auto campo = r.campo;
      auto* c = new CursoreDenoise(
          qs(r.titolo), {[this, campo] { return impostazioni().denoiseParametri.*campo; },
                         [this, campo](double v) {
                           scrivi([&](ConversionSettings& s) { s.denoiseParametri.*campo = v; });
                         }});
      cursori_.push_back(riga(c, Ombre::di(c)));
    }
    riga(new Spiegazione(qs(Testi::spiegazioneSensore())));
  }
  // Both branches have assigned the switch by now, so it carries one object name in either form.
  interruttore_->setObjectName("denoise.interruttore");
}

void GruppoDenoise::mostraRighe(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, conA1_);
  interruttore_->setEnabled(r.interruttoreAttivo);
  if (nonValido_) {
    const auto perche = Pannello::denoiseNonValido(s);
    // The text is replaced only when there is a reason; otherwise the row is hidden and its old
    // text does not matter.
    if (perche) nonValido_->setText(qs(*perche));
    mostra(nonValido_, perche.has_value());
  }
  // In the network form the list is empty and this loop does nothing.
  for (CursoreDenoise* c : cursori_) mostra(c, r.cursoriDenoise);
}

}  // namespace zafolvi::ui
