#include "platform/SignalCleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zafolvi::platform {
namespace {

// Fixed storage: the handler may only read plain memory and call unlinkat.
struct Slot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 registered
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};
constexpr int kSlots = 256;
Slot slots[kSlots];

void cleanUpAndDie(int sig) {
  for (auto& s : slots)
    if (s.state.load() == 2) ::unlinkat(s.folder, s.name, 0);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // Delivered again, with the default action, once this handler returns.
  raise(sig);
}

}  // namespace

void installSignalCleanup() {
  struct sigaction sa {};
  sa.sa_handler = cleanUpAndDie;
  sigfillset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    // A signal ignored by whoever started us stays ignored.
    if (old.sa_handler != SIG_IGN) sigaction(sig, &sa, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
}

int registerTemporaryName(int folderFd, const char* name) {
  if (std::strlen(name) > NAME_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    slots[i].folder = folderFd;
    std::strcpy(slots[i].name, name);
    slots[i].state.store(2);
    return i;
  }
  return -1;
}

void releaseTemporaryName(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].state.store(0);
}

}  // namespace zafolvi::platform
