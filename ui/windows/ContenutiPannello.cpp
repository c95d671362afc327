/*
 * Maps each side-panel group to a newly made content widget, handing it the model and just the
 * choices from the context that it uses.
 */
#include "ui/windows/ContenutiPannello.h"

#include "ui/windows/GruppoCartella.h"
#include "ui/windows/GruppoDemosaic.h"
#include "ui/windows/GruppoDenoise.h"
#include "ui/windows/GruppoDettaglio.h"
#include "ui/windows/GruppoFormato.h"
#include "ui/windows/GruppoImmagine.h"

namespace zafolvi::ui::ContenutiPannello {

// No parent is passed here, so the caller has to place the widget in one. The switch has no
// default, which lets compilers warn about a group left out; a value outside the enum gives null.
ContenutoGruppo* crea(GruppoPannello g, const Contesto& c) {
  switch (g) {
    case GruppoPannello::cartella:
      return new GruppoCartella(c.modello, c.sceltaCartella);
    case GruppoPannello::formato:
      return new GruppoFormato(c.modello);
    case GruppoPannello::demosaic:
      return new GruppoDemosaic(c.modello, c.conA1);
    case GruppoPannello::denoise:
      return new GruppoDenoise(c.modello, c.conA1);
    case GruppoPannello::immagine:
      return new GruppoImmagine(c.modello, c.sceltaProfili);
    case GruppoPannello::dettaglio:
      return new GruppoDettaglio(c.modello);
  }
  return nullptr;
}

}  // namespace zafolvi::ui::ContenutiPannello
