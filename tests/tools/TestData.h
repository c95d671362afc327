#pragma once
// Paths to the real sample files and scratch folders for tests.
#include <string>

namespace zafolvi::test {

// Full path of a sample in the repository's RAW test data folder (tests/data/raw).
std::string sample(const std::string& name);
// True when the sample exists; tests call GTEST_SKIP when it does not.
bool haveSample(const std::string& name);
// A fresh empty folder under the temporary folder, removed by the caller's
// ScratchFolder destructor.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
// True when a command is on PATH (independent readers used as oracles).
bool haveTool(const std::string& name);
// Runs a command line through the shell, returns its exit status and output.
int runCommand(const std::string& command, std::string* output = nullptr);

}  // namespace zafolvi::test

#define ZAFOLVI_REQUIRE_SAMPLE(name)                                              \
  do {                                                                            \
    if (!::zafolvi::test::haveSample(name)) GTEST_SKIP() << "sample missing: " << (name); \
  } while (0)
