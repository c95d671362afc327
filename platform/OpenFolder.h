#pragma once
// A folder held open for the length of a job. Every create, link and unlink
// is made relative to its descriptor, so a folder renamed or replaced by a
// link meanwhile still receives what was meant for it, and nothing is
// orphaned in it.
#include <memory>
#include <string>

namespace zafolvi::platform {

class OpenFolder {
 public:
  // Nothing when `path` is empty, missing or not a folder (links to a folder
  // are followed, as a person choosing it would expect).
  static std::shared_ptr<const OpenFolder> open(const std::string& path);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Whether a file can be made in it now: an unnamed file is made and thrown
  // away, or, where the file system has none, the access rights are asked.
  bool acceptsFiles() const;

 private:
  OpenFolder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace zafolvi::platform
