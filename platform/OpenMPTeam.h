#pragma once
// The team size of the OpenMP runtime (libgomp, linked by this library) that
// LibRaw and oneDNN run their loops on. The size is a setting of the calling
// thread only, so every caller sets it on the thread that runs the loops.
namespace zafolvi::platform {

// The calling thread's team size, and setting it (at least 1).
int openMPTeamSize();
void setOpenMPTeamSize(int threads);

// Sets the calling thread's team size for the life of the object and puts
// back the size it had before on the way out, so later OpenMP users on the
// thread keep their own setting.
class ScopedOpenMPTeamSize {
 public:
  explicit ScopedOpenMPTeamSize(int threads);
  ~ScopedOpenMPTeamSize();
  ScopedOpenMPTeamSize(const ScopedOpenMPTeamSize&) = delete;
  ScopedOpenMPTeamSize& operator=(const ScopedOpenMPTeamSize&) = delete;

  // Changes the size within the scope; the one before the scope still comes back.
  void set(int threads) { setOpenMPTeamSize(threads); }

 private:
  int previous_;
};

}  // namespace zafolvi::platform
