/*
 * Works out each folder from an environment variable when that holds an absolute path, and
 * otherwise from a fixed place, mostly under the home folder. Nothing is cached, created or
 * checked for existence, so each call reflects the environment of that moment.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace zafolvi::platform {

namespace {
// XDG says relative values are invalid and must be ignored.
std::string absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  // An unset, empty or relative value yields an empty string, which callers take as "use the
  // default".
  if (v && v[0] == '/') return v;
  return {};
}
}  // namespace

std::string homeFolder() {
  if (auto h = absoluteEnv("HOME"); !h.empty()) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::string configHome() {
  auto v = absoluteEnv("XDG_CONFIG_HOME");
  return v.empty() ? homeFolder() + "/.config" : v;
}

std::string dataHome() {
  auto v = absoluteEnv("XDG_DATA_HOME");
  return v.empty() ? homeFolder() + "/.local/share" : v;
}

std::string stateHome() {
  auto v = absoluteEnv("XDG_STATE_HOME");
  return v.empty() ? homeFolder() + "/.local/state" : v;
}

std::string downloadsFolder() {
  auto v = absoluteEnv("XDG_DOWNLOAD_DIR");
  return v.empty() ? homeFolder() + "/Downloads" : v;
}

std::string temporaryFolder() {
  auto v = absoluteEnv("TMPDIR");
  if (!v.empty()) {
    while (v.size() > 1 && v.back() == '/') v.pop_back();
    return v;
  }
  return "/tmp";
}

std::string executableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link the current directory stands in.
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace zafolvi::platform
