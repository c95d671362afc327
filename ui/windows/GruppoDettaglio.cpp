/*
 * Creates one optional adjustment per entry of Testi::righeDettaglio(), each bound to its own
 * settings field and limited to 0 up to that entry's maximum.
 */
#include "ui/windows/GruppoDettaglio.h"

#include "ui/kit/Caratteri.h"
#include "ui/kit/RegolazioneFacoltativa.h"
#include "ui/windows/OmbreKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

GruppoDettaglio::GruppoDettaglio(QueueModel& modello, QWidget* parent)
    : ContenutoGruppo(modello, parent) {
  for (const Testi::RigaRegolazione& r : Testi::righeDettaglio()) {
    auto* regolazione = new RegolazioneFacoltativa(qs(r.titolo), legame(r.campo), 0, r.massimo);
    regolazione->setObjectName(QString("dettaglio.") + qs(r.titolo));
    righe_.push_back(riga(regolazione, Ombre::di(regolazione)));
  }
  riga(new Spiegazione(qs(Testi::spiegazioneDettaglio())));
}

void GruppoDettaglio::mostraRighe(const ConversionSettings& s) {
  // Disabling the group widget disables its child widgets too, so the rows need no separate
  // handling.
  setEnabled(Pannello::righe(s, false).dettaglioAttivo);
}

}  // namespace zafolvi::ui
