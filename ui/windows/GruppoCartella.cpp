#include "ui/windows/GruppoCartella.h"

#include "ui/windows/BottoniAffiancati.h"
#include "ui/windows/PostiKit.h"
#include "ui/windows/RigaCartella.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoCartella::GruppoCartella(QueueModel& modello, PannelloImpostazioni::SceltaCartella scelta,
                               QWidget* parent)
    : ContenutoGruppo(modello, parent), scelta_(std::move(scelta)) {
  percorso_ = riga(new RigaCartella);
  scegli_ = posto("cartella.scegli");
  accanto_ = posto("cartella.accanto");
  bottoni_ = riga(new BottoniAffiancati(scegli_, accanto_, 0));
  aggiornaTesti();
}

void GruppoCartella::aggiornaTesti() {}

void GruppoCartella::aggiorna(const ConversionSettings& s) {
  const QString cartella = s.outputFolder ? QString::fromStdString(*s.outputFolder) : QString();
  percorso_->imposta(
      s.outputFolder ? cartella : QString::fromStdString(Testi::accantoAllOriginaleLungo()),
      cartella);
  if (accanto_->isHidden() == s.outputFolder.has_value()) {
    accanto_->setVisible(s.outputFolder.has_value());
    bottoni_->updateGeometry();
  }
}

void GruppoCartella::scegliCartella() {
  const auto cartella = scelta_(window());
  if (!cartella) return;
  scrivi([&](ConversionSettings& s) { s.outputFolder = *cartella; });
}

void GruppoCartella::accantoAllOriginale() {
  scrivi([](ConversionSettings& s) { s.outputFolder.reset(); });
}

}  // namespace zafolvi::ui
