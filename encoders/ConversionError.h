#pragma once
// The failures of one conversion. The sensor reader, the DNG writer and the
// engine throw only this; callers compare the case.
#include <exception>

namespace zafolvi {

class ConversionError : public std::exception {
 public:
  enum Case { cannotOpen, unsupportedRAW, renderFailed, saveFailed };

  explicit ConversionError(Case c) : case_(c) {}
  Case which() const { return case_; }
  const char* what() const noexcept override { return name(case_); }
  bool operator==(const ConversionError& o) const { return case_ == o.case_; }
  bool operator==(Case c) const { return case_ == c; }

  // The case's own name ("cannotOpen" ...), as the command line prints it.
  static const char* name(Case c) {
    switch (c) {
      case cannotOpen:
        return "cannotOpen";
      case unsupportedRAW:
        return "unsupportedRAW";
      case renderFailed:
        return "renderFailed";
      case saveFailed:
        return "saveFailed";
    }
    return "unknown";
  }

 private:
  Case case_;
};

}  // namespace zafolvi
