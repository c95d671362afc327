#pragma once
// What the pop-up choice field shows and the menu rows it opens, apart from
// the widget: the text of the first entry holding the current value (active
// or not), else the caller's out-of-list text; one item per entry, checked
// when it holds the current value, a separator before each entry whose value
// is in `separaPrima` (the first one too).
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "ui/kit/Legame.h"
#include "ui/kit/VoceMenu.h"

namespace zafolvi::ui {

template <class T>
QString testoMostrato(const std::vector<VoceScelta<T>>& voci, const T& valore,
                      const std::optional<QString>& testoFuoriElenco) {
  for (const VoceScelta<T>& v : voci)
    if (v.valore == valore) return v.testo;
  return testoFuoriElenco.value_or(QString());
}

template <class T>
std::vector<VoceMenu> righeMenu(const std::vector<VoceScelta<T>>& voci, const T& valore,
                                const std::vector<T>& separaPrima,
                                const std::function<void(T)>& scrivi) {
  std::vector<VoceMenu> righe;
  for (const VoceScelta<T>& v : voci) {
    if (std::find(separaPrima.begin(), separaPrima.end(), v.valore) != separaPrima.end())
      righe.push_back(VoceMenu::separatore());
    const T scelto = v.valore;
    righe.push_back(
        VoceMenu::voce(v.testo,
                       [scrivi, scelto] {
                         if (scrivi) scrivi(scelto);
                       },
                       {.spunta = v.valore == valore, .attiva = v.attiva, .pericolo = false}));
  }
  return righe;
}

}  // namespace zafolvi::ui
