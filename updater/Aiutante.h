#pragma once
// The update helper's work, run by the separate program zafolvi-aggiorna once
// the application has asked to quit: wait for the application's process to
// end, swap the unpacked folder with the install folder in one atomic step,
// start the new version, and on any failure put the old folder back, record
// the log's path under "aggiornamento.errore" and start the old version. The
// arguments come from argv only; nothing goes through a shell.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zafolvi {

struct ParametriAiutante {
  pid_t pid = 0;             // the application's process
  std::string nuova;         // the unpacked install folder, inside a folder beside the install
  std::string destinazione;  // the install folder
  std::string registro;      // the update log, appended to
  std::string preferenze;    // the settings file the failure is recorded in
  std::chrono::milliseconds attesaMassima{120000};

  // "--pid N --nuova P --destinazione P --registro P --preferenze P".
  std::vector<std::string> argomenti() const;
  static std::optional<ParametriAiutante> daArgomenti(const std::vector<std::string>& argomenti);
};

inline constexpr const char* chiaveErroreAggiornamento = "aggiornamento.errore";

// Returns the helper's exit status: 0 after a completed update, 1 after a
// failure (or when the application did not end in time), 2 for arguments
// that do not describe an unpacked update beside an install folder.
int eseguiAiutante(const ParametriAiutante& parametri);

}  // namespace zafolvi
