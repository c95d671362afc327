/*
 * Shares cached transforms between threads through a map under one mutex, and reads the
 * processor's name from /proc/cpuinfo.
 */
#include "platform/RenderContext.h"

#include <fstream>

namespace zafolvi::platform {

std::shared_ptr<void> RenderContext::transform(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = transforms_.find(key);
  return it == transforms_.end() ? nullptr : it->second;
}

std::shared_ptr<void> RenderContext::transform(const std::string& key,
                                               const std::function<std::shared_ptr<void>()>& make) {
  std::lock_guard lock(mutex_);
  if (const auto it = transforms_.find(key); it != transforms_.end()) return it->second;
  // The mutex is held and not recursive, so make must not call back into this context; lookups of
  // other keys wait for it too.
  auto made = make();
  if (made) transforms_.emplace(key, made);
  return made;
}

std::size_t RenderContext::cachedTransforms() const {
  std::lock_guard lock(mutex_);
  return transforms_.size();
}

void RenderContext::clear() {
  std::map<std::string, std::shared_ptr<void>> dropped;
  {
    std::lock_guard lock(mutex_);
    // The swap keeps the locked step short, and a deleter that uses this context cannot deadlock.
    dropped.swap(transforms_);
  }  // the transforms are released outside the lock
}

std::string processorName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    // A line "model name : X1" gives "X1"; a blank value gives an empty string.
    const auto start = line.find_first_not_of(" \t", colon + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

}  // namespace zafolvi::platform
