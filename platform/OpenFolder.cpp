/*
 * Holds a folder by an O_PATH descriptor, which cannot list or read it but serves as the base for
 * the *at calls, and closes it with the object.
 */
#include "platform/OpenFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zafolvi::platform {

std::shared_ptr<const OpenFolder> OpenFolder::open(const std::string& path) {
  if (path.empty()) return nullptr;
  const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::shared_ptr<const OpenFolder>(new OpenFolder(fd, path));
}

OpenFolder::~OpenFolder() { ::close(fd_); }

bool OpenFolder::acceptsFiles() const {
  const int probe = ::openat(fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe >= 0) {
    ::close(probe);
    return true;
  }
  // These errors can mean that unnamed files are unsupported; others, such as EACCES or ENOSPC,
  // are a refusal.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  return ::faccessat(fd_, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace zafolvi::platform
