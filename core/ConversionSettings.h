#pragma once
// Every option of one file's conversion, as one plain value: copied and
// compared, never shared. The global record persists as one dictionary under
// "impostazioniConversione"; loading is lenient (a value of the wrong type or
// a word that names no case keeps the default; a few numbers are clamped).
#include <optional>
#include <string>

#include "core/ModoSensore.h"
#include "core/OutputColorSpace.h"
#include "core/OutputFormat.h"
#include "core/Regolazione.h"
#include "encoders/DNGOpzioni.h"
#include "platform/Defaults.h"
#include "processing/ZADenoiseParametri.h"

namespace zafolvi {

struct ConversionSettings {
  static constexpr const char* chiave = "impostazioniConversione";

  OutputFormat format = OutputFormat::tiff16;
  TiffCompression tiffCompression = TiffCompression::none;
  double jpegQuality = 0.97;
  double qualitaModerna = 0.9;  // HEIF and JPEG XL
  DNGCompression dngCompression = DNGCompression::lossless;
  double dngQuality = 0.9;
  DNGCodifica dngCodifica = DNGCodifica::jpeg;
  ModoSensore sensore = ModoSensore::auto_;
  bool hdLisciaIsoAlti = true;
  double hdIncisivita = 1.25;
  bool denoise = true;
  ZADenoise::Parametri denoiseParametri;
  Regolazione detail{Regolazione::Modo::auto_, 1.0};
  Regolazione sharpness{Regolazione::Modo::auto_, 0.5};
  Regolazione moireReduction{Regolazione::Modo::auto_, 0.5};
  Regolazione luminanceNoiseReduction{Regolazione::Modo::auto_, 0.5};
  Regolazione colorNoiseReduction{Regolazione::Modo::auto_, 0.5};
  double scale = 1.0;
  OutputColorSpace colorSpace = OutputColorSpace::sRGB();
  std::optional<std::string> outputFolder;  // absent: beside each source

  // The denoise strengths when denoising is on.
  std::optional<ZADenoise::Parametri> denoiseAttivo() const;

  // The defaults overlaid with the saved dictionary.
  static ConversionSettings caricate();
  static ConversionSettings caricate(const platform::Defaults& store);
  // The same over a given dictionary value (anything else gives the defaults).
  static ConversionSettings daDizionario(const std::optional<platform::Value>& stored);

  void salva() const;
  void salva(platform::Defaults& store) const;
  platform::Value dizionario() const;

  // Copies into this record every field that differs between `da` and `a`.
  void applica(const ConversionSettings& da, const ConversionSettings& a);

  bool operator==(const ConversionSettings&) const = default;
};

}  // namespace zafolvi
