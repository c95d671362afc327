/*
 * Turns the argument vector of the headless modes into a mode, a settings record and a list of
 * input files. scegli first checks that enough words follow the mode word, so callers can read the
 * fixed positions after its index without further bounds checks. Options are looked up by word
 * across the whole vector instead, wherever they stand. The functions that take a
 * ConversionSettings change it in place and leave a field as it was when its option is absent, so
 * the caller's defaults survive.
 */
#include "queue/Argomenti.h"

#include <algorithm>
#include <set>

#include "platform/Numbers.h"

namespace zafolvi::Argomenti {

std::optional<std::size_t> trova(const std::vector<std::string>& args, const std::string& parola) {
  auto it = std::find(args.begin(), args.end(), parola);
  if (it == args.end()) return std::nullopt;
  return static_cast<std::size_t>(it - args.begin());
}

Scelta scegli(const std::vector<std::string>& args) {
  if (auto i = trova(args, "--spazio-raw")) return {Modo::spazioRaw, *i};
  // With "--batch" at index 1 the vector needs at least 6 entries: folder, format and jobs at 2 to
  // 4 and the first file at 5. With fewer, the test falls through to the next mode instead of
  // failing.
  if (auto k = trova(args, "--batch"); k && args.size() >= *k + 5) return {Modo::batch, *k};
  if (auto i = trova(args, "--convert"); i && args.size() >= *i + 4) return {Modo::convert, *i};
  return {Modo::finestra, 0};
}

// An unknown word is not an error: it ends in the last branch and gives tiff16. The DNG words
// without "jxl" leave dngCodifica as it came in, and the last branch leaves tiffCompression alone.
void applicaFormato(ConversionSettings& s, const std::string& parola, bool fileSingolo) {
  if (parola == "jpeg") {
    s.format = OutputFormat::jpeg;
  } else if (parola == "heif") {
    s.format = OutputFormat::heif;
  } else if (parola == "jxl") {
    s.format = OutputFormat::jxl;
  } else if (parola == "dng") {
    s.format = OutputFormat::dng;
    s.dngCompression = DNGCompression::none;
  } else if (parola == "dng-lossless") {
    s.format = OutputFormat::dng;
    s.dngCompression = DNGCompression::lossless;
  } else if (parola == "dng-lossy") {
    s.format = OutputFormat::dng;
    s.dngCompression = DNGCompression::lossy;
  } else if (parola == "dng-jxl-lossless") {
    s.format = OutputFormat::dng;
    s.dngCompression = DNGCompression::lossless;
    s.dngCodifica = DNGCodifica::jxl;
  } else if (parola == "dng-jxl-lossy") {
    s.format = OutputFormat::dng;
    s.dngCompression = DNGCompression::lossy;
    s.dngCodifica = DNGCodifica::jxl;
  } else if (parola == "tiff-lzw" && fileSingolo) {
    s.format = OutputFormat::tiff16;
    s.tiffCompression = TiffCompression::lzw;
  } else {
    s.format = OutputFormat::tiff16;
  }
}

namespace {
// The word after the first occurrence of `opzione`, if there is one.
std::optional<std::string> valoreDi(const std::vector<std::string>& args,
                                    const std::string& opzione) {
  auto i = trova(args, opzione);
  // An option that is the last word has no value and counts as absent.
  if (!i || *i + 1 >= args.size()) return std::nullopt;
  return args[*i + 1];
}

void opzione(const std::vector<std::string>& args, const std::string& parola, Regolazione& r) {
  if (auto v = valoreDi(args, parola)) r.caricaArgomento(*v);
}
}  // namespace

void sensoreDaArgomenti(ConversionSettings& s, const std::vector<std::string>& args) {
  if (auto v = valoreDi(args, "--sensore"))
    if (auto m = modoDaTesto(*v)) s.sensore = *m;
  if (auto i = trova(args, "--zadenoise"); i && *i + 3 < args.size()) {
    auto l = platform::parseDecimal(args[*i + 1]);
    auto c = platform::parseDecimal(args[*i + 2]);
    auto d = platform::parseDecimal(args[*i + 3]);
    // All or nothing: one word that is not a number leaves denoise and its parameters untouched.
    // Numbers outside the range are limited, so "1.5 0.3 0.2" gives 1.0, 0.3 and 0.2.
    if (l && c && d) {
      s.denoise = true;
      s.denoiseParametri.luminanza = std::clamp(*l, 0.0, 1.0);
      s.denoiseParametri.crominanza = std::clamp(*c, 0.0, 1.0);
      s.denoiseParametri.dettaglio = std::clamp(*d, 0.0, 1.0);
      s.denoiseParametri.metodo = trova(args, "--zadenoise-classico") ? ZADenoise::Metodo::classico
                                                                      : ZADenoise::Metodo::rete;
    }
  }
}

void opzioniFileSingolo(ConversionSettings& s, const std::vector<std::string>& args) {
  // Any word but "off" switches this on; without the option the default stays.
  if (auto v = valoreDi(args, "--hd-liscia")) s.hdLisciaIsoAlti = *v != "off";
  if (auto v = valoreDi(args, "--hd-incisivita"))
    if (auto n = platform::parseDecimal(*v)) s.hdIncisivita = std::clamp(*n, 0.0, 2.0);
  opzione(args, "--dettaglio", s.detail);
  opzione(args, "--nitidezza", s.sharpness);
  opzione(args, "--moire", s.moireReduction);
  opzione(args, "--rumore", s.luminanceNoiseReduction);
  opzione(args, "--rumore-colore", s.colorNoiseReduction);
}

void applicaQualita(ConversionSettings& s, const std::optional<std::string>& valore) {
  if (!valore) return;
  // Limited as the stored qualities are: past them the encoders fail.
  if (auto n = platform::parseDecimal(*valore)) {
    s.qualitaModerna = std::clamp(*n, 0.5, 1.0);
    s.dngQuality = s.qualitaModerna;
  }
}

void applicaScala(ConversionSettings& s, const std::vector<std::string>& args, std::size_t i) {
  if (i + 4 >= args.size()) return;
  const std::string& parola = args[i + 4];
  // An option may directly follow the three fixed words, so a leading "--" means that no scale was
  // given.
  if (parola.rfind("--", 0) == 0) return;
  if (auto n = platform::parseDecimal(parola)) s.scale = *n;
}

std::vector<std::string> fileDelBatch(const std::vector<std::string>& args, std::size_t k) {
  // An option before the files (even in the JOBS place) still takes its
  // values out of the file list.
  std::set<std::size_t> esclusi;
  // Indices are excluded, not words, so a file that happens to be named like an option's value
  // stays in. For example, with k = 1 and "--sensore" in the JOBS place at 4, indices 4 and 5 are
  // excluded and the files start at 6.
  if (auto i = trova(args, "--sensore"))
    for (std::size_t j = 0; j < 2; ++j) esclusi.insert(*i + j);
  if (auto i = trova(args, "--zadenoise"))
    for (std::size_t j = 0; j < 4; ++j) esclusi.insert(*i + j);
  std::vector<std::string> files;
  for (std::size_t j = k + 4; j < args.size(); ++j) {
    if (esclusi.count(j) || args[j] == "--zadenoise-classico") continue;
    files.push_back(args[j]);
  }
  return files;
}

std::optional<int> lavori(const std::string& parola) {
  auto n = platform::parseInteger(parola);
  if (!n || *n < 1) return std::nullopt;
  // Limited while still 64 bits wide, so the cast to int cannot overflow: "100000" gives 65536.
  return static_cast<int>(std::min<std::int64_t>(*n, 1 << 16));
}

}  // namespace zafolvi::Argomenti
