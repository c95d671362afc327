#include "platform/SafeOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/Random.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace zafolvi::platform {

bool moveNoReplace(const std::string& from, const std::string& to) {
  if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without renameat2: link refuses an existing name as well.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool SafeOutput::open(const std::string& destination) {
  abandon();
  dest_ = destination;
  failed_ = false;
  done_ = false;
  const std::filesystem::path dest(destination);
  const std::filesystem::path folder = dest.has_parent_path() ? dest.parent_path() : ".";
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + string.
    std::string name(1, '.');
    name.append(dest.filename().string()).append(1, '.').append(uuidText(), 0, 8).append(".tmp");
    const std::string path = (folder / name).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = path;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

SafeOutput::~SafeOutput() { abandon(); }

bool SafeOutput::write(std::span<const std::uint8_t> bytes) { return write(bytes.data(), bytes.size()); }

// Writes all of `size` bytes, at `offset` when given, else at the end.
bool SafeOutput::writeAll(const void* data, std::size_t size, std::optional<std::uint64_t> offset) {
  if (fd_ < 0 || failed_) return false;
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = offset ? ::pwrite(fd_, p, size, static_cast<off_t>(*offset)) : ::write(fd_, p, size);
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

bool SafeOutput::write(const void* data, std::size_t size) { return writeAll(data, size, std::nullopt); }

bool SafeOutput::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
  return writeAll(data, size, offset);
}

bool SafeOutput::commit() {
  if (temp_.empty() || done_) return false;
  bool ok = !failed_;
  if (fd_ >= 0) {
    if (ok && ::fsync(fd_) != 0) ok = false;
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
  }
  if (ok) ok = moveNoReplace(temp_, dest_);
  if (!ok) {
    abandon();
    return false;
  }
  done_ = true;
  temp_.clear();
  return true;
}

void SafeOutput::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

bool writeFileSafely(const std::string& destination, std::span<const std::uint8_t> bytes) {
  SafeOutput out;
  if (!out.open(destination)) return false;
  if (!out.write(bytes)) return false;
  return out.commit();
}

}  // namespace zafolvi::platform
