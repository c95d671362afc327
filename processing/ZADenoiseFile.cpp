#include "processing/ZADenoiseFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/SafeOutput.h"

namespace zafolvi::ZADenoise {

bool scriviInCartella(const std::string& cartella, const std::string& nome,
                      std::span<const std::uint8_t> byte) {
  if (cartella.empty() || nome.empty() || nome.find('/') != std::string::npos) return false;
  struct stat info {};
  if (::stat(cartella.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  const std::string destinazione = cartella + "/" + nome;
  platform::SafeOutput uscita;
  if (!uscita.open(destinazione) || !uscita.write(byte)) return false;
  // Replace an older file (or a link) of that name, never a folder; the link
  // itself goes, never what it points to.
  struct stat vecchio {};
  if (::lstat(destinazione.c_str(), &vecchio) == 0) {
    if (!S_ISREG(vecchio.st_mode) && !S_ISLNK(vecchio.st_mode)) return false;
    if (::unlink(destinazione.c_str()) != 0) return false;
  }
  return uscita.commit();
}

}  // namespace zafolvi::ZADenoise
