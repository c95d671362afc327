#pragma once
// Unpacking a release archive (tar, xz-compressed) with libarchive's secure
// extraction: no absolute names, no "..", nothing written through a link.
// On top of that every entry is checked before it is written: only regular
// files, folders and symbolic links whose target stays inside the archive's
// top folder (hard links, devices, pipes and sockets are refused), permissions
// without set-id bits or group and other write, and caps on the total size
// and the number of entries.
#include <cstdint>
#include <optional>
#include <string>

namespace zafolvi {

struct LimitiEstrazione {
  std::int64_t byteMassimi = std::int64_t{4} << 30;
  std::int64_t vociMassime = 200000;
};

// Unpacks `archivio` into `destinazione`, an existing folder given by an
// absolute path without links. Returns the reason of a refusal or failure
// (for the log), none on success; after a failure the folder may hold part
// of the archive and is the caller's to remove.
std::optional<std::string> estraiArchivio(const std::string& archivio,
                                          const std::string& destinazione,
                                          const LimitiEstrazione& limiti = {});

// Whether a link at `nome` (a name inside the archive) pointing at `bersaglio`
// stays inside the archive's top folder that holds it: a relative target whose
// ".." components all come first and never climb above that folder.
bool collegamentoInterno(const std::string& nome, const std::string& bersaglio);

}  // namespace zafolvi
