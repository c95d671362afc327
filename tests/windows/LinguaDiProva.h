#pragma once
// Switches the interface language for one test scope and back to Italian,
// with the language's own record kept in a scratch store.
#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "tests/tools/TestData.h"

namespace zafolvi::test {

class LinguaDiProva {
 public:
  explicit LinguaDiProva(bool inglese) { Lingua::imposta(inglese ? "en" : "it", store_); }
  ~LinguaDiProva() { Lingua::imposta("it", store_); }
  LinguaDiProva(const LinguaDiProva&) = delete;
  LinguaDiProva& operator=(const LinguaDiProva&) = delete;

 private:
  ScratchFolder dir_;
  platform::Defaults store_{dir_.file("lingua.json")};
};

}  // namespace zafolvi::test
