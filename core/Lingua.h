#pragma once
// Every user-visible text is written in Italian where it is used; L() turns
// it into the interface language through one Italian -> English table, T()
// picks one of two literals. The language is one process-wide switch.
#include <atomic>
#include <string>
#include <unordered_map>

namespace zafolvi {

namespace platform {
class Defaults;
}

struct Lingua {
  static constexpr const char* key = "lingua";

  // True when the interface is English; false until imposta() runs.
  static bool inglese();
  // The system's first preferred language, else "en".
  static std::string linguaDelSistema();
  // "en" -> true, "it" -> false; anything else follows the system language.
  static bool ingleseDa(const std::string& scelta);
  // Sets the language and records the explicit choice under "AppleLanguages".
  static void imposta(const std::string& scelta);
  // The same over a given store (tests).
  static void imposta(const std::string& scelta, platform::Defaults& store);

  static const std::unordered_map<std::string, std::string>& inglesi();

 private:
  static std::atomic<bool> inglese_;
};

// The text to show for an Italian text.
std::string L(const std::string& italiano);
// The literal of the interface language.
std::string T(const std::string& italiano, const std::string& english);

}  // namespace zafolvi
