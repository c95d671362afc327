/*
 * Resolves the demosaic mode chosen by the user into the one used for a file, and converts modes
 * from and to text. The three-argument effettivo and the one-argument label look up whether the
 * network is present, then hand over to overloads that take it as a flag. Those overloads hold the
 * rules and depend on their arguments, plus the interface language for labels.
 */
#include "core/ModoSensore.h"

#include <algorithm>
#include <cctype>

#include "core/Lingua.h"
#include "processing/ReteDopo.h"

namespace zafolvi {

bool Modi::conA1() { return ReteDopo::condivisa() != nullptr; }

ModoSensore effettivo(ModoSensore scelto, std::optional<std::int64_t> iso, OutputFormat formato,
                      bool conA1) {
  const bool dng = formato == OutputFormat::dng;
  switch (scelto) {
    case ModoSensore::auto_:
      // The limit is inclusive: without the network, ISO 1600 still gives zaclear, while 1601
      // gives mosaico for a DNG and zademosaic otherwise.
      if (conA1 || !iso || *iso <= Modi::sogliaISO) return ModoSensore::zaclear;
      return dng ? ModoSensore::mosaico : ModoSensore::zademosaic;
    case ModoSensore::mosaico:
      // The bare mosaic is kept for DNG output only; other formats fall back to zademosaic.
      return dng ? ModoSensore::mosaico : ModoSensore::zademosaic;
    default:
      return scelto;
  }
}

ModoSensore effettivo(ModoSensore scelto, std::optional<std::int64_t> iso, OutputFormat formato) {
  // The network is asked for only when the rule depends on it.
  const bool rete = scelto == ModoSensore::auto_ && Modi::conA1();
  return effettivo(scelto, iso, formato, rete);
}

std::optional<ModoSensore> modoDaTesto(const std::string& testo) {
  std::string w = testo;
  std::transform(w.begin(), w.end(), w.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (w == "auto") return ModoSensore::auto_;
  if (w == "zademosaic" || w == "macos") return ModoSensore::zademosaic;
  if (w == "mosaico" || w == "cfa") return ModoSensore::mosaico;
  if (w == "superpixel") return ModoSensore::superpixel;
  if (w == "zademosaichd" || w == "hd" || w == "zaclear" || w == "clear")
    return ModoSensore::zaclear;
  return std::nullopt;
}

std::string label(ModoSensore m, bool conA1) {
  switch (m) {
    case ModoSensore::auto_:
      // The 1600 in this text repeats Modi::sogliaISO by hand, and the whole literal is L's lookup
      // key, so change them together.
      return conA1 ? "Auto (ZADemosaicHD)" : L("Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)");
    case ModoSensore::zaclear:
      return "ZADemosaicHD";
    case ModoSensore::zademosaic:
      return "ZADemosaic";
    case ModoSensore::mosaico:
      return conA1 ? T("CFA grezzo (per Camera Raw o DxO)", "Raw CFA (for Camera Raw or DxO)")
                   : L("CFA (mosaico del sensore)");
    case ModoSensore::superpixel:
      return L("Superpixel (½ risoluzione)");
  }
  return {};
}

std::string label(ModoSensore m) {
  // Only these two texts vary with the network, so labelling another mode never triggers its
  // loading.
  const bool dipende = m == ModoSensore::auto_ || m == ModoSensore::mosaico;
  return label(m, dipende && Modi::conA1());
}

std::string breve(ModoSensore m) {
  switch (m) {
    case ModoSensore::auto_:
      return "Auto";
    case ModoSensore::zaclear:
      return "ZADemosaicHD";
    case ModoSensore::zademosaic:
      return "ZADemosaic";
    case ModoSensore::mosaico:
      return "CFA";
    case ModoSensore::superpixel:
      return L("Superpixel ½");
  }
  return {};
}

}  // namespace zafolvi
