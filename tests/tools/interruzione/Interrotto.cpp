// A conversion that kills itself with a signal when it reaches a named test
// point, for tests of what an interrupted conversion leaves behind.
//   zafolvi_interrotto POINT SIGNAL SOURCE DESTINATION FORMAT MODE
// FORMAT is "dng" (uncompressed) or "tiff"; MODE a sensor-mode word.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ModoSensore.h"
#include "core/RawEngine.h"
#include "platform/SignalCleanup.h"
#include "platform/TestPoints.h"

namespace {
std::string punto;
int segnale = 0;

// To this thread: a signal sent to the process may be taken by another of
// its threads while this one goes on past the point.
void uccidi(std::string_view p) {
  if (p == punto) ::raise(segnale);
}
}  // namespace

int main(int argc, char** argv) {
  using namespace zafolvi;
  if (argc != 7) return 2;
  punto = argv[1];
  segnale = std::atoi(argv[2]);
  platform::installSignalCleanup();
  platform::setTestPointObserver(uccidi);
  ConversionSettings s;
  s.format = std::string(argv[5]) == "dng" ? OutputFormat::dng : OutputFormat::tiff16;
  s.dngCompression = DNGCompression::none;
  s.sensore = modoDaTesto(argv[6]).value_or(ModoSensore::auto_);
  try {
    RawEngine::shared().convert(argv[3], argv[4], s);
  } catch (...) {
    return 1;
  }
  return 0;  // the point was never reached
}
