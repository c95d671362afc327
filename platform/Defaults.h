#pragma once
// The user's persistent settings: one typed key-value store kept in one JSON
// file ($XDG_CONFIG_HOME/ZAFolvi/preferenze.json). Absent, boolean, integer,
// floating-point number, text, array and dictionary values are kept apart (a
// stored false is not a missing key). Every change is written at once,
// atomically (temporary file, fsync, rename), so a crash mid-write leaves the
// previous file readable, and is kept in memory only once written. The file
// is outside input: only a regular file of bounded size and nesting is read,
// anything else gives an empty store, replaced at the next change. Texts that
// are not valid UTF-8 (a Linux folder name may be any bytes) are kept byte
// for byte. Thread-safe; observers are called after a change, outside the
// lock, on the thread that made it.
//
// Value is the JSON value type; this header declares it only, so a file that
// reads or builds values includes <nlohmann/json.hpp> itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace zafolvi::platform {

using Value = nlohmann::json;

class Defaults {
 public:
  // The application's store.
  static Defaults& standard();
  static std::string standardPath();

  // A store over the given file (tests use their own).
  explicit Defaults(std::string path);
  ~Defaults();
  const std::string& path() const { return path_; }

  std::optional<Value> value(const std::string& key) const;
  void set(const std::string& key, Value value);
  void remove(const std::string& key);

  // Typed readers: the default when the key is absent or of another type.
  bool boolean(const std::string& key, bool fallback) const;
  std::optional<std::string> text(const std::string& key) const;
  std::optional<std::int64_t> integer(const std::string& key) const;

  using Observer = std::function<void(const std::string& key)>;
  // Called after every change of `key`; returns a token for unobserve().
  int observe(const std::string& key, Observer observer);
  void unobserve(int token);

  // Limits of what is read from the file.
  static constexpr std::size_t maxFileBytes = 4u << 20;
  static constexpr int maxNesting = 64;

  // False when the last write failed (the change was then not made).
  bool lastWriteSucceeded() const;

 private:
  void load();
  bool write(const Value& snapshot) const;
  // Writes `candidate` and makes it the store's content when that worked.
  bool commit(Value candidate);
  void changed(const std::string& key);

  std::string path_;
  mutable std::mutex mutex_;
  std::unique_ptr<Value> values_;
  std::map<int, std::pair<std::string, Observer>> observers_;
  int nextToken_ = 1;
  bool lastWriteOk_ = true;
};

}  // namespace zafolvi::platform
