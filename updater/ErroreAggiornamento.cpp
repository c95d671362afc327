/*
 * Turns a failure into the alert's text; only the download and script cases append testo_.
 */
#include "updater/ErroreAggiornamento.h"

#include "core/Lingua.h"

namespace zafolvi {

QString ErroreAggiornamento::descrizione() const {
  switch (caso_) {
    case Caso::download:
      return QString::fromStdString(T("Scaricamento non riuscito: ", "Download failed: ")) + testo_;
    case Caso::script:
      return QString::fromStdString(
                 T("Impossibile preparare l'aggiornamento: ", "Can't prepare the update: ")) +
             testo_;
    case Caso::montaggio:
      return QString::fromStdString(L("Il file scaricato non si apre (archivio non valido)."));
    case Caso::appMancante:
      return QString::fromStdString(L("Nel file scaricato non c'è la cartella di ZAFolvi."));
  }
  // Reached only by a value outside the enum. Without a default label, compilers can warn about a
  // Caso that has no text.
  return {};
}

}  // namespace zafolvi
