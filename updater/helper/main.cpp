// zafolvi-aggiorna: replaces the install folder with an unpacked update once
// the application has ended. Started by the application with its arguments
// in argv (see updater/Aiutante.h).
#include <string>
#include <vector>

#include "updater/Aiutante.h"

int main(int argc, char** argv) {
  const std::vector<std::string> argomenti(argv + 1, argv + argc);
  const auto parametri = zafolvi::ParametriAiutante::daArgomenti(argomenti);
  if (!parametri) return 2;
  return zafolvi::eseguiAiutante(*parametri);
}
