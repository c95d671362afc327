#pragma once
// Sets (or, with nullptr, removes) one environment variable for the life of
// the object and restores what was there before.
#include <cstdlib>
#include <optional>
#include <string>

namespace zafolvi::test {

class Ambiente {
 public:
  Ambiente(const char* nome, const char* valore) : nome_(nome) {
    if (const char* vecchio = std::getenv(nome)) vecchio_ = vecchio;
    if (valore)
      setenv(nome, valore, 1);
    else
      unsetenv(nome);
  }
  ~Ambiente() {
    if (vecchio_)
      setenv(nome_.c_str(), vecchio_->c_str(), 1);
    else
      unsetenv(nome_.c_str());
  }
  Ambiente(const Ambiente&) = delete;
  Ambiente& operator=(const Ambiente&) = delete;

 private:
  std::string nome_;
  std::optional<std::string> vecchio_;
};

}  // namespace zafolvi::test
