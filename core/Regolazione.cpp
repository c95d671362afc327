/*
 * Converts an adjustment between its mode and value, its stored form and a command-line word. Both
 * loaders overwrite only what the input supplies, so they can run over defaults or earlier
 * settings.
 */
#include "core/Regolazione.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/Numbers.h"

namespace zafolvi {

std::optional<float> Regolazione::effettivo() const {
  switch (modo) {
    case Modo::off:
      return 0.0f;
    case Modo::auto_:
      // Absent differs from 0: off forces zero, auto sets no number.
      return std::nullopt;
    case Modo::on:
      return platform::toFloatClamped(valore);
  }
  return std::nullopt;
}

platform::Value Regolazione::salvata() const {
  return platform::Value{{"m", std::string(rawValue(modo))}, {"v", valore}};
}

void Regolazione::carica(const std::optional<platform::Value>& stored) {
  if (!stored) return;
  const auto& v = *stored;
  if (v.is_number()) {
    modo = Modo::on;
    valore = v.get<double>();
    return;
  }
  if (!v.is_object()) return;
  // An unknown mode word keeps the current mode, and "v" is still read.
  if (auto m = v.find("m"); m != v.end() && m->is_string())
    if (auto parsed = fromRawValue<Modo>(m->get<std::string>())) modo = *parsed;
  if (auto n = v.find("v"); n != v.end() && n->is_number()) valore = n->get<double>();
}

void Regolazione::caricaArgomento(const std::string& argomento) {
  std::string word = argomento;
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (word == "off") {
    modo = Modo::off;
  } else if (word == "auto") {
    // The value stays untouched here; an unrecognised word changes nothing at all.
    modo = Modo::auto_;
  } else if (auto number = platform::parseDecimal(word)) {
    modo = Modo::on;
    valore = *number;
  }
}

}  // namespace zafolvi
