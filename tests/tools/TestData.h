#pragma once
// Paths to the real sample files and scratch folders for tests.
#include <string>

namespace zafolvi::test {

// Full path of a sample in the repository's RAW test data folder (tests/data/raw).
std::string sample(const std::string& name);
// True when the sample exists. The samples are part of the repository, so a
// missing one fails the test (ZAFOLVI_REQUIRE_SAMPLE) rather than letting it
// pass with nothing checked.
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
// scripts/setup installs every tool the tests use but the optional heavy
// RAW developers, so those others are required (ZAFOLVI_REQUIRE_TOOL).
bool haveTool(const std::string& name);
// Runs a command line through the shell, returns its exit status and output.
int runCommand(const std::string& command, std::string* output = nullptr);

}  // namespace zafolvi::test

// Each ends the calling function with a failure when the sample or the
// tool is missing.
#define ZAFOLVI_REQUIRE_SAMPLE(name)                                       \
  do {                                                                     \
    if (!::zafolvi::test::haveSample(name))                                \
      GTEST_FAIL() << "sample missing: " << ::zafolvi::test::sample(name); \
  } while (0)
#define ZAFOLVI_REQUIRE_TOOL(name)                                      \
  do {                                                                  \
    if (!::zafolvi::test::haveTool(name))                               \
      GTEST_FAIL() << (name) << " missing (scripts/setup installs it)"; \
  } while (0)
