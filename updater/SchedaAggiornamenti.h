#pragma once
// The Updates tab of the settings window: two boxes, the first with the
// running version, the manual check and its result line and the install
// button, the second with the switch of automatic checks (bound to
// "aggiornamentiAutomatici" in the controller's store). The manual check's
// state lives as long as the widget.
#include <QWidget>

#include "updater/StatoViste.h"

namespace zafolvi {

class ControlloAggiornamenti;
class IndicatoreAttesa;
namespace ui {
class BottoneRilievo;
class InterruttoreRilievo;
class TestoRilievo;
}  // namespace ui

class SchedaAggiornamenti : public QWidget {
  Q_OBJECT

 public:
  explicit SchedaAggiornamenti(ControlloAggiornamenti& controllo, QWidget* parent = nullptr);
  void aggiorna();
  const StatoScheda& mostrato() const { return stato_; }
  const ControlloManuale& manuale() const { return manuale_; }

  // The controls, for the window's tests.
  ui::BottoneRilievo* pulsanteControllo() const { return controlla_; }
  ui::BottoneRilievo* pulsanteInstalla() const { return installa_; }
  ui::InterruttoreRilievo* interruttore() const { return automatici_; }

 private:
  void controllaOra();

  ControlloAggiornamenti& c_;
  ControlloManuale manuale_;
  StatoScheda stato_;
  ui::TestoRilievo* titolo_;
  ui::BottoneRilievo* controlla_;
  IndicatoreAttesa* attesa_;
  ui::TestoRilievo* riga_;
  ui::BottoneRilievo* installa_;
  ui::TestoRilievo* nota_;
  ui::InterruttoreRilievo* automatici_;
};

}  // namespace zafolvi
