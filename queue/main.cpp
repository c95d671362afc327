// Program entry: a headless mode when the command line asks for one, else
// the windowed application. The headless modes make no GUI object and keep
// the C locale.
#include <string>
#include <vector>

#include "platform/SignalCleanup.h"
#include "queue/Argomenti.h"
#include "queue/Comandi.h"
#include "ui/windows/Avvio.h"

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
  return ui::avviaApplicazione(argc, argv);
}
