#include "platform/Defaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Paths.h"
#include "platform/Random.h"

namespace zafolvi::platform {

std::string Defaults::standardPath() { return configHome() + "/ZAFolvi/preferenze.json"; }

Defaults& Defaults::standard() {
  static Defaults store(standardPath());
  return store;
}

Defaults::Defaults(std::string path) : path_(std::move(path)) { load(); }

void Defaults::load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // An unreadable or damaged file gives an empty store; it is replaced by
  // the next change.
  Value parsed = Value::parse(text.str(), nullptr, false);
  if (parsed.is_object()) values_ = std::move(parsed);
}

bool Defaults::write(const Value& snapshot) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path_);
  fs::create_directories(target.parent_path(), ec);
  const std::string temp = path_ + "." + uuidText().substr(0, 8) + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string bytes = snapshot.dump(1, '\t');
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::optional<Value> Defaults::value(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return *it;
}

void Defaults::set(const std::string& key, Value value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = std::move(value);
    lastWriteOk_ = write(values_);
  }
  changed(key);
}

void Defaults::remove(const std::string& key) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (values_.erase(key) == 0) return;
    lastWriteOk_ = write(values_);
  }
  changed(key);
}

bool Defaults::boolean(const std::string& key, bool fallback) const {
  auto v = value(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::optional<std::string> Defaults::text(const std::string& key) const {
  auto v = value(key);
  if (v && v->is_string()) return v->get<std::string>();
  return std::nullopt;
}

std::optional<std::int64_t> Defaults::integer(const std::string& key) const {
  auto v = value(key);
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
  std::vector<Observer> toCall;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [token, entry] : observers_)
      if (entry.first == key) toCall.push_back(entry.second);
  }
  for (auto& o : toCall) o(key);
}

}  // namespace zafolvi::platform
