/*
 * Keeps one thread per job, each with a flag set when its job returns; every avvia first joins the
 * finished ones, so they do not pile up.
 */
#include "queue/FiliDeiLavori.h"

#include <system_error>

namespace zafolvi {

FiliDeiLavori::~FiliDeiLavori() { attendiTutti(); }

bool FiliDeiLavori::avvia(std::function<void()> lavoro) {
  raccogliFiniti();
  auto finito = std::make_shared<std::atomic<bool>>(false);
  std::thread thread;
  try {
    thread = std::thread([finito, lavoro = std::move(lavoro)] {
      lavoro();
      finito->store(true);
    });
  } catch (const std::system_error&) {
    return false;
  }
  std::lock_guard lock(mutex_);
  fili_.push_back({std::move(finito), std::move(thread)});
  return true;
}

void FiliDeiLavori::raccogliFiniti() {
  std::list<Filo> daUnire;
  {
    std::lock_guard lock(mutex_);
    for (auto it = fili_.begin(); it != fili_.end();) {
      // Taken before the splice, which moves the node into the other list.
      auto prossimo = std::next(it);
      if (it->finito->load()) daUnire.splice(daUnire.end(), fili_, it);
      it = prossimo;
    }
  }
  // A thread that set its flag only has to return.
  for (auto& f : daUnire) f.thread.join();
}

void FiliDeiLavori::attendiTutti() {
  std::list<Filo> tutti;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that the joins run without the mutex; a second call finds nothing to join.
    tutti.swap(fili_);
  }
  for (auto& f : tutti) f.thread.join();
}

}  // namespace zafolvi
