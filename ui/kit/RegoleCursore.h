#pragma once
// The slider's arithmetic, apart from the widget: where the knob sits for a
// value (track width W, knob 22 wide whose centre travels from 11 to W − 11)
// and which value a pointer position or a key press gives.
namespace zafolvi::ui::cursore {

inline constexpr double diametroManopola = 22;
inline constexpr double altezza = 24;
inline constexpr double altezzaBinario = 9;

// Usable length u = max(W − 22, 1).
double usabile(double larghezza);
// (valore − lo) / max(hi − lo, 1e-9), clamped to 0…1.
double frazione(double valore, double lo, double hi);
// Knob centre measured from the leading edge: u × f + 11.
double centroManopola(double larghezza, double valore, double lo, double hi);
// Width of the orange fill: max(centre, 9).
double larghezzaRiempimento(double larghezza, double valore, double lo, double hi);
// passo × round(v / passo), halves away from zero; passo 0 leaves v.
double arrotonda(double v, double passo);
// The value for a pointer at x: rounded to the step first, then clamped to
// lo…hi (so a step that overshoots hi still gives hi).
double valoreDaPuntatore(double x, double larghezza, double lo, double hi, double passo);

// Keyboard use: one step is `passo`, or a hundredth of the range without one;
// a page is ten steps. The result is rounded and clamped like a drag.
enum class Tasto { indietro, avanti, paginaIndietro, paginaAvanti, inizio, fine };
double valoreDaTasto(Tasto tasto, double valore, double lo, double hi, double passo);

}  // namespace zafolvi::ui::cursore
