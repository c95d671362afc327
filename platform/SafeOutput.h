#pragma once
// Output files that never replace an existing file and never sit half-written
// at their final name: bytes go to a temporary file in the destination folder,
// which is moved into place only when complete, without replacing anything.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zafolvi::platform {

class SafeOutput {
 public:
  // Creates the temporary file beside `destination`. Returns false (and
  // leaves nothing behind) when the folder is missing or not writable.
  bool open(const std::string& destination);
  ~SafeOutput();  // removes the temporary file unless committed

  SafeOutput() = default;
  SafeOutput(const SafeOutput&) = delete;
  SafeOutput& operator=(const SafeOutput&) = delete;

  // Appends bytes; false on a write error (full disk, file size limit).
  bool write(std::span<const std::uint8_t> bytes);
  bool write(const void* data, std::size_t size);
  // Writes at an absolute position (for two-pass layouts).
  bool writeAt(std::uint64_t offset, const void* data, std::size_t size);

  // Flushes, closes and moves the file to its final name. False when any
  // earlier write failed, the name is taken meanwhile, or the move fails;
  // the temporary file is then removed.
  bool commit();
  // Removes the temporary file now.
  void abandon();

  // For libraries that write by path (libtiff, libheif): the temporary path,
  // already created. Close `fd()` users before commit().
  const std::string& temporaryPath() const { return temp_; }
  int fd() const { return fd_; }
  const std::string& destination() const { return dest_; }

 private:
  bool writeAll(const void* data, std::size_t size, std::optional<std::uint64_t> offset);

  std::string dest_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
  bool done_ = false;
};

// Moves `from` to `to` without replacing an existing `to`.
bool moveNoReplace(const std::string& from, const std::string& to);

// Writes a whole buffer to `destination` through SafeOutput.
bool writeFileSafely(const std::string& destination, std::span<const std::uint8_t> bytes);

}  // namespace zafolvi::platform
