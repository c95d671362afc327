#pragma once
// Validation of ICC profiles offered as output colour spaces. Only RGB
// display or colour-space profiles made of a matrix and three tone curves
// pass: those are the working spaces a rendered photo can be converted into.
// The header and tag table are read big-endian, as the ICC format defines.
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>

namespace zafolvi {

class ErroreProfilo : public std::exception {
 public:
  enum Caso { nonICC, nonRGB, aTabelle };

  explicit ErroreProfilo(Caso c) : caso_(c) {}
  Caso caso() const { return caso_; }
  bool operator==(Caso c) const { return caso_ == c; }
  // The reason in the interface language.
  std::string messaggio() const;
  const char* what() const noexcept override;

 private:
  Caso caso_;
};

namespace ProfiloICC {

// The profile's description, or nothing when it has none; throws
// ErroreProfilo when the bytes are not an acceptable profile.
std::optional<std::string> controlla(std::span<const std::uint8_t> profilo);

}  // namespace ProfiloICC

}  // namespace zafolvi
