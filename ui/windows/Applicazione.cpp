/*
 * Fills in missing dependencies, builds the queue model from them, then creates windows on demand.
 * The window pointers become null when a window is destroyed, so the next request builds a new one
 * while the queue lives on. Changes to the stored language or appearance come in through store
 * observers and are passed to whichever windows exist.
 */
#include "ui/windows/Applicazione.h"

#include <QApplication>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "ui/kit/Aspetto.h"
#include "ui/windows/FileDaAprire.h"
#include "ui/windows/Finestre.h"
#include "ui/windows/IstanzaUnica.h"
#include "ui/windows/VistaImpostazioni.h"

namespace zafolvi::ui {

namespace {

// Each empty member is filled on its own, so a caller can replace one dialog and keep the system's
// other one.
Domande complete(Domande d) {
  const Domande sistema = Domande::diSistema();
  if (!d.conferma) d.conferma = sistema.conferma;
  if (!d.sceltaFile) d.sceltaFile = sistema.sceltaFile;
  return d;
}

}  // namespace

Applicazione::Applicazione(Dipendenze d, QObject* padre)
    : QObject(padre),
      store_(d.store ? d.store : &platform::Defaults::standard()),
      dip_(std::move(d)) {
  dip_.domande = complete(std::move(dip_.domande));
  if (!dip_.coda.store) dip_.coda.store = store_;
  if (!dip_.coda.attenzione)
    dip_.coda.attenzione = [this] {
      if (principale_) QApplication::alert(principale_);
    };
  // Built only after the defaults above are set, since it is given them here.
  model_ = std::make_unique<QueueModel>(dip_.coda);

  // Store observers run on the thread that made the change, maybe inside a
  // control's own handler: the work is done on a later turn of the loop.
  osservaLingua_ = store_->observe(Lingua::key, [this](const std::string&) {
    QMetaObject::invokeMethod(this, &Applicazione::applicaLingua, Qt::QueuedConnection);
  });
  osservaAspetto_ = store_->observe(Aspetti::key, [this](const std::string&) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (impostazioni_ && impostazioni_->contenuto())
            impostazioni_->contenuto()->sincronizza();
        },
        Qt::QueuedConnection);
  });
}

Applicazione::~Applicazione() {
  // The observers capture this, so they are removed before the object goes away.
  store_->unobserve(osservaLingua_);
  store_->unobserve(osservaAspetto_);
  // Members are destroyed after this body, so deleting the windows here ends them while the model
  // they use still exists.
  delete principale_;
  delete impostazioni_;
}

FinestraPrincipale* Applicazione::principale() const { return principale_; }
FinestraImpostazioni* Applicazione::impostazioni() const { return impostazioni_; }

void Applicazione::mostraPrincipale() {
  if (!principale_) {
    principale_ = new FinestraPrincipale(*model_, {dip_.domande, dip_.avviaAggiornamenti});
    connect(principale_, &FinestraPrincipale::impostazioniChieste, this,
            &Applicazione::apriImpostazioni);
  }
  principale_->show();
  principale_->raise();
  principale_->activateWindow();
}

void Applicazione::apriImpostazioni() {
  if (!impostazioni_) impostazioni_ = new FinestraImpostazioni(*store_);
  impostazioni_->show();
  impostazioni_->raise();
  impostazioni_->activateWindow();
}

void Applicazione::ascolta(IstanzaUnica& istanza) {
  connect(&istanza, &IstanzaUnica::fileArrivati, this, [this](const std::vector<std::string>& f) {
    // A launch without files still brings the window forward.
    if (!f.empty()) FileDaAprire::aggiungi(f);
    mostraPrincipale();
  });
}

void Applicazione::applicaLingua() {
  // The language is set before the rebuild, so the new content is made from the new texts; with
  // none stored it is "auto".
  Lingua::imposta(store_->text(Lingua::key).value_or("auto"), *store_);
  ricostruisci();
}

void Applicazione::ricostruisci() {
  if (principale_) principale_->ricostruisci();
  if (impostazioni_) impostazioni_->ricostruisci();
  emit ricostruite();
}

}  // namespace zafolvi::ui
