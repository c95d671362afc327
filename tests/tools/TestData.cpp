/*
 * Locates sample files, manages scratch folders and runs shell commands for tests, with haveTool()
 * built on runCommand()'s exit status.
 */
#include "tests/tools/TestData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/Paths.h"
#include "platform/Random.h"

namespace zafolvi::test {

std::string sample(const std::string& name) {
  return std::string(ZAFOLVI_TESTDATA_DIR) + "/" + name;
}

bool haveSample(const std::string& name) { return std::filesystem::is_regular_file(sample(name)); }

ScratchFolder::ScratchFolder() {
  path_ = platform::temporaryFolder() + "/zafolvi-test-" + platform::uuidText();
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool haveTool(const std::string& name) {
  return runCommand("command -v '" + name + "' >/dev/null 2>&1") == 0;
}

int runCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  std::string text;
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  // Reached after end of file, so the child is never left blocked on a full pipe.
  const int status = pclose(pipe);
  if (output) *output = text;
  // A command killed by a signal gives -1, as a failed popen does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zafolvi::test
