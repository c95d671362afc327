#pragma once
// Conversion jobs, each on a thread of its own (the engine's inner parallel
// loops need the shared worker pool free, so jobs never sit in it). Every
// thread is joined: those that ended as new ones start, the rest when the
// owner waits or goes, so no job runs past the end of main.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace zafolvi {

class FiliDeiLavori {
 public:
  FiliDeiLavori() = default;
  ~FiliDeiLavori();  // waits for every job
  FiliDeiLavori(const FiliDeiLavori&) = delete;
  FiliDeiLavori& operator=(const FiliDeiLavori&) = delete;

  // Starts `lavoro` on a new thread; false (and nothing started) when the
  // system has no thread to give.
  bool avvia(std::function<void()> lavoro);
  // Returns once every job started so far has ended.
  void attendiTutti();

 private:
  struct Filo {
    std::shared_ptr<std::atomic<bool>> finito;  // set by the thread as its last step
    std::thread thread;
  };
  void raccogliFiniti();

  std::mutex mutex_;
  std::list<Filo> fili_;  // guarded by mutex_
};

}  // namespace zafolvi
