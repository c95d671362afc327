/*
 * Shows the destination and edits a single setting, the optional outputFolder: a value is a chosen
 * folder, no value means beside the original. The buttons only write through scrivi(), while
 * mostraRighe() derives the path text and the second button's visibility from the settings it is
 * given.
 */
#include "ui/windows/GruppoCartella.h"

#include "ui/kit/BottoneRilievo.h"
#include "ui/windows/BottoniAffiancati.h"
#include "ui/windows/OmbreKit.h"
#include "ui/windows/RigaCartella.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoCartella::GruppoCartella(QueueModel& modello, PannelloImpostazioni::SceltaCartella scelta,
                               QWidget* parent)
    : ContenutoGruppo(modello, parent), scelta_(std::move(scelta)) {
  percorso_ = riga(new RigaCartella);
  scegli_ = BottoneRilievo::rilievo(qs(Testi::scegliCartella()));
  scegli_->setObjectName("cartella.scegli");
  accanto_ = BottoneRilievo::rilievo(qs(Testi::accantoAllOriginale()));
  accanto_->setObjectName("cartella.accanto");
  bottoni_ = riga(new BottoniAffiancati(scegli_, accanto_, scegli_->margine()), Ombre::di(scegli_));
  connect(scegli_, &QAbstractButton::clicked, this, [this] { scegliCartella(); });
  connect(accanto_, &QAbstractButton::clicked, this,
          [this] { scrivi([](ConversionSettings& s) { s.outputFolder.reset(); }); });
}

void GruppoCartella::mostraRighe(const ConversionSettings& s) {
  const QString cartella = s.outputFolder ? qs(*s.outputFolder) : QString();
  percorso_->imposta(s.outputFolder ? cartella : qs(Testi::accantoAllOriginaleLungo()), cartella);
  // True only when the button's state disagrees with the setting, for example hidden (true) with a
  // folder set (true). The layout is then refreshed once, and not on unrelated changes.
  if (accanto_->isHidden() == s.outputFolder.has_value()) {
    accanto_->setVisible(s.outputFolder.has_value());
    bottoni_->updateGeometry();
  }
}

void GruppoCartella::scegliCartella() {
  // The injected chooser gets the enclosing window as the dialog's parent.
  const auto cartella = scelta_(window());
  if (!cartella) return;
  scrivi([&](ConversionSettings& s) { s.outputFolder = *cartella; });
}

}  // namespace zafolvi::ui
