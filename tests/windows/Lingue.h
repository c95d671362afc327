#pragma once
// Runs a test's texts in one interface language; Italian again afterwards.
#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "tests/tools/TestData.h"

namespace zafolvi::test {

class InLingua {
 public:
  explicit InLingua(const char* codice) { Lingua::imposta(codice, store_); }
  ~InLingua() { Lingua::imposta("it", store_); }

 private:
  ScratchFolder dir_;
  platform::Defaults store_{dir_.file("preferenze.json")};
};

}  // namespace zafolvi::test
