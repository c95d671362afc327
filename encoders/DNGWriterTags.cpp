#include "encoders/DNGWriterTags.h"

#include <algorithm>
#include <cmath>

#include "encoders/JXL.h"
#include "platform/Informazioni.h"

namespace zafolvi::DNGWriter {

namespace {

constexpr const char* kApplicazione = "ZAFolvi";

std::uint32_t lato(int v) { return static_cast<std::uint32_t>(v); }

std::array<std::uint8_t, 4> versioneDNG(const Variante& v) {
  return v.jxl ? std::array<std::uint8_t, 4>{1, 7, 0, 0} : std::array<std::uint8_t, 4>{1, 4, 0, 0};
}

std::array<std::uint8_t, 4> versioneCompatibile(const Variante& v) {
  if (v.jxl) return {1, 7, 0, 0};
  if (v.lossy) return {1, 4, 0, 0};
  return {1, 1, 0, 0};
}

std::uint16_t compressione(const Variante& v) {
  if (v.jxl) return 52546;
  switch (v.compressione) {
    case DNGCompression::none:
      return 1;
    case DNGCompression::lossless:
      return 7;
    case DNGCompression::lossy:
      return 34892;
  }
  return 1;
}

// BlackLevel: whole numbers as LONG, else hundredths as RATIONAL.
Entry livelliNero(const std::array<double, 4>& nero) {
  const bool interi =
      std::all_of(nero.begin(), nero.end(), [](double v) { return v == std::floor(v); });
  if (interi) {
    std::array<std::uint32_t, 4> valori{};
    for (int i = 0; i < 4; ++i) valori[i] = interoSenzaSegno(nero[i]);
    return longs(50714, valori);
  }
  std::array<std::pair<std::uint32_t, std::uint32_t>, 4> valori{};
  for (int i = 0; i < 4; ++i) {
    const double centesimi = std::round(nero[i] * 100);
    // Out of range for hundredths: whole units, clamped.
    valori[i] = centesimi <= 4294967295.0 ? std::pair{interoSenzaSegno(centesimi), 100u}
                                          : std::pair{interoSenzaSegno(nero[i]), 1u};
  }
  return frazioni(50714, valori);
}

void crop(std::vector<Entry>& e, const Contesto& c) {
  const Ritaglio r = dentro(c.p.sensore->ritaglio, c.width, c.height);
  e.push_back(longs(50719, {lato(r.x), lato(r.y)}));
  e.push_back(longs(50720, {lato(r.w), lato(r.h)}));
}

}  // namespace

Variante variante(const Parametri& p) {
  Variante v;
  v.sensore = p.sensore.has_value();
  v.cfa = v.sensore && p.sensore->cfa.has_value();
  v.compressione =
      v.cfa && p.compression == DNGCompression::lossy ? DNGCompression::lossless : p.compression;
  v.jxl = p.codifica == DNGCodifica::jxl && v.compressione != DNGCompression::none && !v.cfa;
  v.lato = v.jxl ? 512 : 256;
  v.lossy = v.compressione == DNGCompression::lossy;
  v.ottoBit = v.lossy && !v.jxl;
  v.distanzaJXL = v.jxl && v.lossy ? JXL::distanza(p.quality) : 0.0f;
  return v;
}

std::string nomeCamera(const Parametri& p) {
  if (p.make.empty()) return p.model;
  if (p.model.empty()) return p.make;
  return p.make + " " + p.model;
}

std::string uniqueCameraModel(const Parametri& p) {
  const std::string camera = nomeCamera(p);
  if (p.sensore) {
    if (!p.sensore->nomeFotocamera.empty()) return p.sensore->nomeFotocamera;
    return camera.empty() ? kApplicazione : camera;
  }
  return camera.empty() ? kApplicazione : camera + " (" + kApplicazione + ")";
}

Ritaglio dentro(const Ritaglio& r, int width, int height) {
  const std::int64_t x0 = std::max<std::int64_t>(r.x, 0);
  const std::int64_t y0 = std::max<std::int64_t>(r.y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{r.x} + r.w, width);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{r.y} + r.h, height);
  if (x1 <= x0 || y1 <= y0) return {0, 0, width, height};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

std::pair<std::uint32_t, std::uint32_t> tempoEsposizione(double t) {
  if (t < 1) {
    const double d = std::round(1 / t);
    return {1, d < 1 ? 1u : interoSenzaSegno(d)};
  }
  return {interoSenzaSegno(t * 10), 10};
}

std::vector<Entry> informazioniAnteprima(const Contesto& c) {
  std::vector<Entry> e;
  e.push_back(ascii(50966, kApplicazione));
  e.push_back(ascii(50967, Informazioni::versione()));
  e.push_back(bytes(50969, BYTE, c.id));
  e.push_back(longs(50970, {2}));  // sRGB
  e.push_back(ascii(50971, c.dataOra));
  return e;
}

std::vector<Entry> tagIFD0(const Contesto& c) {
  const Parametri& p = c.p;
  const auto& s = p.sensore;
  std::vector<Entry> e;
  e.push_back(longs(254, {1}));
  e.push_back(longs(256, {lato(c.miniaturaW)}));
  e.push_back(longs(257, {lato(c.miniaturaH)}));
  e.push_back(shorts(258, {8, 8, 8}));
  e.push_back(shorts(259, {1}));
  e.push_back(shorts(262, {2}));
  if (!p.make.empty()) e.push_back(ascii(271, p.make));
  if (!p.model.empty()) e.push_back(ascii(272, p.model));
  const std::uint16_t orientamento = s ? s->orientamento : 1;
  e.push_back(
      shorts(274, {orientamento >= 1 && orientamento <= 8 ? orientamento : std::uint16_t{1}}));
  e.push_back(shorts(277, {3}));
  e.push_back(longs(278, {lato(c.miniaturaH)}));
  e.push_back(shorts(284, {1}));
  e.push_back(ascii(305, kApplicazione));
  if (p.dateTime && !p.dateTime->empty()) e.push_back(ascii(306, *p.dateTime));
  e.push_back(bytes(50706, BYTE, versioneDNG(c.v)));
  e.push_back(bytes(50707, BYTE, versioneCompatibile(c.v)));
  e.push_back(ascii(50708, uniqueCameraModel(p)));
  e.push_back(srational(50721, s ? s->colorMatrix : colorMatrix));
  if (s) e.push_back(rational(50727, {1.0, 1.0, 1.0}));
  e.push_back(rational(50728, p.asShotNeutral));
  double esposizione;
  if (s) {
    esposizione = s->esposizioneBase.value_or(0);
  } else {
    const auto& n = p.asShotNeutral;
    esposizione =
        p.margineLuci + std::log2(std::max(0.2627 * n[0] + 0.678 * n[1] + 0.0593 * n[2], 0.05));
  }
  e.push_back(srational(50730, {esposizione}));
  if (s) {
    e.push_back(rational(50731, {1.0}));
    e.push_back(rational(50732, {1.0}));
    e.push_back(rational(50734, {1.0}));
  }
  e.push_back(shorts(50778, {21}));  // D65
  e.push_back(bytes(50781, BYTE, c.id));
  if (p.exif && p.exif->nomeOriginale && !p.exif->nomeOriginale->empty())
    e.push_back(ascii(50827, *p.exif->nomeOriginale));
  for (Entry& i : informazioniAnteprima(c)) e.push_back(std::move(i));
  e.push_back(longs(51110, {s ? 0u : 1u}));
  return e;
}

std::vector<Entry> tagRaw(const Contesto& c) {
  const Variante& v = c.v;
  std::vector<Entry> e;
  e.push_back(longs(254, {0}));
  e.push_back(longs(256, {lato(c.width)}));
  e.push_back(longs(257, {lato(c.height)}));
  e.push_back(shorts(259, {compressione(v)}));
  e.push_back(shorts(284, {1}));
  if (v.cfa) {
    const DescrizioneCFA& cfa = *c.p.sensore->cfa;
    e.push_back(shorts(258, {16}));
    e.push_back(shorts(262, {32803}));
    e.push_back(shorts(277, {1}));
    e.push_back(shorts(33421, {2, 2}));
    e.push_back(bytes(33422, BYTE, cfa.pattern));
    e.push_back(bytes(50710, BYTE, std::array<std::uint8_t, 3>{0, 1, 2}));
    e.push_back(shorts(50711, {1}));
    e.push_back(shorts(50713, {2, 2}));
    e.push_back(livelliNero(cfa.nero));
    e.push_back(longs(50717, {interoSenzaSegno(cfa.bianco)}));
    crop(e, c);
    return e;
  }
  const std::uint16_t bit = v.ottoBit ? 8 : 16;
  e.push_back(shorts(258, {bit, bit, bit}));
  e.push_back(shorts(262, {34892}));
  e.push_back(shorts(277, {3}));
  e.push_back(longs(50717, {v.ottoBit ? 255u : 65535u}));
  if (c.p.sensore) crop(e, c);
  if (v.lossy)
    e.push_back(bytes(51009, UNDEFINED, Proxy::opcodeList2(c.livelli, c.width, c.height)));
  if (v.jxl) {
    e.push_back(floats(52553, {v.distanzaJXL}));
    e.push_back(longs(52554, {7}));
    e.push_back(longs(52555, {1}));
  }
  return e;
}

std::vector<Entry> ifdAnteprima(const Contesto& c, std::uint32_t pos, std::uint32_t bytes) {
  std::vector<Entry> e;
  e.push_back(longs(254, {1}));
  e.push_back(longs(256, {lato(c.anteprimaW)}));
  e.push_back(longs(257, {lato(c.anteprimaH)}));
  e.push_back(shorts(258, {8, 8, 8}));
  e.push_back(shorts(259, {7}));
  e.push_back(shorts(262, {6}));  // YCbCr
  e.push_back(shorts(277, {3}));
  e.push_back(longs(278, {lato(c.anteprimaH)}));
  e.push_back(longs(273, {pos}));
  e.push_back(longs(279, {bytes}));
  e.push_back(shorts(284, {1}));
  for (Entry& i : informazioniAnteprima(c)) e.push_back(std::move(i));
  return e;
}

std::vector<Entry> tagExif(const ExifDNG& x) {
  std::vector<Entry> e;
  const auto corto = [](std::int64_t v) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 65535));
  };
  if (x.tempo && *x.tempo > 0) {
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 1> t{tempoEsposizione(*x.tempo)};
    e.push_back(frazioni(33434, t));
  }
  if (x.diaframma && *x.diaframma > 0) e.push_back(rational(33437, {*x.diaframma}));
  if (x.programma) e.push_back(shorts(34850, {corto(*x.programma)}));
  if (x.iso && *x.iso > 0) e.push_back(shorts(34855, {corto(*x.iso)}));
  e.push_back(bytes(36864, UNDEFINED, std::array<std::uint8_t, 4>{'0', '2', '3', '2'}));
  if (x.data && !x.data->empty()) {
    e.push_back(ascii(36867, *x.data));
    e.push_back(ascii(36868, *x.data));
  }
  if (x.compensazione) e.push_back(srational(37380, {*x.compensazione}));
  if (x.focale && *x.focale > 0) e.push_back(rational(37386, {*x.focale}));
  if (x.focale35 && *x.focale35 > 0) e.push_back(shorts(41989, {corto(*x.focale35)}));
  if (x.marcaObiettivo && !x.marcaObiettivo->empty()) e.push_back(ascii(42035, *x.marcaObiettivo));
  if (x.obiettivo && !x.obiettivo->empty()) e.push_back(ascii(42036, *x.obiettivo));
  return e;
}

}  // namespace zafolvi::DNGWriter
