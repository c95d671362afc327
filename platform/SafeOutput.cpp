#include "platform/SafeOutput.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/Random.h"
#include "platform/ScritturaDiretta.h"
#include "platform/SignalCleanup.h"
#include "platform/TestPoints.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace zafolvi::platform {
namespace {

// The file systems that have no unnamed files say so with one of these.
bool noUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

int makeUnnamed(const OpenFolder& folder, int access, mode_t mode) {
  return ::openat(folder.fd(), ".", O_TMPFILE | access | O_CLOEXEC, mode);
}

std::string procPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Appended runs from this size on go past the page cache; below it the copy
// into the cache costs less than the direct write's own start.
constexpr std::size_t kSogliaDiretta = std::size_t{1} << 20;

// A temporary name of fixed length, whatever the final name's length.
std::string temporaryName() {
  std::string name(".zafolvi-");
  for (const char c : uuidText())
    if (c != '-' && name.size() < 9 + 16) name.push_back(c);
  return name.append(".tmp");
}

// Creates a fresh temporary name in the folder, registered for the signal
// handlers; -1 when none can be made.
int makeNamed(const OpenFolder& folder, int access, mode_t mode, std::string& name, int& slot) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string candidate = temporaryName();
    // Registered first: a signal between create and register must not orphan it.
    const int s = registerTemporaryName(folder.fd(), candidate.c_str());
    const int fd = ::openat(folder.fd(), candidate.c_str(),
                            O_CREAT | O_EXCL | O_NOFOLLOW | access | O_CLOEXEC, mode);
    if (fd >= 0) {
      name = std::move(candidate);
      slot = s;
      return fd;
    }
    const int error = errno;
    releaseTemporaryName(s);
    if (error != EEXIST) return -1;
  }
  return -1;
}

bool linkNoReplace(int fd, const OpenFolder& folder, const std::string& name) {
  if (::linkat(AT_FDCWD, procPath(fd).c_str(), folder.fd(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  if (errno != ENOENT) return false;
  // No /proc: the descriptor itself (needs the right to search any inode).
  return ::linkat(fd, "", folder.fd(), name.c_str(), AT_EMPTY_PATH) == 0;
}

bool moveNoReplace(const OpenFolder& folder, const std::string& from, const std::string& to) {
  if (syscall(SYS_renameat2, folder.fd(), from.c_str(), folder.fd(), to.c_str(),
              RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without renameat2: link refuses an existing name as well.
  if (::linkat(folder.fd(), from.c_str(), folder.fd(), to.c_str(), 0) != 0) return false;
  ::unlinkat(folder.fd(), from.c_str(), 0);
  return true;
}

}  // namespace

std::shared_ptr<UnnamedFile> UnnamedFile::create(std::shared_ptr<const OpenFolder> folder) {
  if (!folder) return nullptr;
  std::shared_ptr<UnnamedFile> file(new UnnamedFile());
  file->folder_ = folder;
  file->fd_ = makeUnnamed(*folder, O_RDWR, 0600);
  if (file->fd_ >= 0) {
    file->readerPath_ = procPath(file->fd_);
    struct stat st {};
    if (::stat(file->readerPath_.c_str(), &st) == 0) return file;
    // Without /proc an unnamed file cannot be handed to readers by path.
    ::close(file->fd_);
    file->fd_ = -1;
  } else if (!noUnnamedFiles(errno) && errno != ENOENT) {
    return nullptr;
  }
  file->fd_ = makeNamed(*folder, O_RDWR, 0600, file->name_, file->slot_);
  if (file->fd_ < 0) return nullptr;
  file->readerPath_ = folder->path() + "/" + file->name_;
  return file;
}

UnnamedFile::~UnnamedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!name_.empty()) ::unlinkat(folder_->fd(), name_.c_str(), 0);
  releaseTemporaryName(slot_);
}

OutputPlace::OutputPlace(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder_ = OpenFolder::open(".");
    name_ = path;
  } else {
    folder_ = OpenFolder::open(slash == 0 ? "/" : path.substr(0, slash));
    name_ = path.substr(slash + 1);
  }
}

OutputPlace::OutputPlace(std::shared_ptr<const OpenFolder> folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

OutputPlace::OutputPlace(std::shared_ptr<UnnamedFile> file) : unnamed_(std::move(file)) {}

std::string OutputPlace::path() const {
  if (unnamed_) return unnamed_->readerPath();
  if (!folder_) return name_;
  return folder_->path() + (folder_->path().ends_with('/') ? "" : "/") + name_;
}

bool SafeOutput::open(const OutputPlace& place) {
  abandon();
  place_ = place;
  failed_ = false;
  done_ = false;
  if (place.unnamed()) {
    fd_ = ::fcntl(place.unnamed()->fd(), F_DUPFD_CLOEXEC, 0);
    return fd_ >= 0 && ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
  }
  const std::string& name = place.name();
  if (!place.folder() || name.empty() || name.size() > NAME_MAX ||
      name.find('/') != std::string::npos || name == "." || name == "..")
    return false;
  fd_ = makeUnnamed(*place.folder(), O_WRONLY, 0644);
  if (fd_ < 0 && noUnnamedFiles(errno))
    fd_ = makeNamed(*place.folder(), O_WRONLY, 0644, temp_, slot_);
  return fd_ >= 0;
}

SafeOutput::~SafeOutput() { abandon(); }

bool SafeOutput::write(std::span<const std::uint8_t> bytes) {
  return write(bytes.data(), bytes.size());
}

// Writes all of `size` bytes, at `offset` when given, else at the end.
bool SafeOutput::writeAll(const void* data, std::size_t size, std::optional<std::uint64_t> offset) {
  if (fd_ < 0 || failed_) return false;
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n =
        offset ? ::pwrite(fd_, p, size, static_cast<off_t>(*offset)) : ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
    if (offset) *offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

// The direct descriptor of the same file, opened at the first large run;
// -1 where the file system or a missing /proc gives none.
int SafeOutput::diretto() {
  if (diretto_ == -2) diretto_ = ::open(procPath(fd_).c_str(), O_WRONLY | O_DIRECT | O_CLOEXEC);
  return diretto_;
}

void SafeOutput::chiudiDiretto() {
  if (diretto_ >= 0) ::close(diretto_);
  diretto_ = -2;
}

bool SafeOutput::write(const void* data, std::size_t size) {
  if (fd_ < 0 || failed_ || size < kSogliaDiretta || place_->unnamed())
    return writeAll(data, size, std::nullopt);
  // An intermediate is read back at once, from the cache; a final output
  // is not. Up to the first aligned position, and the tail, go the usual
  // way; the aligned middle goes straight to the disk.
  const auto* p = static_cast<const std::uint8_t*>(data);
  const off_t inizio = ::lseek(fd_, 0, SEEK_CUR);
  if (inizio < 0) return writeAll(data, size, std::nullopt);
  const auto a = static_cast<std::uint64_t>(inizio);
  const std::size_t testa = std::min<std::size_t>(
      size, (kAllineamentoDiretto - a % kAllineamentoDiretto) % kAllineamentoDiretto);
  const std::size_t corpo = (size - testa) / kAllineamentoDiretto * kAllineamentoDiretto;
  if (corpo < kSogliaDiretta || diretto() < 0) return writeAll(data, size, std::nullopt);
  if (!writeAll(p, testa, std::nullopt)) return false;
  const EsitoDiretto e = scriviDiretto(diretto_, a + testa, p + testa, corpo);
  if (e.errore == EINVAL) {
    chiudiDiretto();
    diretto_ = -1;  // this file system takes no direct writes: the rest as usual
  } else if (e.errore != 0 && e.errore != ENOMEM) {
    failed_ = true;
    return false;
  }
  const std::size_t fatti = testa + e.scritti;
  if (::lseek(fd_, static_cast<off_t>(a + fatti), SEEK_SET) < 0) {
    failed_ = true;
    return false;
  }
  return writeAll(p + fatti, size - fatti, std::nullopt);
}

bool SafeOutput::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (fd_ < 0 || failed_ || size < kSogliaDiretta || place_->unnamed())
    return writeAll(data, size, offset);
  // From the run's own position, then back to where write() goes on.
  const off_t dove = ::lseek(fd_, 0, SEEK_CUR);
  if (dove < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
    return writeAll(data, size, offset);
  const bool ok = write(data, size);
  if (::lseek(fd_, dove, SEEK_SET) < 0) {
    failed_ = true;
    return false;
  }
  return ok;
}

bool SafeOutput::giveName() {
  const OpenFolder& folder = *place_->folder();
  if (::fsync(fd_) != 0) return false;
  testPoint("output-complete");
  if (temp_.empty()) return linkNoReplace(fd_, folder, place_->name());
  return moveNoReplace(folder, temp_, place_->name());
}

bool SafeOutput::commit() {
  if (fd_ < 0 || done_ || !place_) return false;
  bool ok = !failed_;
  chiudiDiretto();
  if (ok && !place_->unnamed()) ok = giveName();
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  if (!ok) {
    abandon();
    return false;
  }
  if (!temp_.empty()) {
    temp_.clear();
    releaseTemporaryName(slot_);
    slot_ = -1;
  }
  done_ = true;
  return true;
}

void SafeOutput::abandon() {
  chiudiDiretto();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlinkat(place_->folder()->fd(), temp_.c_str(), 0);
    temp_.clear();
    releaseTemporaryName(slot_);
    slot_ = -1;
  }
}

bool writeFileSafely(const OutputPlace& place, std::span<const std::uint8_t> bytes) {
  SafeOutput out;
  if (!out.open(place)) return false;
  if (!out.write(bytes)) return false;
  return out.commit();
}

}  // namespace zafolvi::platform
