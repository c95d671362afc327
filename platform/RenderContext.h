#pragma once
// One rendering context of the engine's pool: the device it renders on (here
// always the processor, in software) and its cache of colour transforms,
// which conversions running at the same time share. Clearing the cache drops
// the pool's hold on every transform; one still in use stays alive with its user.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace zafolvi::platform {

class RenderContext {
 public:
  explicit RenderContext(std::string device, bool software = true)
      : device_(std::move(device)), software_(software) {}
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  const std::string& device() const { return device_; }
  bool software() const { return software_; }
  static constexpr const char* name = "ZAFolvi";

  // The transform cached under `key`, or null.
  std::shared_ptr<void> transform(const std::string& key) const;
  // The transform under `key`, made by `make` under the cache's lock when
  // there is none yet (so it is made once); a null result is not cached.
  std::shared_ptr<void> transform(const std::string& key,
                                  const std::function<std::shared_ptr<void>()>& make);
  std::size_t cachedTransforms() const;
  void clear();

 private:
  std::string device_;
  bool software_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<void>> transforms_;
};

// The processor's name ("model name" of /proc/cpuinfo), or empty.
std::string processorName();

}  // namespace zafolvi::platform
