// Program entry: a headless mode when the command line asks for one, else
// the windowed application (not part of this build yet).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/SignalCleanup.h"
#include "queue/Argomenti.h"
#include "queue/Comandi.h"

int main(int argc, char** argv) {
  using namespace zafolvi;
  platform::installSignalCleanup();
  const std::vector<std::string> args(argv, argv + argc);
  const auto scelta = Argomenti::scegli(args);
  switch (scelta.modo) {
    case Argomenti::Modo::spazioRaw:
      return Comandi::spazioRaw(args, scelta.indice);
    case Argomenti::Modo::batch:
      return Comandi::batch(args, scelta.indice);
    case Argomenti::Modo::convert:
      return Comandi::fileSingolo(args, scelta.indice);
    case Argomenti::Modo::finestra:
      break;
  }
  std::fprintf(stderr,
               "uso: zafolvi --convert FILE CARTELLA FORMATO [SCALA] [opzioni]\n"
               "     zafolvi --batch CARTELLA FORMATO LAVORI FILE...\n"
               "     zafolvi --spazio-raw FILE...\n");
  return 2;
}
