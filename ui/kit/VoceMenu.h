#pragma once
// One row of an in-window menu: an item that can be chosen, a section title
// or a separator line. A plain value, copied freely.
//
//   std::vector<VoceMenu> voci{
//       VoceMenu::titolo(L("Demosaic")),
//       VoceMenu::voce(L("Rimetti in coda"), [=] { model.rimetti(ids); }),
//       VoceMenu::separatore(),
//       VoceMenu::voce(L("Togli"), [=] { model.togli(ids); }, {.pericolo = true}),
//   };
//
// `spunta` marks the current choice (drawn sunken and semibold in the accent
// text colour, no tick); an item that is not `attiva` is faint and cannot be
// chosen; `pericolo` draws a destructive item in the danger colour.
#include <QString>
#include <cstdint>
#include <functional>

namespace zafolvi::ui {

// Flags of an item, by name: VoceMenu::voce(t, a, {.spunta = true}).
struct StatoVoce {
  bool spunta = false;
  bool attiva = true;
  bool pericolo = false;
};

struct VoceMenu {
  enum class Tipo { voce, titolo, separatore };
  using Stato = StatoVoce;

  std::uint64_t id = nuovoId();  // identity of the row in the panel
  Tipo tipo = Tipo::voce;
  QString testo;
  bool spunta = false;
  bool attiva = true;
  bool pericolo = false;
  std::function<void()> azione;  // empty: does nothing

  static VoceMenu voce(const QString& testo, std::function<void()> azione, Stato stato = {});
  static VoceMenu titolo(const QString& testo);
  static VoceMenu separatore();  // each call a new row with its own id

  // Whether a click on the row chooses it (an active item).
  bool sceglibile() const { return tipo == Tipo::voce && attiva; }

  static std::uint64_t nuovoId();
};

}  // namespace zafolvi::ui
