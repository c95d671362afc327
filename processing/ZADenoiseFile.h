#pragma once
// The denoiser's inspection files (detail map, dumps) go only into a folder
// that already exists, under fixed names. A newer file takes the place of an
// older one of the same name; the bytes are written to a temporary file in
// that folder first, so a file never sits half-written at its name.
#include <cstdint>
#include <span>
#include <string>

namespace zafolvi::ZADenoise {

// False (nothing written, nothing left behind) when the folder is missing,
// is not a folder, or any write fails.
bool scriviInCartella(const std::string& cartella, const std::string& nome,
                      std::span<const std::uint8_t> byte);

}  // namespace zafolvi::ZADenoise
