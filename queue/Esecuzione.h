#pragma once
// One run of the queue: the ready files, in queue order, are launched while
// both the count limit and the memory budget allow (a file alone always
// starts, whatever its estimate), each on a thread of its own; their results
// come back to the main thread and are applied one at a time. The loop is
// resumed from the event loop (a finished job, the pause poll), so the main
// thread never blocks.
#include <QObject>
#include <QUuid>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/ConversionSettings.h"
#include "encoders/ConversionError.h"
#include "queue/Pianificatore.h"
#include "queue/QueueItem.h"

namespace zafolvi {

namespace platform {
class Defaults;
}
class MotoreConversione;
class QueueModel;

// The three numbers that size a run; the real ones come from Parallelo.
struct Dimensionamento {
  std::function<int()> massimo;
  std::function<std::uint64_t()> memoriaDisponibile;
  std::function<std::uint64_t(const std::string& file, double scala)> memoriaStimata;

  static Dimensionamento diSistema(const platform::Defaults& store);
};

// What a job receives: copies only.
struct Lavoro {
  QUuid id;
  std::string sorgente;
  std::string destinazione;
  ConversionSettings impostazioni;
  std::uint64_t stima = 0;
};

struct Risultato {
  QUuid id;
  ItemStatus status = ItemStatus::errorConvert;
  std::string destinazione;
  std::uint64_t stima = 0;
};

ItemStatus statoDopoErrore(ConversionError::Case c);
// The job itself: converts and turns every failure into a status.
Risultato eseguiLavoro(MotoreConversione& motore, const Lavoro& lavoro);

// The summary line of a finished run, in the interface language.
std::string testoRiepilogo(bool interrotta, int convertiti, int conErrori);

// Rings on a job's thread; the destinatario answers on its own.
class Campanello : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void suona();
};

// Where jobs post their results: the model while it exists, nothing after.
// A result waits in the box under the mutex and the bell only wakes the
// destinatario, so the hand-over is the mutex's, not the event queue's
// alone, and ThreadSanitizer can follow it.
struct Casella : std::enable_shared_from_this<Casella> {
  std::mutex mutex;
  QObject* destinatario = nullptr;  // guarded by mutex
  // Opens the box for `d`, on d's thread; `consegna` is called there with
  // every result, in the order they were posted.
  void apri(QObject* d, std::function<void(const Risultato&)> consegna);
  void posta(const Risultato& r);

 private:
  void ritira();
  std::function<void(const Risultato&)> consegna_;
  Campanello* campanello_ = nullptr;  // a child of the destinatario
  std::deque<Risultato> inAttesa_;    // guarded by mutex
};

class Esecuzione {
 public:
  static constexpr int pausaMs = 150;

  Esecuzione(QueueModel& model, std::shared_ptr<Casella> casella, std::vector<QUuid> lista,
             int limite, std::uint64_t budget);

  // Runs the scheduling loop from where it stopped until it must wait (it
  // then resumes from a result or the pause poll); true once the run is over:
  // the loop has ended and every launched job has been applied.
  bool passo();
  // Keeps a job's result; true when the loop was waiting for one.
  bool arrivato(const Risultato& r);

  const std::vector<QUuid>& lista() const { return lista_; }

 private:
  enum class Fase { lancio, raccolta };
  enum class Attesa { nessuna, risultato, pausa };

  void applica(const Risultato& r);
  void lancia(const QUuid& id, const std::string& sorgente, const ConversionSettings& s,
              std::uint64_t stima);

  QueueModel& model_;
  std::shared_ptr<Casella> casella_;
  const std::vector<QUuid> lista_;
  Pianificatore posti_;
  std::size_t indice_ = 0;
  Fase fase_ = Fase::lancio;
  Attesa attesa_ = Attesa::nessuna;
  std::deque<Risultato> arrivati_;  // finished jobs not yet taken
};

}  // namespace zafolvi
