#pragma once
// The content of one side-panel group: a stack of rows (spacing 10) built
// once, whose values and presence are re-read from the settings on display
// at every change of the queue model.
#include <QWidget>

#include "core/ConversionSettings.h"
#include "queue/QueueModel.h"
#include "ui/windows/ColonnaRilievo.h"

namespace zafolvi::ui {

class ContenutoGruppo : public QWidget {
 public:
  ContenutoGruppo(QueueModel& modello, QWidget* parent = nullptr);

  // Shows `s`, the settings on display now.
  virtual void aggiorna(const ConversionSettings& s) = 0;
  // The interface language changed.
  virtual void aggiornaTesti() {}

 protected:
  ColonnaRilievo* colonna() const { return colonna_; }
  // Adds a row; `ombra` is the room its surface keeps for its shadows.
  template <class W>
  W* riga(W* w, qreal ombra = 0) {
    colonna_->aggiungi(w, ombra);
    return w;
  }
  // One edit: reads the settings on display, lets `cambia` change one field
  // and writes the whole record back; the model applies the difference.
  template <class F>
  void scrivi(F&& cambia) {
    ConversionSettings s = modello_.pannello();
    cambia(s);
    modello_.setPannello(s);
  }

  QueueModel& modello_;

 private:
  ColonnaRilievo* colonna_;
};

// Shows or hides a row only when that changes (no relayout otherwise).
void mostra(QWidget* w, bool visibile);

}  // namespace zafolvi::ui
