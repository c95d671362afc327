#pragma once
// Reading the command line of the headless modes: which mode applies, the
// settings each mode builds from the default record, and the batch's input
// files. Option words match exactly (case-sensitive, first occurrence only);
// numbers are plain decimals whatever the locale.
#include <optional>
#include <string>
#include <vector>

#include "core/ConversionSettings.h"

namespace zafolvi::Argomenti {

enum class Modo { spazioRaw, batch, convert, finestra };

struct Scelta {
  Modo modo = Modo::finestra;
  std::size_t indice = 0;  // index of the mode word
};

// "--spazio-raw" wins over "--batch" (4 arguments after it), which wins over
// "--convert" (3 arguments after it); otherwise the windowed application.
Scelta scegli(const std::vector<std::string>& args);

// The index of the first occurrence of `parola`, if any.
std::optional<std::size_t> trova(const std::vector<std::string>& args, const std::string& parola);

// The FORMAT word; "tiff-lzw" is known to the single-file mode only.
void applicaFormato(ConversionSettings& s, const std::string& parola, bool fileSingolo);
// "--sensore WORD" and "--zadenoise L C D" (with "--zadenoise-classico").
void sensoreDaArgomenti(ConversionSettings& s, const std::vector<std::string>& args);
// The single-file options read after the sensor ones, except "--spazio".
void opzioniFileSingolo(ConversionSettings& s, const std::vector<std::string>& args);
// "ZAFOLVI_QUALITA": sets qualitaModerna and dngQuality when it is a number.
void applicaQualita(ConversionSettings& s, const std::optional<std::string>& valore);
// SCALE: argument i + 4 when present, not an option and a number.
void applicaScala(ConversionSettings& s, const std::vector<std::string>& args, std::size_t i);

// The batch's files: every argument from k + 4 on, less the first "--sensore"
// and its word, the first "--zadenoise" and its three numbers, and every
// "--zadenoise-classico".
std::vector<std::string> fileDelBatch(const std::vector<std::string>& args, std::size_t k);
// JOBS: a whole decimal number of at least 1, else nothing (automatic).
std::optional<int> lavori(const std::string& parola);

}  // namespace zafolvi::Argomenti
