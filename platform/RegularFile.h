#pragma once
// Opening outside files for readers that take a path (LibRaw, Exiv2) without
// ever blocking on a FIFO or reading a device: the file is opened here
// non-blocking, checked to be a regular file, and the reader is then handed
// the path of this very descriptor, so a name swapped meanwhile cannot send it
// elsewhere.
#include <cstdint>
#include <optional>
#include <string>

namespace zafolvi::platform {

class RegularFile {
 public:
  // Nothing when the path is missing, unreadable, or not a regular file
  // (folder, FIFO, device, socket). Symbolic links are followed.
  static std::optional<RegularFile> open(const std::string& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }
  // A path that opens this descriptor's file ("/proc/self/fd/N"); the
  // original path when /proc is not mounted.
  const std::string& readerPath() const { return readerPath_; }

 private:
  RegularFile(int fd, std::uint64_t size, std::string readerPath)
      : fd_(fd), size_(size), readerPath_(std::move(readerPath)) {}
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string readerPath_;
};

// True when `path` names a regular file (following links), without opening it.
bool isRegularFile(const std::string& path);

}  // namespace zafolvi::platform
