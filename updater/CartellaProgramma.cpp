/*
 * Decides whether a folder is an install that the current user can replace. modificabile resolves
 * the path once and runs the later tests on the result: its place, its contents, its owner, then
 * write access to it and to its parent. The tests only read the file system, so the answer holds
 * for the moment of the call.
 */
#include "updater/CartellaProgramma.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/Paths.h"

namespace zafolvi {

namespace {

bool fileEseguibile(const std::string& percorso) {
  struct stat st {};
  // lstat doesn't follow a link, so a link to a program fails S_ISREG. S_IXUSR is the owner's bit,
  // whoever the caller is.
  return lstat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

bool fileNormale(const std::string& percorso) {
  struct stat st {};
  return lstat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string reale(const std::string& percorso) {
  char buffer[PATH_MAX];
  if (!realpath(percorso.c_str(), buffer)) return {};
  return buffer;
}

// `percorso` is `cartella` or lies inside it.
bool dentro(std::string_view percorso, std::string_view cartella) {
  if (percorso == cartella) return true;
  // The slash test keeps siblings apart: "/usrlocal" starts with "/usr", but its character at
  // index 4 is 'l'.
  return percorso.size() > cartella.size() && percorso.substr(0, cartella.size()) == cartella &&
         percorso[cartella.size()] == '/';
}

bool scrivibile(const std::string& cartella) {
  struct statvfs fs {};
  return access(cartella.c_str(), W_OK | X_OK) == 0 && statvfs(cartella.c_str(), &fs) == 0 &&
         !(fs.f_flag & ST_RDONLY);
}

}  // namespace

bool CartellaProgramma::contieneProgramma(const std::string& cartella) {
  return fileEseguibile(cartella + "/" + programma) && fileEseguibile(cartella + "/" + aiutante) &&
         fileNormale(cartella + "/" + contrassegno);
}

bool CartellaProgramma::diSistema(const std::string& percorso) {
  static constexpr std::array<std::string_view, 16> sistema{
      "/usr", "/bin", "/sbin", "/lib",  "/lib32", "/lib64", "/libx32", "/opt",
      "/etc", "/var", "/boot", "/snap", "/nix",   "/gnu",   "/srv",    "/app"};
  if (percorso == "/") return true;
  for (auto s : sistema)
    if (dentro(percorso, s)) return true;
  return false;
}

bool CartellaProgramma::modificabile(const std::string& cartella) {
  const std::string reale_ = reale(cartella);
  if (reale_.empty() || diSistema(reale_)) return false;
  const std::string casa = reale(platform::homeFolder());
  // The arguments are swapped on purpose: with home /home/u, both /home and /home/u are refused,
  // while /home/u/App passes.
  if (!casa.empty() && dentro(casa, reale_)) return false;  // home or one of its parents
  if (!contieneProgramma(reale_)) return false;

  struct stat st {};
  if (lstat(reale_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
    return false;
  // For "/a" the last slash is at 0, so genitore is empty and the parent becomes "/".
  const std::string genitore = reale_.substr(0, reale_.rfind('/'));
  const std::string padre = genitore.empty() ? "/" : genitore;
  struct stat sp {};
  if (stat(padre.c_str(), &sp) != 0 || sp.st_dev != st.st_dev) return false;  // a mount point
  return scrivibile(reale_) && scrivibile(padre);
}

}  // namespace zafolvi
