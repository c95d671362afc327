/*
 * Builds the two header texts of the queue list from the number of files, the items' statuses and
 * the selection count, with Italian and English wording.
 */
#include "ui/windows/IntestazioneCoda.h"

#include "core/Lingua.h"

namespace zafolvi::ui {

std::string titoloCoda(std::size_t quanti) {
  const std::string n = std::to_string(quanti);
  return T("File da convertire (" + n + ")", "Files to convert (" + n + ")");
}

std::string conteggiCoda(const std::vector<QueueItem>& items, int selezionati) {
  int fatti = 0, inCorso = 0, pronti = 0;
  for (const auto& i : items) {
    // Each comparison adds 0 or 1. An item in another status adds to none of the three, so their
    // sum can be below the title's number.
    fatti += i.status == ItemStatus::done;
    inCorso += i.status == ItemStatus::converting;
    pronti += i.status == ItemStatus::ready;
  }
  const std::string sep = " \u00B7 ";
  std::string t = fatti == 1 ? T("1 convertito", "1 converted")
                             : std::to_string(fatti) + T(" convertiti", " converted");
  // Running and selected counts appear only above zero; the other two are shown even at 0.
  if (inCorso > 0) t += sep + std::to_string(inCorso) + T(" in corso", " in progress");
  t += sep + std::to_string(pronti) + T(" da convertire", " to convert");
  if (selezionati == 1)
    t += sep + T("1 selezionato", "1 selected");
  else if (selezionati > 1)
    t += sep + std::to_string(selezionati) + T(" selezionati", " selected");
  return t;
}

}  // namespace zafolvi::ui
