#include "ui/windows/GruppoDenoise.h"

#include "ui/kit/Caratteri.h"
#include "ui/windows/PostiKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

GruppoDenoise::GruppoDenoise(QueueModel& modello, bool conA1, QWidget* parent)
    : ContenutoGruppo(modello, parent), conA1_(conA1) {
  interruttore_ = riga(posto("denoise.interruttore", 26));
  if (conA1_) {
    nonValido_ = riga(new Spiegazione(QString(), Rilievo::arancioTesto));
    nonValido_->setObjectName("denoise.nonValido");
  } else {
    for (std::size_t i = 0; i < Testi::righeDenoise().size(); ++i)
      cursori_.push_back(riga(posto("denoise.cursore", 50)));
  }
  spiegazione_ = riga(new Spiegazione(QString()));
  aggiornaTesti();
}

void GruppoDenoise::aggiornaTesti() {
  spiegazione_->setText(q(conA1_ ? Testi::spiegazioneRete() : Testi::spiegazioneSensore()));
}

void GruppoDenoise::aggiorna(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, conA1_);
  interruttore_->setEnabled(r.interruttoreAttivo);
  if (nonValido_) {
    const auto perche = Pannello::denoiseNonValido(s);
    if (perche) nonValido_->setText(q(*perche));
    mostra(nonValido_, perche.has_value());
  }
  for (QWidget* c : cursori_) mostra(c, r.cursoriDenoise);
}

}  // namespace zafolvi::ui
