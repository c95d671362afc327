/*
 * Keeps a JSON object in memory and mirrors it to a file: the constructor loads the file, getters
 * copy values out, and changes go through a candidate copy. A change builds the candidate under
 * mutex_, commit() writes it to disk, and only then does it replace the content in memory.
 * Observers run last, after the mutex is released. The typed readers all go through value(), so
 * they share its locking.
 */
#include "platform/Defaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/DefaultsFile.h"
#include "platform/OpenFolder.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/RegularFile.h"
#include "platform/SignalCleanup.h"

namespace zafolvi::platform {

std::string Defaults::standardPath() { return configHome() + "/ZAFolvi/preferenze.json"; }

Defaults& Defaults::standard() {
  // Built on the first call; the language makes this initialisation happen once even when several
  // threads arrive together.
  static Defaults store(standardPath());
  return store;
}

// The store starts as an empty object, so every early return in load() leaves something that
// lookups and changes can use.
Defaults::Defaults(std::string path)
    : path_(std::move(path)), values_(std::make_unique<Value>(Value::object())) {
  load();
}

// Defined here because the header only forward-declares Value, and destroying the unique_ptr needs
// the complete type.
Defaults::~Defaults() = default;

// Takes no lock: it runs only from the constructor, before another thread can hold the object.
void Defaults::load() {
  // A FIFO, a device or a link to one is never opened for reading; a file
  // larger than any store we write is not read.
  auto file = RegularFile::open(path_);
  if (!file || file->size() > maxFileBytes) return;
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file->fd(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The size is checked again while reading, since the file can grow after it was opened.
    if (text.size() > maxFileBytes) return;
  }
  // An unreadable, damaged or too deeply nested file gives an empty store;
  // it is replaced by the next change.
  if (defaultsfile::nesting(text) > maxNesting) return;
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object and
  // so leaves the store empty.
  Value parsed = Value::parse(text, nullptr, false);
  if (parsed.is_object()) *values_ = defaultsfile::fromFile(std::move(parsed));
}

bool Defaults::write(const Value& snapshot) const {
  namespace fs = std::filesystem;
  std::string bytes;
  try {
    bytes = defaultsfile::toFile(snapshot).dump(1, '\t');
  } catch (...) {
    return false;  // a key that is not UTF-8: nothing is written
  }
  std::error_code ec;
  const fs::path target(path_);
  fs::create_directories(target.parent_path(), ec);
  // Both names are resolved against this one open folder, so the temporary file and its target
  // share a directory and the rename can replace the target in one step.
  const auto folder =
      OpenFolder::open(target.has_parent_path() ? target.parent_path().string() : ".");
  if (!folder) return false;
  // A named temporary file (the store replaces its file, which a link cannot
  // do), removed on failure and by the signal handlers.
  const std::string final = target.filename().string();
  const std::string temp = final + "." + uuidText().substr(0, 8) + ".tmp";
  // Registered before the file exists, so there is no moment when a signal could leave an
  // unregistered file behind.
  const int slot = registerTemporaryName(folder->fd(), temp.c_str());
  // O_EXCL makes an existing file of that name a failure instead of overwriting it; mode 0600
  // keeps the settings private to the user.
  const int fd = ::openat(folder->fd(), temp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    releaseTemporaryName(slot);
    return false;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    // A write may take only part of the data, so the loop continues from the count already
    // written.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // Must come before the rename: otherwise a crash could leave the final name pointing at data
  // that never reached the disk.
  if (ok && ::fsync(fd) != 0) ok = false;
  // close() can still report a delayed write error, which must also stop the rename.
  if (::close(fd) != 0) ok = false;
  if (ok && ::renameat(folder->fd(), temp.c_str(), folder->fd(), final.c_str()) != 0) ok = false;
  if (!ok) ::unlinkat(folder->fd(), temp.c_str(), 0);
  // Released only after the rename or unlink, when the temporary name is no longer in use.
  releaseTemporaryName(slot);
  return ok;
}

// The caller must hold mutex_, which also keeps two writes from overlapping and losing one of the
// changes.
bool Defaults::commit(Value candidate) {
  lastWriteOk_ = write(candidate);
  if (lastWriteOk_) *values_ = std::move(candidate);
  return lastWriteOk_;
}

std::optional<Value> Defaults::value(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_->find(key);
  if (it == values_->end()) return std::nullopt;
  return *it;
}

void Defaults::set(const std::string& key, Value value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Value candidate = *values_;
    candidate[key] = std::move(value);
    if (!commit(std::move(candidate))) return;
  }
  // Called after the inner block has released mutex_; the mutex is not recursive, so an observer
  // reading the store would otherwise deadlock.
  changed(key);
}

void Defaults::remove(const std::string& key) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Removing an absent key writes nothing, calls no observer and leaves the last write result as
    // it was.
    if (!values_->contains(key)) return;
    Value candidate = *values_;
    candidate.erase(key);
    if (!commit(std::move(candidate))) return;
  }
  changed(key);
}

bool Defaults::boolean(const std::string& key, bool fallback) const {
  auto v = value(key);
  // No conversion between types: a stored number 1 gives the fallback, not true.
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::optional<std::string> Defaults::text(const std::string& key) const {
  auto v = value(key);
  if (v && v->is_string()) return v->get<std::string>();
  return std::nullopt;
}

std::optional<std::int64_t> Defaults::integer(const std::string& key) const {
  auto v = value(key);
  // A number stored as floating point, such as 3.0, gives no value here.
  if (v && v->is_number_integer()) return v->get<std::int64_t>();
  return std::nullopt;
}

int Defaults::observe(const std::string& key, Observer observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int token = nextToken_++;
  observers_[token] = {key, std::move(observer)};
  return token;
}

void Defaults::unobserve(int token) {
  std::lock_guard<std::mutex> lock(mutex_);
  observers_.erase(token);
}

bool Defaults::lastWriteSucceeded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastWriteOk_;
}

void Defaults::changed(const std::string& key) {
  // The matching callbacks are copied first, so one that calls observe() or unobserve() does not
  // disturb the map during iteration.
  std::vector<Observer> toCall;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [token, entry] : observers_)
      if (entry.first == key) toCall.push_back(entry.second);
  }
  for (auto& o : toCall) o(key);
}

}  // namespace zafolvi::platform
