#include "core/Lingua.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/Defaults.h"
#include "platform/SystemLanguages.h"

namespace zafolvi {

std::atomic<bool> Lingua::inglese_{false};

bool Lingua::inglese() { return inglese_.load(std::memory_order_relaxed); }

// The system-wide preferred languages stand where the platform's global
// "AppleLanguages" would be; the key of our own store only records the
// explicit choice, as the application's own domain did.
std::string Lingua::linguaDelSistema() {
  if (auto langs = platform::systemLanguages(); !langs.empty()) return langs.front();
  return "en";
}

bool Lingua::ingleseDa(const std::string& scelta) {
  if (scelta == "en") return true;
  if (scelta == "it") return false;
  std::string lingua = linguaDelSistema();
  std::transform(lingua.begin(), lingua.end(), lingua.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lingua.rfind("it", 0) != 0;
}

void Lingua::imposta(const std::string& scelta) { imposta(scelta, platform::Defaults::standard()); }

void Lingua::imposta(const std::string& scelta, platform::Defaults& store) {
  inglese_ = ingleseDa(scelta);
  if (scelta == "it" || scelta == "en")
    store.set("AppleLanguages", platform::Value::array({scelta}));
  else
    store.remove("AppleLanguages");
}

std::string L(const std::string& italiano) {
  if (!Lingua::inglese()) return italiano;
  const auto& table = Lingua::inglesi();
  auto it = table.find(italiano);
  return it == table.end() ? italiano : it->second;
}

std::string T(const std::string& italiano, const std::string& english) {
  return Lingua::inglese() ? english : italiano;
}

}  // namespace zafolvi
