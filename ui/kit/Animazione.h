#pragma once
// Time for the kit's animations: an injectable clock and a switch that turns
// every animation into its end state, so tests and screenshots are
// deterministic.
#include <functional>

namespace zafolvi::ui {

struct Animazione {
  // Milliseconds of a monotonic clock; tests put their own.
  static double adesso();
  static void impostaOrologio(std::function<double()> orologio);  // empty: the real clock
  static bool spente();
  static void spegni(bool spente);
  // The kit's ease-out curve over 0…1: the platform's standard one.
  static double easeOut(double t);
  // Progress 0…1 of an animation started at `inizio` lasting `durata` ms
  // (1 at once when animations are off).
  static double progresso(double inizio, double durata);
};

}  // namespace zafolvi::ui
