#pragma once
// How a kit control reaches the value it edits. The controls keep no value of
// their own: they read it through `leggi` whenever they paint (or on
// aggiorna()) and write every edit at once through `scrivi`.
//
//   double forza = 0.5;
//   auto* c = new CursoreRilievo(Legame<double>::su(forza), 0, 1);
//   Legame<Regolazione> r{[&] { return s.detail; }, [&](Regolazione v) { s.detail = v; }};
//
// A window that changed values behind its controls' backs (another selection,
// a model signal) calls aggiornaTutti(radice) once: every kit control below
// re-reads its value and repaints.
#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace zafolvi::ui {

template <class T>
struct Legame {
  std::function<T()> leggi;
  std::function<void(T)> scrivi;

  // Bound to a variable that outlives the control (tests, the gallery).
  static Legame su(T& variabile) {
    return {[&variabile] { return variabile; }, [&variabile](T v) { variabile = std::move(v); }};
  }
  T valore() const { return leggi ? leggi() : T{}; }
  void imposta(T v) const {
    if (scrivi) scrivi(std::move(v));
  }
};

// One choice of a segmented control or a pop-up field.
template <class V>
struct VoceScelta {
  V valore;
  QString testo;
  bool attiva = true;
};

// Kit controls that show a value read from a binding.
class Aggiornabile {
 public:
  virtual ~Aggiornabile() = default;
  // Re-reads the bound value and repaints (and re-lays out where the value
  // decides what is shown).
  virtual void aggiorna() = 0;
};

// aggiorna() on `radice` and every kit control below it.
void aggiornaTutti(QWidget* radice);

}  // namespace zafolvi::ui
