#include "processing/ReteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace zafolvi::ReteFile {

std::optional<std::vector<std::uint8_t>> leggi(const std::string& percorso) {
  // O_NONBLOCK so that a FIFO at the path cannot block the open; it is then
  // refused as not a regular file.
  const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> result;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<std::uint64_t>(st.st_size) <= kDimensioneMassima) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;  // the file shrank meanwhile: keep what is there
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    if (ok) result = std::move(bytes);
  }
  ::close(fd);
  return result;
}

bool esiste(const std::string& percorso) {
  struct stat st {};
  return ::stat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string cartellaRisorse() { return platform::executableFolder() + "/../share/zafolvi"; }

}  // namespace zafolvi::ReteFile
