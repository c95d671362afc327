/*
 * Sets up the row stack of a settings group and refreshes it, first the choice of rows, then the
 * controls' values.
 */
#include "ui/windows/ContenutoGruppo.h"

#include <cmath>

#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
// The group stack's spacing of 10 under the header and the content's own 2.
constexpr int kSottoIntestazione = 12;
}  // namespace

int stanzaOmbre() { return static_cast<int>(std::ceil(margineOmbra(false))); }

ContenutoGruppo::ContenutoGruppo(QueueModel& modello, QWidget* parent)
    : QWidget(parent),
      modello_(&modello),
      colonna_(new ColonnaRilievo(
          10, QMargins(stanzaOmbre(), kSottoIntestazione, stanzaOmbre(), stanzaOmbre()), this)) {
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

void ContenutoGruppo::aggiorna(const ConversionSettings& s) {
  // Rows are settled first, so the controls are refreshed with the group already in its final
  // form.
  mostraRighe(s);
  aggiornaTutti(this);
}

void mostra(QWidget* w, bool visibile) {
  // isHidden reads the row's own flag; isVisible would also be false while a parent is hidden, and
  // rows would be set again needlessly.
  if (w->isHidden() == visibile) w->setVisible(visibile);
}

}  // namespace zafolvi::ui
