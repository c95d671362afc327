#pragma once
// The install folder: a folder of its own, relocatable, that holds the program,
// the update helper and a marker file saying that the folder is an install of
// the program (so that a shared folder such as ~/bin, which may hold the two
// programs too, is never taken for one). A release archive holds one such
// folder at its root. The updater replaces an install folder only when the
// user can: a system prefix, a read-only mount or a folder of someone else is
// never touched.
#include <string>

namespace zafolvi {

struct CartellaProgramma {
  static constexpr const char* programma = "zafolvi";
  static constexpr const char* aiutante = "zafolvi-aggiorna";
  static constexpr const char* contrassegno = ".zafolvi-installazione";
  // The install folder's name inside a release archive.
  static constexpr const char* nellArchivio = "ZAFolvi";
  // The folder beside the install into which an update is unpacked.
  static constexpr const char* prefissoNuova = ".ZAFolvi-nuova-";

  // The program and the helper are regular files (not links) that their owner
  // may run, and the marker is a regular file.
  static bool contieneProgramma(const std::string& cartella);
  // contieneProgramma, and the folder (a folder of its own, owned by the user,
  // not a system folder, not the home folder) and the folder that holds it
  // can be written by the user on one writable file system.
  static bool modificabile(const std::string& cartella);
  // Whether `percorso` is a folder or file of the system (/usr, /opt, /etc …).
  static bool diSistema(const std::string& percorso);
};

}  // namespace zafolvi
