// The training program's helper (see tools/train/README.md):
//
//   zafolvi-addestra mosaico RAW OUT.zam           the visible mosaic of a RAW file
//   zafolvi-addestra riduci IN.zam classico|rete OUT.zam [LUMINANZA CROMINANZA DETTAGLIO]
//                                                  the mosaic denoiser (default strengths
//                                                  unless given); prints the method run
//   zafolvi-addestra sviluppa IN.zam hd|rete OUT.zar
//                                                  ZADemosaicHD alone, or with the
//                                                  restoration network as zaclear blends it
#include <cstdio>
#include <exception>
#include <string>

#include "core/SviluppoSensore.h"
#include "processing/ZADenoise.h"
#include "tools/train/FileMosaico.h"

namespace {

using namespace zafolvi;

int uso() {
  std::fprintf(stderr,
               "uso: zafolvi-addestra mosaico RAW OUT.zam\n"
               "     zafolvi-addestra riduci IN.zam classico|rete OUT.zam [LUM CROM DETT]\n"
               "     zafolvi-addestra sviluppa IN.zam hd|rete OUT.zar\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return uso();
  const std::string comando = argv[1];
  try {
    if (comando == "mosaico" && argc == 4) {
      addestra::scriviMosaico(argv[3], DatiSensore::leggi(argv[2]));
      return 0;
    }
    const bool forze = argc == 8 && comando == "riduci";
    if (argc != 5 && !forze) return uso();
    const std::string modo = argv[3];
    DatiSensore d = addestra::leggiMosaico(argv[2]);
    if (comando == "riduci" && (modo == "classico" || modo == "rete")) {
      ZADenoise::Parametri par;
      par.metodo = modo == "rete" ? ZADenoise::Metodo::rete : ZADenoise::Metodo::classico;
      if (forze) {
        par.luminanza = std::stod(argv[5]);
        par.crominanza = std::stod(argv[6]);
        par.dettaglio = std::stod(argv[7]);
      }
      auto e = ZADenoise::riduci(std::move(d.cfa), d.larghezza, d.altezza, d.pattern, d.nero,
                                 d.bianco, d.neutro, d.versoSRGB, d.orientamento, par);
      d.cfa = std::move(e.cfa);
      addestra::scriviMosaico(argv[4], d);
      std::printf("%s %.6g %.6g\n", e.metodo == ZADenoise::Metodo::rete ? "rete" : "classico",
                  e.modello.pendenza, e.modello.buio);
      return 0;
    }
    if (comando == "sviluppa" && (modo == "hd" || modo == "rete")) {
      const auto img = zaclear(d, true, 1.25, modo == "rete");
      addestra::scriviImmagine(argv[4], img.rgb, img.w, img.h);
      return 0;
    }
    return uso();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zafolvi-addestra: %s\n", e.what());
    return 1;
  }
}
