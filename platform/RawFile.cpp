/*
 * Decides by name first and opens the file only when its extension is listed, so other files cost
 * no I/O.
 */
#include "platform/RawFile.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/LibRawFile.h"

namespace zafolvi::platform {
namespace {

// The camera RAW formats LibRaw reads, by their file name extensions.
constexpr std::array<std::string_view, 44> kRawExtensions{
    "3fr", "ari", "arw", "bay", "cap", "cr2", "cr3", "crw", "cs1", "dc2", "dcr",
    "dcs", "dng", "drf", "eip", "erf", "fff", "gpr", "iiq", "k25", "kc2", "kdc",
    "mdc", "mef", "mos", "mrw", "nef", "nrw", "orf", "ori", "pef", "ptx", "pxn",
    "qtk", "raf", "raw", "rdc", "rw2", "rwl", "rwz", "sr2", "srf", "srw", "x3f"};

}  // namespace

bool hasRawExtension(std::string_view path) {
  // Only the last path component counts: in "shots.cr2/notes" the dot belongs to the folder, so
  // there is no extension.
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  // A name whose only dot comes first, such as ".cr2", has no extension.
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string extension(name.substr(dot + 1));
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // non-ASCII bytes can give.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kRawExtensions.begin(), kRawExtensions.end(), extension) != kRawExtensions.end();
}

bool isRawFile(const std::string& path) {
  if (!hasRawExtension(path)) return false;
  return LibRawFile::open(path) != nullptr;  // opens regular files only
}

}  // namespace zafolvi::platform
