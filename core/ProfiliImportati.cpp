/*
 * Stores imported ICC profiles as files in one folder and keeps those already loaded in a map
 * guarded by one mutex. importa reads and checks a file, writes the copy and then drops the map
 * entry of that name, so that the next carica loads the new bytes. elenco passes each candidate
 * file through carica, so listing also fills the map. carica holds the mutex from lookup to
 * insertion, reading included; the mutex is not recursive, so code that holds it must not call
 * carica.
 */
#include "core/ProfiliImportati.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "core/ProfiloICC.h"
#include "platform/Paths.h"
#include "platform/Random.h"

namespace zafolvi::ProfiliImportati {

namespace {

namespace fs = std::filesystem;

// A local static is built on first use, so callers in other static initialisers find it ready.
std::mutex& blocco() {
  static std::mutex m;
  return m;
}

std::map<std::string, Profilo>& memoria() {
  static std::map<std::string, Profilo> m;
  return m;
}

// A name that stays inside the folder: no separator, not the folder itself
// nor its parent.
bool nomeSicuro(const std::string& nome) {
  return !nome.empty() && nome != "." && nome != ".." && nome.find('/') == std::string::npos &&
         nome.find('\0') == std::string::npos;
}

// Changes ASCII letters only, whatever the locale; the bytes of accented UTF-8 letters pass
// through unchanged.
std::string minuscolo(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The text after the last dot, when the dot does not start the name.
std::string estensione(const std::string& nome) {
  const auto p = nome.rfind('.');
  // "a.b.ICC" gives "ICC"; ".icc" and "icc" give nothing.
  if (p == std::string::npos || p == 0) return {};
  return nome.substr(p + 1);
}

bool estensioneProfilo(const std::string& nome) {
  const std::string e = minuscolo(estensione(nome));
  return e == "icc" || e == "icm";
}

enum class Lettura { fatta, illeggibile, troppoGrande };

// Reads a regular file of less than kLimite bytes. A FIFO, a device or a
// directory is refused without reading, so /dev/zero or a pipe cannot stall
// or fill memory.
Lettura leggi(const std::string& path, std::vector<std::uint8_t>& out) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. The type is checked on
  // the open descriptor, so the check and the reads concern the same file even if the path changes
  // meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Lettura::illeggibile;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Lettura::illeggibile;
  }
  out.clear();
  std::uint8_t buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return Lettura::illeggibile;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
    // Tested after every block, so `out` overshoots the limit by less than one buffer. A file of
    // exactly 8388608 bytes is already too large.
    if (out.size() >= kLimite) {
      ::close(fd);
      return Lettura::troppoGrande;
    }
  }
  ::close(fd);
  return Lettura::fatta;
}

// Takes the cause from errno, so callers that clean up first must put the saved code back before
// calling.
[[noreturn]] void erroreFile(const std::string& cosa, const std::string& path) {
  throw fs::filesystem_error(cosa, path, std::error_code(errno, std::generic_category()));
}

// Writes into the folder under a temporary name, then renames over `path`.
void scriviAtomico(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const fs::path p(path);
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + string.
  std::string nascosto(1, '.');
  // "A.icc" becomes ".A.icc." plus eight characters of the UUID text plus ".tmp". The ending keeps
  // a leftover out of elenco, and staying in the target's folder lets the rename work within one
  // directory.
  nascosto.append(p.filename().string())
      .append(1, '.')
      .append(platform::uuidText(), 0, 8)
      .append(".tmp");
  const std::string temp = (p.parent_path() / nascosto).string();
  // O_EXCL makes the open fail if the name already exists, so no other file is overwritten.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) erroreFile("cannot create", temp);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so ENOSPC stands for it. The code is saved because
      // close and unlink can change errno.
      const int e = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = e;
      erroreFile("cannot write", temp);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    erroreFile("cannot write", temp);
  }
  // Replaces a profile of the same name in one step: a reader opening the path gets the old file
  // or the new one, not a half-written mix.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    errno = e;
    erroreFile("cannot rename", path);
  }
}

std::string nomeSenzaEstensione(const std::string& nome) {
  const auto p = nome.rfind('.');
  if (p == std::string::npos || p == 0) return nome;
  return nome.substr(0, p);
}

}  // namespace

std::string cartella() { return platform::dataHome() + "/ZandoroApps/ZAFolvi Profili"; }

std::optional<Profilo> carica(const std::string& nome) {
  std::lock_guard<std::mutex> guard(blocco());
  auto& m = memoria();
  // Only names that passed every check below are stored, so a hit needs no new check. Failures are
  // not stored: a later call tries the file again.
  if (const auto it = m.find(nome); it != m.end()) return it->second;
  if (!nomeSicuro(nome)) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (leggi(cartella() + "/" + nome, bytes) != Lettura::fatta) return std::nullopt;
  std::optional<std::string> descrizione;
  try {
    descrizione = ProfiloICC::controlla(bytes);
  } catch (const ErroreProfilo&) {
    return std::nullopt;
  }
  auto spazio = platform::ColorSpace::fromICC(bytes);
  if (!spazio || !spazio->isRGB()) return std::nullopt;
  // Without a description, "Foto.icc" is shown as "Foto".
  Profilo p{descrizione ? *descrizione : nomeSenzaEstensione(nome), std::move(spazio)};
  m[nome] = p;
  return p;
}

std::vector<OutputColorSpace> elenco() {
  std::vector<OutputColorSpace> ids;
  std::error_code ec;
  fs::directory_iterator it(cartella(), ec);
  // A folder that does not exist yet, before the first import, gives an empty list.
  if (ec) return ids;
  for (const auto& voce : it) {
    const std::string nome = voce.path().filename().string();
    if (!estensioneProfilo(nome) || !carica(nome)) continue;
    ids.push_back(OutputColorSpace{"icc:" + nome});
  }
  std::vector<std::pair<std::string, OutputColorSpace>> conEtichetta;
  // Each label is computed once here, not at every comparison. Lower case puts "alfa" before
  // "Beta"; equal labels keep the order in which the directory gave them.
  for (auto& id : ids) conEtichetta.emplace_back(minuscolo(id.label()), id);
  std::stable_sort(conEtichetta.begin(), conEtichetta.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = conEtichetta[i].second;
  return ids;
}

OutputColorSpace importa(const std::string& sorgente) {
  std::vector<std::uint8_t> bytes;
  // An unreadable file and one over the limit are both reported as nonICC. All content checks come
  // before the folder is created, so a refused file leaves nothing behind.
  if (leggi(sorgente, bytes) != Lettura::fatta) throw ErroreProfilo(ErroreProfilo::nonICC);
  ProfiloICC::controlla(bytes);
  const auto spazio = platform::ColorSpace::fromICC(bytes);
  if (!spazio || !spazio->isRGB()) throw ErroreProfilo(ErroreProfilo::nonICC);
  std::string nome = fs::path(sorgente).filename().string();
  if (!nomeSicuro(nome)) throw ErroreProfilo(ErroreProfilo::nonICC);
  // "X.dat" is stored as "X.dat.icc"; otherwise elenco would skip it.
  if (!estensioneProfilo(nome)) nome += ".icc";
  fs::create_directories(cartella());
  scriviAtomico(cartella() + "/" + nome, bytes);
  {
    std::lock_guard<std::mutex> guard(blocco());
    // Must follow the rename: erased earlier, the entry could be filled again from the old file by
    // a carica in between.
    memoria().erase(nome);
  }
  return OutputColorSpace{"icc:" + nome};
}

void rimuovi(const OutputColorSpace& id) {
  const auto nome = id.fileImportato();
  // An id of a built-in space has no file name, and "icc:" alone has an empty one; both stop here.
  if (!nome || !nomeSicuro(*nome)) return;
  // unlink, never a recursive removal: a name can only ever remove one file.
  ::unlink((cartella() + "/" + *nome).c_str());
  std::lock_guard<std::mutex> guard(blocco());
  memoria().erase(*nome);
}

}  // namespace zafolvi::ProfiliImportati
