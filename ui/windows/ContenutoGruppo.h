#pragma once
// The content of one side-panel group: a stack of rows (spacing 10) built
// once, in the interface language of the time (a language change builds the
// panel again). At every change of the queue model the panel calls aggiorna() with
// the settings on display: the group shows or hides its conditional rows and
// every kit control below re-reads its binding. A binding reads its field
// from QueueModel::pannello() and writes an edit back as the whole record,
// so nothing of the settings is kept here.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/ConversionSettings.h"
#include "queue/QueueModel.h"
#include "ui/kit/Legame.h"
#include "ui/windows/ColonnaRilievo.h"

namespace zafolvi::ui {

class ContenutoGruppo : public QWidget {
 public:
  explicit ContenutoGruppo(QueueModel& modello, QWidget* parent = nullptr);

  // Shows `s`, the settings on display now.
  void aggiorna(const ConversionSettings& s);

 protected:
  // The conditional rows of the group for `s`.
  virtual void mostraRighe(const ConversionSettings& s) = 0;

  // Adds a row; `ombra` is the room its surface keeps for its shadows.
  template <class W>
  W* riga(W* w, ColonnaRilievo::Ombra ombra = {}) {
    colonna_->aggiungi(w, std::move(ombra));
    return w;
  }
  // One edit: reads the settings on display, lets `cambia` change one field
  // and writes the whole record back; the model applies the difference.
  template <class F>
  void scrivi(F&& cambia) {
    if (!modello_) return;
    ConversionSettings s = modello_->pannello();
    cambia(s);
    modello_->setPannello(s);
  }
  // The settings on display (the defaults once the model is gone: a window
  // being rebuilt may still lay itself out after the queue ended).
  ConversionSettings impostazioni() const {
    return modello_ ? modello_->pannello() : ConversionSettings();
  }
  // A binding to one field of the settings on display.
  template <class T>
  Legame<T> legame(T ConversionSettings::*campo) {
    return {
        [this, campo] { return impostazioni().*campo; },
        [this, campo](T v) { scrivi([&](ConversionSettings& s) { s.*campo = std::move(v); }); }};
  }

  QPointer<QueueModel> modello_;

 private:
  ColonnaRilievo* colonna_;
};

// The room a group's content keeps around its rows, beyond the box's
// visible padding, for the shadows of the kit's controls (which a widget
// edge would cut): as far as a control's raised surface casts them.
int stanzaOmbre();

// Shows or hides a row only when that changes (no relayout otherwise).
void mostra(QWidget* w, bool visibile);
inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace zafolvi::ui
