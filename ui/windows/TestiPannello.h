#pragma once
// The fixed texts of the settings side panel and of the colour-space chooser,
// each in the interface language at the time of the call.
#include <string>
#include <vector>

#include "core/ConversionSettings.h"

namespace zafolvi::ui::Testi {

// Group headers and their menu.
std::string trascinaGruppo();
std::string spostaSu();
std::string spostaGiu();
std::string ordineIniziale();

// Output folder.
std::string accantoAllOriginaleLungo();  // the folder row without a folder
std::string scegliCartella();
std::string accantoAllOriginale();

// Output format and image.
std::string compressione();
std::string qualita();
std::string codifica();
std::string dimensione();

// Detail and noise.
struct RigaRegolazione {
  std::string titolo;
  Regolazione ConversionSettings::*campo;
  double massimo;  // the range is 0...massimo
};
std::vector<RigaRegolazione> righeDettaglio();
std::string spiegazioneDettaglio();

// Demosaic.
std::string metodo();
std::string notaReteDemosaic();
std::string incisivita();
std::string spiegazioneIncisivita();
std::string lisciatura();
std::string spiegazioneLisciatura();

// ZADenoise.
std::string riduciRumore();
std::string spiegazioneRete();
std::string riduciRumoreSensore();
struct RigaDenoise {
  std::string titolo;
  double ZADenoise::Parametri::*campo;
};
std::vector<RigaDenoise> righeDenoise();
std::string spiegazioneSensore();

// Colour-space chooser.
std::string spazioColore();
std::string importaProfilo();
std::string rimuovi();
std::string profiloMancante();
std::string messaggioSceltaProfili();

}  // namespace zafolvi::ui::Testi
