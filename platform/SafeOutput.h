#pragma once
// Output files that never replace an existing file and never sit half-written
// at their final name: bytes go to an unnamed file made in the destination
// folder (O_TMPFILE), which is linked to its name only when complete; a link
// never replaces an existing name. An interrupted process, even one killed
// outright, leaves nothing. Where the file system has no unnamed files, a
// short temporary name serves, removed on failure and on the catchable
// signals. Every step is relative to the folder's descriptor.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/OpenFolder.h"

namespace zafolvi::platform {

// A file without a name, read back by its holder through readerPath() and
// gone with its last descriptor: the intermediate files of a conversion.
class UnnamedFile {
 public:
  // Nothing when the folder takes no file.
  static std::shared_ptr<UnnamedFile> create(std::shared_ptr<const OpenFolder> folder);
  ~UnnamedFile();
  UnnamedFile(const UnnamedFile&) = delete;
  UnnamedFile& operator=(const UnnamedFile&) = delete;

  int fd() const { return fd_; }
  // A path that opens this file for reading.
  const std::string& readerPath() const { return readerPath_; }

 private:
  UnnamedFile() = default;
  std::shared_ptr<const OpenFolder> folder_;
  int fd_ = -1;
  std::string readerPath_;
  std::string name_;  // only where the file system forces a name
  int slot_ = -1;
};

// Where an output goes: a name in a folder held open, or an unnamed file.
class OutputPlace {
 public:
  // The folder part of `path` (else the current folder) is opened now; a
  // place whose folder cannot be opened accepts no output.
  OutputPlace() = default;               // accepts no output
  OutputPlace(const std::string& path);  // NOLINT: a path is a place
  OutputPlace(const char* path) : OutputPlace(std::string(path)) {}
  OutputPlace(std::shared_ptr<const OpenFolder> folder, std::string name);
  explicit OutputPlace(std::shared_ptr<UnnamedFile> file);

  const std::shared_ptr<const OpenFolder>& folder() const { return folder_; }
  const std::string& name() const { return name_; }
  const std::shared_ptr<UnnamedFile>& unnamed() const { return unnamed_; }
  // For messages: the folder's path joined with the name.
  std::string path() const;

 private:
  std::shared_ptr<const OpenFolder> folder_;
  std::string name_;
  std::shared_ptr<UnnamedFile> unnamed_;
};

class SafeOutput {
 public:
  // Makes the file. False (and nothing left behind) when the folder is
  // missing or takes no file, or the name is empty, holds a "/" or is longer
  // than a file name may be.
  bool open(const OutputPlace& place);
  ~SafeOutput();  // throws away the file unless committed

  SafeOutput() = default;
  SafeOutput(const SafeOutput&) = delete;
  SafeOutput& operator=(const SafeOutput&) = delete;

  // Appends bytes; false on a write error (full disk, file size limit).
  // Large runs of a final output go past the page cache.
  bool write(std::span<const std::uint8_t> bytes);
  bool write(const void* data, std::size_t size);
  // Writes at an absolute position (for two-pass layouts); the position of
  // write() stays where it was. Large runs go as in write().
  bool writeAt(std::uint64_t offset, const void* data, std::size_t size);

  // Flushes, closes and gives the file its final name (an unnamed place's
  // file is only flushed). False when any earlier write failed, the name is
  // taken meanwhile, or the link fails; the file is then thrown away.
  bool commit();
  // Throws away the file now.
  void abandon();

  int fd() const { return fd_; }

 private:
  bool writeAll(const void* data, std::size_t size, std::optional<std::uint64_t> offset);
  int diretto();
  void chiudiDiretto();
  bool giveName();

  std::optional<OutputPlace> place_;
  std::string temp_;  // a temporary name, only where unnamed files are not had
  int slot_ = -1;
  int fd_ = -1;
  int diretto_ = -2;  // -2: not opened yet; -1: none to be had
  bool failed_ = false;
  bool done_ = false;
};

// Writes a whole buffer to `place` through SafeOutput.
bool writeFileSafely(const OutputPlace& place, std::span<const std::uint8_t> bytes);

}  // namespace zafolvi::platform
