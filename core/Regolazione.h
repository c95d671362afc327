#pragma once
// One optional adjustment of the RAW filter: off, auto (the filter keeps its
// own value for the camera) or on with a value. The value is kept while the
// mode is off or auto, so that switching back to on restores it.
#include <optional>
#include <string>

#include "platform/Defaults.h"
#include "platform/EnumText.h"

namespace zafolvi {

struct Regolazione {
  enum class Modo { off, auto_, on };

  Modo modo = Modo::auto_;
  double valore = 0;

  // off: 0; auto: absent; on: the value as a 32-bit float.
  std::optional<float> effettivo() const;
  // {"m": "off" | "auto" | "on", "v": value}
  platform::Value salvata() const;
  // A stored form: a bare number switches on with that value; a dictionary
  // sets "m" and "v" independently when they have the right type.
  void carica(const std::optional<platform::Value>& stored);
  // A command-line word: "off", "auto" (any case) or a decimal number.
  void caricaArgomento(const std::string& argomento);

  bool operator==(const Regolazione&) const = default;
};

template <>
struct RawValues<Regolazione::Modo> {
  static constexpr std::array<std::pair<Regolazione::Modo, std::string_view>, 3> table{{
      {Regolazione::Modo::off, "off"},
      {Regolazione::Modo::auto_, "auto"},
      {Regolazione::Modo::on, "on"},
  }};
};

}  // namespace zafolvi
