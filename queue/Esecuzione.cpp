/*
 * Drives one run of the queue as a resumable loop on the main thread. passo launches files until
 * it has to wait, and each job thread turns its outcome into a Risultato and posts it to the
 * Casella. The box hands results over on the destinatario's thread, arrivato stores them, and the
 * next passo applies them, which frees their places for the files still waiting. Only the box is
 * shared between threads, under its mutex; the scheduling state has no lock and must stay on the
 * main thread.
 */
#include "queue/Esecuzione.h"

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/Lingua.h"
#include "queue/MotoreConversione.h"
#include "queue/Parallelo.h"
#include "queue/QueueModel.h"

namespace zafolvi {

Dimensionamento Dimensionamento::diSistema(const platform::Defaults& store) {
  // The first function keeps a reference to store, which must outlive the returned object.
  return {
      [&store] { return Parallelo::massimo(store); },
      [] { return Parallelo::memoriaDisponibile(); },
      [](const std::string& file, double scala) { return Parallelo::memoriaStimata(file, scala); }};
}

ItemStatus statoDopoErrore(ConversionError::Case c) {
  switch (c) {
    case ConversionError::cannotOpen:
      return ItemStatus::errorOpen;
    case ConversionError::unsupportedRAW:
      return ItemStatus::unsupported;
    case ConversionError::renderFailed:
      return ItemStatus::errorConvert;
    case ConversionError::saveFailed:
      return ItemStatus::errorSave;
  }
  // Reached only by a value outside the four cases; with no default label, compilers can warn when
  // a new case is not handled.
  return ItemStatus::errorConvert;
}

Risultato eseguiLavoro(MotoreConversione& motore, const Lavoro& lavoro) {
  // Destination and estimate travel with the result, so that applica releases exactly what lancia
  // reserved.
  Risultato r{lavoro.id, ItemStatus::done, lavoro.destinazione, lavoro.stima};
  try {
    motore.convert(lavoro.sorgente, lavoro.destinazione, lavoro.impostazioni);
  } catch (const ConversionError& e) {
    r.status = statoDopoErrore(e.which());
  } catch (...) {
    r.status = ItemStatus::errorConvert;
  }
  return r;
}

std::string testoRiepilogo(bool interrotta, int convertiti, int conErrori) {
  const std::string n = std::to_string(convertiti);
  const std::string m = std::to_string(conErrori);
  // A stopped run is reported as stopped even when files failed; the error count is then left out.
  if (interrotta)
    return T("Conversione interrotta: " + n + " convertiti",
             "Conversion stopped: " + n + " converted");
  if (conErrori > 0)
    return T("Finito: " + n + " convertiti, " + m + " con errori",
             "Done: " + n + " converted, " + m + " with errors");
  return T("Finito: " + n + " convertiti", "Done: " + n + " converted");
}

void Casella::apri(QObject* d, std::function<void(const Risultato&)> consegna) {
  consegna_ = std::move(consegna);
  campanello_ = new Campanello(d);
  // Queued even from the destinatario's own thread: a result is never applied
  // inside the call that posted it. The connection dies with the destinatario.
  QObject::connect(
      campanello_, &Campanello::suona, d,
      [casella = weak_from_this()] {
        if (auto c = casella.lock()) c->ritira();
      },
      Qt::QueuedConnection);
  // Set last and under the mutex: a job that sees a destinatario in posta also sees the bell and
  // the callback set above.
  std::lock_guard lock(mutex);
  destinatario = d;
}

void Casella::posta(const Risultato& r) {
  std::lock_guard lock(mutex);
  if (!destinatario) return;
  inAttesa_.push_back(r);
  // The signal goes out while the mutex is held, so the destinatario cannot be cleared under it
  // between the check and the ring. Delivery is queued, so ritira does not run inside this call
  // and try to lock again.
  emit campanello_->suona();
}

void Casella::ritira() {
  std::deque<Risultato> arrivati;
  {
    std::lock_guard lock(mutex);
    arrivati.swap(inAttesa_);
  }
  // Delivered with the mutex released, because handling a result may post another one. One ring
  // takes everything waiting, so later rings may find the box empty.
  for (const auto& r : arrivati) consegna_(r);
}

Esecuzione::Esecuzione(QueueModel& model, std::shared_ptr<Casella> casella,
                       std::vector<QUuid> lista, int limite, std::uint64_t budget)
    : model_(model),
      casella_(std::move(casella)),
      lista_(std::move(lista)),
      posti_(limite, budget) {}

bool Esecuzione::arrivato(const Risultato& r) {
  arrivati_.push_back(r);
  // During a pause results wait, as they would in the group, until the loop takes them.
  return attesa_ == Attesa::risultato;
}

bool Esecuzione::passo() {
  // Woken by a result while the gate was closed: that result is applied
  // first, before a pause or stop requested meanwhile is looked at.
  if (attesa_ == Attesa::risultato && fase_ == Fase::lancio && !arrivati_.empty()) {
    Risultato r = std::move(arrivati_.front());
    arrivati_.pop_front();
    applica(r);
  }
  // Cleared on each entry, then set again just before a return that has to wait.
  attesa_ = Attesa::nessuna;
  while (fase_ == Fase::lancio) {
    if (indice_ >= lista_.size()) {
      fase_ = Fase::raccolta;
      break;
    }
    if (model_.isPaused()) {
      if (model_.stopRequested()) {
        fase_ = Fase::raccolta;
        break;
      }
      attesa_ = Attesa::pausa;
      QTimer::singleShot(pausaMs, &model_, [m = &model_] { m->avanzaEsecuzione(); });
      return false;
    }
    if (model_.stopRequested()) {
      fase_ = Fase::raccolta;
      break;
    }
    const QUuid id = lista_[indice_];
    const QueueItem* item = model_.trova(id);
    // A file removed or no longer ready since the run began is skipped but still counts as
    // processed.
    if (!item || item->status != ItemStatus::ready) {
      model_.setProcessed(model_.processed() + 1);
      ++indice_;
      continue;
    }
    // Read now: edits made since the run began count.
    const std::string sorgente = item->url;
    const ConversionSettings impostazioni = item->impostazioni;
    const std::uint64_t stima = model_.dip_.dimensioni.memoriaStimata(sorgente, impostazioni.scale);
    if (posti_.entra(stima)) {
      lancia(id, sorgente, impostazioni, stima);
      ++indice_;
      continue;
    }
    // Full: the files after this one wait too, whatever their size.
    if (arrivati_.empty()) {
      attesa_ = Attesa::risultato;
      // indice_ has not moved, so the same file is tried again on resuming. With a limit of 2 and
      // three files, the third waits here until the first result is applied.
      return false;
    }
    Risultato r = std::move(arrivati_.front());
    arrivati_.pop_front();
    // One result per turn: pause and stop are looked at again before the file is retried.
    applica(r);
  }
  while (!arrivati_.empty()) {
    Risultato r = std::move(arrivati_.front());
    arrivati_.pop_front();
    applica(r);
  }
  if (posti_.inVolo() > 0) {
    attesa_ = Attesa::risultato;
    return false;
  }
  return true;
}

void Esecuzione::lancia(const QUuid& id, const std::string& sorgente,
                        const ConversionSettings& impostazioni, std::uint64_t stima) {
  auto motore = model_.dip_.motore;
  Lavoro lavoro{id, sorgente, motore->destination(sorgente, impostazioni, posti_.riservati()),
                impostazioni, stima};
  posti_.prenota(lavoro.destinazione, stima);
  // Looked up again by id, and left alone if it is gone.
  if (QueueItem* item = model_.trova(id)) item->status = ItemStatus::converting;
  model_.itemsModificati();
  model_.setParallelo(posti_.inVolo());
  // The job captures copies and never the model, so it can finish and post even after the model
  // has gone.
  const bool avviato = model_.fili_.avvia(
      [motore, casella = casella_, lavoro] { casella->posta(eseguiLavoro(*motore, lavoro)); });
  // A thread that did not start is reported through the box like any failure, so its reservation
  // is released on the same path.
  if (!avviato)
    casella_->posta(Risultato{id, ItemStatus::errorConvert, lavoro.destinazione, stima});
}

void Esecuzione::applica(const Risultato& r) {
  // Released first, so that the count handed to concludi is read without this job.
  posti_.libera(r.destinazione, r.stima);
  model_.concludi(r.id, r.status, r.destinazione, posti_.inVolo());
}

}  // namespace zafolvi
