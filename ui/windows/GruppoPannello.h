#pragma once
// The six groups of the settings side panel, their stored order and the moves
// a header offers. The order is kept as the groups' raw values joined by ","
// under "ordineGruppi"; whatever that text holds, the panel shows every group
// exactly once (unknown and repeated words are dropped, missing groups follow
// in their initial order), and the text itself changes only with a move.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/EnumText.h"

namespace zafolvi::ui {

enum class GruppoPannello { cartella, formato, demosaic, denoise, immagine, dettaglio };

using OrdineGruppi = std::array<GruppoPannello, 6>;

namespace Gruppi {

inline constexpr const char* chiaveOrdine = "ordineGruppi";

// Declaration order, which is also the initial order.
const OrdineGruppi& iniziale();
std::string titolo(GruppoPannello g);

// The display order for a stored text.
OrdineGruppi ordine(const std::string& salvato);
// The stored form of an order.
std::string testo(const OrdineGruppi& ordine);
int posizione(const OrdineGruppi& ordine, GruppoPannello g);

// The stored text after moving `g` to position `t` (clamped to 0...5) of the
// order that `salvato` gives.
std::string sposta(const std::string& salvato, GruppoPannello g, int t);

// Which entries of a header's menu are enabled.
struct Mosse {
  bool su = false;
  bool giu = false;
  bool iniziale = false;  // "Default group order": only while an order is stored
};
Mosse mosse(const std::string& salvato, GruppoPannello g);

// A drop of text items on the header of `bersaglio`: the new stored text, or
// nothing when the drop is refused (no items, not a group, the group itself).
std::optional<std::string> rilascio(const std::string& salvato,
                                    const std::vector<std::string>& voci, GruppoPannello bersaglio);

// The stored open flag of a group: its key and initial value; cartella has
// none and is always open.
std::optional<std::string> chiaveAperto(GruppoPannello g);
bool apertoIniziale(GruppoPannello g);

}  // namespace Gruppi
}  // namespace zafolvi::ui

namespace zafolvi {
template <>
struct RawValues<ui::GruppoPannello> {
  static constexpr std::array<std::pair<ui::GruppoPannello, std::string_view>, 6> table{{
      {ui::GruppoPannello::cartella, "cartella"},
      {ui::GruppoPannello::formato, "formato"},
      {ui::GruppoPannello::demosaic, "demosaic"},
      {ui::GruppoPannello::denoise, "denoise"},
      {ui::GruppoPannello::immagine, "immagine"},
      {ui::GruppoPannello::dettaglio, "dettaglio"},
  }};
};
}  // namespace zafolvi
