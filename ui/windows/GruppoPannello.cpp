/*
 * Turns the stored text of the panel's group order into a full list of groups and back, and works
 * out what a move or a drop makes of it. Reading goes through ordine, which repairs the text it is
 * given; sposta, mosse and rilascio start from its result, so positions refer to the repaired
 * order and not to the words in the text. A changed order is handed back as new text for the
 * caller to store.
 */
#include "ui/windows/GruppoPannello.h"

#include <algorithm>

#include "core/Lingua.h"

namespace zafolvi::ui::Gruppi {

const OrdineGruppi& iniziale() {
  static const OrdineGruppi tutti = allCases<GruppoPannello>();
  return tutti;
}

std::string titolo(GruppoPannello g) {
  switch (g) {
    case GruppoPannello::cartella:
      return T("Cartella di uscita", "Output folder");
    case GruppoPannello::formato:
      return L("Formato di uscita");
    case GruppoPannello::demosaic:
      return L("Demosaicizzazione");
    case GruppoPannello::denoise:
      return "ZADenoise";  // the brand name, in both languages
    case GruppoPannello::immagine:
      return L("Immagine");
    case GruppoPannello::dettaglio:
      return L("Dettaglio e rumore");
  }
  return {};
}

OrdineGruppi ordine(const std::string& salvato) {
  std::vector<GruppoPannello> presi;
  std::size_t inizio = 0;
  // The <= gives the last word its turn: find returns npos there, min makes it the size, and fine
  // + 1 then ends the loop. An empty text yields one empty word, which matches no group.
  while (inizio <= salvato.size()) {
    const std::size_t fine = std::min(salvato.find(',', inizio), salvato.size());
    const auto g =
        fromRawValue<GruppoPannello>(std::string_view(salvato).substr(inizio, fine - inizio));
    if (g && std::find(presi.begin(), presi.end(), *g) == presi.end()) presi.push_back(*g);
    inizio = fine + 1;
  }
  // After this presi holds all six groups once, which the copy into the fixed array needs.
  // "immagine,x,immagine" becomes immagine, cartella, formato, demosaic, denoise, dettaglio.
  for (GruppoPannello g : iniziale())
    if (std::find(presi.begin(), presi.end(), g) == presi.end()) presi.push_back(g);
  OrdineGruppi risultato{};
  std::copy(presi.begin(), presi.end(), risultato.begin());
  return risultato;
}

std::string testo(const OrdineGruppi& ordine) {
  std::string t;
  for (GruppoPannello g : ordine) {
    if (!t.empty()) t += ',';
    t += rawValue(g);
  }
  return t;
}

int posizione(const OrdineGruppi& ordine, GruppoPannello g) {
  return static_cast<int>(std::find(ordine.begin(), ordine.end(), g) - ordine.begin());
}

std::string sposta(const std::string& salvato, GruppoPannello g, int t) {
  const OrdineGruppi attuale = ordine(salvato);
  std::vector<GruppoPannello> v(attuale.begin(), attuale.end());
  // The group is taken out first, so t counts places among the other five. Moving cartella to 2 in
  // the initial order gives formato, demosaic, cartella.
  v.erase(v.begin() + posizione(attuale, g));
  const int dove = std::clamp(t, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + dove, g);
  OrdineGruppi nuovo{};
  std::copy(v.begin(), v.end(), nuovo.begin());
  return testo(nuovo);
}

Mosse mosse(const std::string& salvato, GruppoPannello g) {
  const OrdineGruppi attuale = ordine(salvato);
  const int i = posizione(attuale, g);
  // The last flag looks only at whether a text is stored, so it is set even when that text spells
  // the initial order.
  return {i != 0, i + 1 != static_cast<int>(attuale.size()), !salvato.empty()};
}

std::optional<std::string> rilascio(const std::string& salvato,
                                    const std::vector<std::string>& voci,
                                    GruppoPannello bersaglio) {
  if (voci.empty()) return std::nullopt;
  const auto trascinato = fromRawValue<GruppoPannello>(voci.front());
  if (!trascinato || *trascinato == bersaglio) return std::nullopt;
  // The dragged group takes the target's present position, so it lands after the target when
  // dragged down and before it when dragged up.
  return sposta(salvato, *trascinato, posizione(ordine(salvato), bersaglio));
}

std::optional<std::string> chiaveAperto(GruppoPannello g) {
  switch (g) {
    case GruppoPannello::cartella:
      return std::nullopt;
    case GruppoPannello::formato:
      return "gruppoFormato";
    case GruppoPannello::demosaic:
      return "gruppoDemosaic";
    case GruppoPannello::denoise:
      return "gruppoDenoise";
    case GruppoPannello::immagine:
      return "gruppoImmagine";
    case GruppoPannello::dettaglio:
      return "gruppoDettaglio";
  }
  return std::nullopt;
}

bool apertoIniziale(GruppoPannello g) { return g != GruppoPannello::dettaglio; }

}  // namespace zafolvi::ui::Gruppi
