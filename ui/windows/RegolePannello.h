#pragma once
// What the side panel derives from the settings on display: the demosaic mode
// it shows, which rows are present or enabled, the explanations that depend on
// the settings and the value texts of its sliders. Nothing here is stored;
// the panel recomputes it from the queue model at every change.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConversionSettings.h"

namespace zafolvi::ui::Pannello {

// The mode the panel shows: a CFA mosaic exists only as DNG, so for the other
// formats the stored mosaico shows (and converts) as zademosaic.
ModoSensore modoMostrato(const ConversionSettings& s);
// The DNG compression shown: a mosaic DNG is never lossy.
DNGCompression compressioneMostrata(const ConversionSettings& s);
// A DNG of the sensor data: size and the detail adjustments do not apply.
bool dngDelSensore(const ConversionSettings& s);
// The network noise reduction applies to the mode shown.
bool denoiseValido(const ConversionSettings& s, bool conA1);

// The modes of the method menu: the CFA mosaic only for DNG.
std::vector<ModoSensore> modiDelMenu(const ConversionSettings& s);

// Which conditional rows are present (or enabled) for the settings on display.
struct Righe {
  // format group
  bool compressioneTiff = false;
  bool qualitaJpeg = false;
  bool qualitaModerna = false;  // HEIF and JPEG XL, with their help text
  bool righeDNG = false;        // DNG compression menu and its explanation
  bool perditaAttiva = false;   // the lossy DNG item can be chosen
  bool codificaDNG = false;
  bool qualitaDNG = false;
  // image group
  bool dimensioneAttiva = false;
  bool spazioColoreAttivo = false;
  // detail group
  bool dettaglioAttivo = false;
  // demosaic group
  bool notaRete = false;  // ZADenoise's share of the HD demosaic
  bool incisivita = false;
  bool lisciatura = false;
  // denoise group
  bool formaRete = false;           // otherwise the sensor form
  bool interruttoreAcceso = false;  // what the noise switch shows
  bool interruttoreAttivo = false;
  bool cursoriDenoise = false;  // the three strength rows of the sensor form
};
Righe righe(const ConversionSettings& s, bool conA1);

// The explanation under the DNG options.
std::string testoDNG(const ConversionSettings& s);
// The explanation of the mode shown.
std::string testoSensore(const ConversionSettings& s, bool conA1);
// Why the network noise reduction does not apply, in orange; none for auto and HD.
std::optional<std::string> denoiseNonValido(const ConversionSettings& s);
// The help text under the quality of HEIF and JPEG XL; none for the other formats.
std::optional<std::string> notaFormato(OutputFormat f);

// A slider's value text: the amount x 100, rounded half away from zero.
std::string testoValore(double valore);

// The note at the top of the panel for n selected files, and its symbol.
struct Nota {
  std::string_view simbolo;  // "info.circle" or "checkmark.circle"
  std::string testo;
};
Nota nota(int selezionati);

// The sizes of the size menu: (scale, text).
struct Dimensione {
  double scala;
  const char* testo;
};
const std::vector<Dimensione>& dimensioni();

}  // namespace zafolvi::ui::Pannello
