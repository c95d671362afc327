#pragma once
// Reading a network's weights file whole, and where the installed ones live.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zafolvi::ReteFile {

// Weights files larger than this are refused before anything is allocated.
constexpr std::uint64_t kDimensioneMassima = std::uint64_t(1) << 30;

// The bytes of a regular file of at most kDimensioneMassima bytes; nothing
// when it is missing, not a regular file, too large or unreadable.
std::optional<std::vector<std::uint8_t>> leggi(const std::string& percorso);

// True when a regular file exists at the path.
bool esiste(const std::string& percorso);

// The installed resources folder: <executable folder>/../share/zafolvi.
std::string cartellaRisorse();

}  // namespace zafolvi::ReteFile
