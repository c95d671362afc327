#pragma once
// The windowed application: it owns the one queue model for the life of the
// process and the two windows (main and settings), opens them, and rebuilds
// both in the new language when the stored "lingua" changes. The process
// ends when its last window closes.
#include <QObject>
#include <QPointer>
#include <functional>

#include "queue/QueueModel.h"
#include "ui/windows/Domande.h"

namespace zafolvi::platform {
class Defaults;
}

namespace zafolvi::ui {

class FinestraPrincipale;
class IstanzaUnica;
class FinestraImpostazioni;

class Applicazione : public QObject {
  Q_OBJECT

 public:
  struct Dipendenze {
    QueueModel::Dipendenze coda;               // the model's engine, store …
    platform::Defaults* store = nullptr;       // the stored settings; null: the standard store
    Domande domande;                           // empty members: the real dialogs
    std::function<void()> avviaAggiornamenti;  // the update checks; empty: none
  };

  explicit Applicazione(Dipendenze d, QObject* padre = nullptr);
  ~Applicazione() override;

  QueueModel& model() { return *model_; }
  platform::Defaults& store() { return *store_; }
  FinestraPrincipale* principale() const;
  FinestraImpostazioni* impostazioni() const;

  // Makes the main window if it is gone, shows it and brings it forward.
  void mostraPrincipale();
  void apriImpostazioni();
  // Files handed over by later launches join the queue, and the main window
  // (made again if it was closed) comes forward.
  void ascolta(IstanzaUnica& istanza);
  // Both windows' content again, in the current language.
  void ricostruisci();

 signals:
  // A rebuild has finished (tests and the screenshot driver wait for it).
  void ricostruite();

 private:
  void applicaLingua();

  platform::Defaults* store_;
  Dipendenze dip_;
  std::unique_ptr<QueueModel> model_;
  QPointer<FinestraPrincipale> principale_;
  QPointer<FinestraImpostazioni> impostazioni_;
  int osservaLingua_ = 0, osservaAspetto_ = 0;
};

}  // namespace zafolvi::ui
