/*
 * Identifies an output colour space by one string, rawValue: either a predefined name or a prefix
 * followed by the name of an imported profile. salvato rebuilds the value from stored text, while
 * label and cgColorSpace interpret it on demand. Imported profiles are looked up through
 * ProfiliImportati at each call, so a failed lookup shows up there and not in salvato.
 */
#include "core/OutputColorSpace.h"

#include <algorithm>
#include <cctype>

#include "core/ProfiliImportati.h"

namespace zafolvi {

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
constexpr const char* kPrefisso = "icc:";
}  // namespace

std::array<OutputColorSpace, 5> OutputColorSpace::predefiniti() {
  return {sRGB(), adobeRGB(), displayP3(), proPhoto(), rec2020()};
}

std::optional<OutputColorSpace> OutputColorSpace::salvato(const std::string& testo) {
  // Imported names skip the lowercasing below and keep their letter case; the prefix itself must
  // match exactly.
  if (testo.rfind(kPrefisso, 0) == 0) return OutputColorSpace{testo};
  const std::string cercato = lower(testo);
  for (const auto& s : predefiniti())
    if (lower(s.rawValue) == cercato) return s;
  return std::nullopt;
}

std::optional<std::string> OutputColorSpace::fileImportato() const {
  if (rawValue.rfind(kPrefisso, 0) != 0) return std::nullopt;
  // 4 is the length of kPrefisso: "icc:carta.icc" gives "carta.icc".
  return rawValue.substr(4);
}

std::string OutputColorSpace::label() const {
  if (rawValue == "sRGB") return "sRGB";
  if (rawValue == "adobeRGB") return "Adobe RGB";
  if (rawValue == "displayP3") return "Display P3";
  if (rawValue == "proPhoto") return "ProPhoto RGB";
  if (rawValue == "rec2020") return "Rec. 2020";
  if (auto file = fileImportato()) {
    if (auto p = ProfiliImportati::carica(*file)) return p->nome;
    return *file;
  }
  return rawValue;
}

std::shared_ptr<const platform::ColorSpace> OutputColorSpace::cgColorSpace() const {
  using platform::ColorSpace;
  if (rawValue == "adobeRGB") return ColorSpace::named(ColorSpace::Named::adobeRGB1998);
  if (rawValue == "displayP3") return ColorSpace::named(ColorSpace::Named::displayP3);
  if (rawValue == "proPhoto") return ColorSpace::named(ColorSpace::Named::rommRGB);
  if (rawValue == "rec2020") return ColorSpace::named(ColorSpace::Named::itur2020);
  if (auto file = fileImportato())
    if (auto p = ProfiliImportati::carica(*file)) return p->spazio;
  // Reached by "sRGB" itself, by an unknown rawValue and by an imported profile that carica does
  // not return.
  return ColorSpace::named(ColorSpace::Named::sRGB);
}

}  // namespace zafolvi
