#pragma once
// The store of imported ICC profiles: plain profile files in one folder under
// the user's data folder, and a process-wide cache of the profiles loaded
// from it. Profiles are named by their file name; ids are "icc:" + that name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/OutputColorSpace.h"
#include "platform/ColorSpace.h"

namespace zafolvi::ProfiliImportati {

struct Profilo {
  std::string nome;                                    // display name
  std::shared_ptr<const platform::ColorSpace> spazio;  // built from the file's bytes
};

// Profiles of this size or more are refused, on import and on load.
constexpr std::size_t kLimite = 8u << 20;

// "ZandoroApps/ZAFolvi Profili" under the user's data folder.
std::string cartella();

// The profile stored under a file name, or nothing when it cannot be loaded.
std::optional<Profilo> carica(const std::string& nome);
// The ids of every loadable imported profile, sorted by label.
std::vector<OutputColorSpace> elenco();
// Copies a profile file into the folder and returns its id. Throws
// ErroreProfilo for the file's content or size, std::filesystem's error for
// creating the folder or writing the copy.
OutputColorSpace importa(const std::string& sorgente);
// Deletes the imported profile an id names; anything else does nothing.
void rimuovi(const OutputColorSpace& id);

}  // namespace zafolvi::ProfiliImportati
