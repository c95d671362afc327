/*
 * Opens a path only when it names a regular file, and owns the descriptor until destruction or a
 * move. The check by name comes first, but fstat on the opened descriptor decides, since the name
 * may lead elsewhere by then.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zafolvi::platform {

std::optional<RegularFile> RegularFile::open(const std::string& path) {
  // A quick look first, so that a FIFO is not even opened (opening one
  // non-blocking is harmless, but would wake a writer waiting on it).
  if (path.empty() || !isRegularFile(path)) return std::nullopt;
  // O_NONBLOCK keeps this from waiting if a FIFO took the name after the check.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string procPath = "/proc/self/fd/" + std::to_string(fd);
  struct stat viaProc {};
  // Matching inode and device show that the /proc path reaches this same file.
  const bool procWorks = ::stat(procPath.c_str(), &viaProc) == 0 && viaProc.st_ino == st.st_ino &&
                         viaProc.st_dev == st.st_dev;
  return RegularFile(fd, static_cast<std::uint64_t>(st.st_size), procWorks ? procPath : path);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      readerPath_(std::move(other.readerPath_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  // Without this test, self-assignment would close the descriptor and keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    readerPath_ = std::move(other.readerPath_);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zafolvi::platform
