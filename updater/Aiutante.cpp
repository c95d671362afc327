/*
 * Replaces the install folder from outside the application, then starts the result. daArgomenti
 * rebuilds the parameters that argomenti wrote, and eseguiAiutante checks the paths, waits for the
 * old process, exchanges the two folders and launches the program. The exchange is its own
 * inverse, which is what makes going back possible. What each path contains therefore depends on
 * how many exchanges have succeeded, and the cleanup must be read with that in mind.
 */
#include "updater/Aiutante.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/Defaults.h"
#include "updater/CartellaProgramma.h"

extern char** environ;

namespace zafolvi {

namespace fs = std::filesystem;

// Five name and value pairs, the ten strings daArgomenti insists on. attesaMassima is not passed,
// so the helper uses its default of 120000 ms.
std::vector<std::string> ParametriAiutante::argomenti() const {
  return {"--pid",      std::to_string(pid), "--nuova", nuova,          "--destinazione",
          destinazione, "--registro",        registro,  "--preferenze", preferenze};
}

// The pairs may come in any order. With exactly five of them, a repeated name leaves another one
// missing, and its empty path or zero pid is refused at the end.
std::optional<ParametriAiutante> ParametriAiutante::daArgomenti(const std::vector<std::string>& a) {
  ParametriAiutante p;
  if (a.size() != 10) return std::nullopt;
  for (std::size_t i = 0; i < a.size(); i += 2) {
    const std::string& nome = a[i];
    const std::string& valore = a[i + 1];
    if (nome == "--pid") {
      char* fine = nullptr;
      errno = 0;
      const long v = std::strtol(valore.c_str(), &fine, 10);
      // The whole text must be a number: "12a" stops at the a and is refused, as is an empty
      // value. Zero and negatives are excluded because kill takes them as process groups.
      if (errno || fine == valore.c_str() || *fine || v <= 0 || v > INT_MAX) return std::nullopt;
      p.pid = static_cast<pid_t>(v);
    } else if (nome == "--nuova") {
      p.nuova = valore;
    } else if (nome == "--destinazione") {
      p.destinazione = valore;
    } else if (nome == "--registro") {
      p.registro = valore;
    } else if (nome == "--preferenze") {
      p.preferenze = valore;
    } else {
      return std::nullopt;
    }
  }
  for (const auto* s : {&p.nuova, &p.destinazione, &p.registro, &p.preferenze})
    if (s->empty() || s->front() != '/') return std::nullopt;
  if (p.pid == 0) return std::nullopt;
  return p;
}

namespace {

// An append-only log that never holds up the update: if the file cannot be opened, fd_ stays
// negative and riga does nothing.
class Registro {
 public:
  explicit Registro(const std::string& percorso) {
    std::error_code ec;
    fs::create_directories(fs::path(percorso).parent_path(), ec);
    // O_NOFOLLOW makes the open fail when the log's own name is a symbolic link, and O_CLOEXEC
    // keeps the descriptor out of the program started later.
    fd_ = open(percorso.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  }
  ~Registro() {
    if (fd_ >= 0) close(fd_);
  }
  void riga(const std::string& testo) {
    if (fd_ < 0) return;
    const std::string r = testo + "\n";
    [[maybe_unused]] ssize_t n = write(fd_, r.data(), r.size());
  }
  static std::string adesso() {
    const std::time_t t = std::time(nullptr);
    std::tm locale{};
    localtime_r(&t, &locale);
    char testo[64];
    std::strftime(testo, sizeof testo, "%Y-%m-%d %H:%M:%S", &locale);
    return testo;
  }

 private:
  int fd_ = -1;
};

// Waits for the process to end; false when it still runs after `massimo`.
bool attendiFine(pid_t pid, std::chrono::milliseconds massimo) {
  // A process descriptor becomes readable when its process ends, so poll gives a positive result
  // for ended and 0 for timed out. ESRCH means it was already gone; other errors fall through to
  // the probing loop.
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do r = poll(&p, 1, static_cast<int>(massimo.count()));
    while (r < 0 && errno == EINTR);
    close(fd);
    if (r >= 0) return r > 0;
  } else if (errno == ESRCH) {
    return true;
  }
  // No process descriptors here: probe twice a second.
  const auto fine = std::chrono::steady_clock::now() + massimo;
  // Signal 0 sends nothing and only tests for existence; EPERM also means that the process exists.
  while (kill(pid, 0) == 0 || errno == EPERM) {
    if (std::chrono::steady_clock::now() >= fine) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return true;
}

bool scambia(const std::string& a, const std::string& b, std::string* errore) {
  // Both paths must exist on one file system. They trade places in a single step, so destinazione
  // is never missing in between, and a second call with the same paths undoes the first.
  if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
  *errore = std::strerror(errno);
  return false;
}

// Starts the program in a session of its own, not waited for.
bool avvia(const std::string& programma, std::string* errore) {
  posix_spawnattr_t attributi;
  posix_spawnattr_init(&attributi);
  posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETSID);
  std::string copia = programma;
  char* argv[] = {copia.data(), nullptr};
  pid_t figlio = 0;
  // posix_spawn returns the error number itself and does not report through errno. Success means
  // that the program was launched; what it does afterwards is not watched.
  const int r = posix_spawn(&figlio, programma.c_str(), nullptr, &attributi, argv, environ);
  posix_spawnattr_destroy(&attributi);
  if (r == 0) return true;
  *errore = std::strerror(r);
  return false;
}

// symlink_status does not follow links, so a link to a folder does not count as one.
bool cartella(const std::string& percorso) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(percorso, ec));
}

}  // namespace

int eseguiAiutante(const ParametriAiutante& p) {
  Registro log(p.registro);
  log.riga("=== Aggiornamento ZAFolvi: " + Registro::adesso() + " ===");
  log.riga("Nuova cartella: " + p.nuova + "  →  " + p.destinazione);

  // The unpacked folder must sit in a folder of ours beside the install: that
  // folder is what gets removed at the end.
  const fs::path nuova = fs::path(p.nuova).lexically_normal();
  const fs::path radice = nuova.parent_path();
  const fs::path destinazione = fs::path(p.destinazione).lexically_normal();
  // An accepted pair has the form /opt/PREFIX1234-abcdef/NAME and /opt/zafolvi, both with /opt as
  // the common parent. rfind from position 0 is a starts-with test. A mismatch returns before
  // anything is removed, started or recorded.
  if (radice.parent_path() != destinazione.parent_path() ||
      radice.filename().string().rfind(CartellaProgramma::prefissoNuova, 0) != 0 ||
      nuova.filename() != CartellaProgramma::nellArchivio || destinazione == radice) {
    log.riga("ERRORE: argomenti non validi");
    return 2;
  }
  // Before the exchange this deletes the new version, after it the old one, so it may run only
  // when whatever lies in radice is no longer wanted.
  auto rimuoviRadice = [&] {
    std::error_code ec;
    fs::remove_all(radice, ec);
    if (ec) log.riga("Non riesco a togliere " + radice.string() + ": " + ec.message());
  };
  const std::string programma = destinazione.string() + "/" + CartellaProgramma::programma;
  // Expects the old version to be in destinazione. The error is recorded before that version
  // starts, because it reads the key at startup.
  auto fallito = [&](const std::string& messaggio) {
    log.riga("ERRORE: " + messaggio);
    platform::Defaults(p.preferenze).set(chiaveErroreAggiornamento, p.registro);
    rimuoviRadice();
    std::string errore;
    if (cartella(destinazione) && !avvia(programma, &errore))
      log.riga("Non riesco ad avviare la versione di prima: " + errore);
    return 1;
  };

  // The application is still running here, so its folder is left alone, no second copy is started
  // and no error key is written.
  if (!attendiFine(p.pid, p.attesaMassima)) {
    log.riga("ZAFolvi non si è chiuso: aggiornamento annullato.");
    rimuoviRadice();
    return 1;
  }
  if (!CartellaProgramma::contieneProgramma(nuova))
    return fallito("nella nuova cartella manca il programma");
  std::string errore;
  if (!scambia(nuova, destinazione, &errore))
    return fallito("scambio delle cartelle non riuscito: " + errore);
  log.riga("Cartella sostituita.");

  if (!avvia(programma, &errore)) {
    const std::string motivo = "avvio della nuova versione non riuscito: " + errore;
    std::string errore2;
    // If the way back fails, nuova holds the only copy of the old version. fallito would delete it
    // through rimuoviRadice, so this branch records the error by itself and returns.
    if (!scambia(nuova, destinazione, &errore2)) {
      // The old version stays where it is now; nothing of it is removed.
      log.riga("ERRORE: " + motivo);
      log.riga("ERRORE: non riesco a rimettere la cartella di prima (" + errore2 +
               "): la versione di prima è in " + nuova.string());
      platform::Defaults(p.preferenze).set(chiaveErroreAggiornamento, p.registro);
      return 1;
    }
    log.riga("Cartella di prima rimessa al suo posto.");
    // With the folders back in place, radice holds the new version again and fallito may remove
    // it.
    return fallito(motivo);
  }
  rimuoviRadice();
  log.riga("Completato: " + Registro::adesso());
  return 0;
}

}  // namespace zafolvi
