#include "encoders/DNGWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <memory>

#include "encoders/ConversionError.h"
#include "encoders/DNGWriterDate.h"
#include "encoders/DNGWriterPreview.h"
#include "encoders/DNGWriterTags.h"
#include "encoders/DNGWriterTiles.h"
#include "encoders/Proxy.h"
#include "platform/Random.h"
#include "platform/SafeOutput.h"
#include "platform/TiffTags.h"

namespace zafolvi::DNGWriter {

namespace {

namespace tag = tiff::tag;

// The uncompressed strip is the input samples' own bytes: this is only true
// on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kFineMassima = 0xFFFFFFFE;  // last byte a data block may reach

[[noreturn]] void fallisce() { throw ConversionError(ConversionError::saveFailed); }

bool finiti(std::span<const double> valori) {
  return std::all_of(valori.begin(), valori.end(), [](double v) { return std::isfinite(v); });
}

// Sizes, lengths and numbers the rest of the writer relies on.
bool validi(std::span<const std::uint16_t> rgb, int width, int height, const Parametri& p,
            const Variante& v) {
  if (width < 1 || height < 1) return false;
  const std::size_t pixel = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (rgb.size() != pixel * (v.cfa ? 1 : 3)) return false;
  if (p.asShotNeutral.size() < 3 || !finiti(p.asShotNeutral)) return false;
  if (std::any_of(p.asShotNeutral.begin(), p.asShotNeutral.end(), [](double n) { return n <= 0; }))
    return false;
  if (!std::isfinite(p.quality) || !std::isfinite(p.margineLuci) ||
      !std::isfinite(p.guadagnoAnteprima))
    return false;
  if (p.sensore) {
    const DescrizioneSensore& s = *p.sensore;
    if (!finiti(s.colorMatrix) || !finiti(s.versoSRGB) || !std::isfinite(s.guadagnoAnteprima))
      return false;
    if (s.esposizioneBase && !std::isfinite(*s.esposizioneBase)) return false;
    if (s.cfa) {
      if (!finiti(s.cfa->nero) || !std::isfinite(s.cfa->bianco)) return false;
      if (std::any_of(s.cfa->pattern.begin(), s.cfa->pattern.end(), [](auto c) { return c > 2; }))
        return false;
    }
  }
  // A mosaic's samples are not RGB: its previews need their own image.
  if (p.anteprima) {
    const Anteprima& a = *p.anteprima;
    if (a.w < 1 || a.h < 1) return false;
    if (a.dati.size() != static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h) * 3)
      return false;
  } else if (v.cfa && p.anteprime) {
    return false;
  }
  return true;
}

// The directory lists of one file and the sizes the layout needs.
struct Liste {
  const Contesto* contesto = nullptr;
  std::vector<Entry> ifd0, raw, exif;
  bool tiled = false;
  std::vector<std::uint32_t> byteCounts;
  std::uint32_t miniatura = 0;  // T: thumbnail bytes
  std::uint32_t jpeg = 0;       // J: preview JPEG bytes
};

void aggiungi(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& parte) {
  out.insert(out.end(), parte.begin(), parte.end());
}

// Header and every directory for data blocks at `offsets`. The directories
// are laid out once with placeholder positions, then again with the real
// ones; positions never change a value's type or count, so the lengths agree.
std::optional<std::vector<std::uint8_t>> intestazione(const Liste& l,
                                                      const std::vector<std::uint32_t>& offsets) {
  const Contesto& c = *l.contesto;
  std::vector<Entry> raw = l.raw;
  if (l.tiled) {
    const auto lato = static_cast<std::uint32_t>(c.v.lato);
    raw.push_back(longs(tag::tileWidth, {lato}));
    raw.push_back(longs(tag::tileLength, {lato}));
    raw.push_back(longs(tag::tileOffsets, offsets));
    raw.push_back(longs(tag::tileByteCounts, l.byteCounts));
  } else {
    raw.push_back(longs(tag::stripOffsets, offsets));
    raw.push_back(longs(tag::rowsPerStrip, {static_cast<std::uint32_t>(c.height)}));
    raw.push_back(longs(tag::stripByteCounts, l.byteCounts));
  }
  const bool exif = !l.exif.empty();
  const auto ifd0 = [&](std::uint32_t R, std::uint32_t P, std::uint32_t T0, std::uint32_t E) {
    std::vector<Entry> e = l.ifd0;
    e.push_back(longs(tag::subIFDs, {R, P}));
    e.push_back(longs(tag::stripOffsets, {T0}));
    e.push_back(longs(tag::stripByteCounts, {l.miniatura}));
    if (exif) e.push_back(longs(tag::exifIFD, {E}));
    return e;
  };

  const auto a0 = ifd(ifd0(0, 0, 0, 0), 8);
  if (!a0) return std::nullopt;
  const std::uint64_t R = 8 + a0->size();
  const auto a1 = ifd(raw, R);
  if (!a1) return std::nullopt;
  const std::uint64_t P = R + a1->size();
  const auto a2 = ifd(ifdAnteprima(c, 0, l.jpeg), P);
  if (!a2) return std::nullopt;
  const std::uint64_t E = P + a2->size();
  std::optional<std::vector<std::uint8_t>> a3 = std::vector<std::uint8_t>{};
  if (exif) a3 = ifd(l.exif, E);
  if (!a3) return std::nullopt;
  const std::uint64_t T0 = E + a3->size();
  const std::uint64_t J0 = T0 + l.miniatura + l.miniatura % 2;
  if (J0 > 0xFFFFFFFFu) return std::nullopt;

  const auto u32 = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };
  const auto b0 = ifd(ifd0(u32(R), u32(P), u32(T0), u32(E)), 8);
  const auto b1 = ifd(raw, R);
  const auto b2 = ifd(ifdAnteprima(c, u32(J0), l.jpeg), P);
  std::optional<std::vector<std::uint8_t>> b3 = std::vector<std::uint8_t>{};
  if (exif) b3 = ifd(l.exif, E);
  if (!b0 || !b1 || !b2 || !b3 || b0->size() != a0->size() || b1->size() != a1->size() ||
      b2->size() != a2->size() || b3->size() != a3->size())
    return std::nullopt;

  std::vector<std::uint8_t> h{'I', 'I', 42, 0, 8, 0, 0, 0};
  h.reserve(T0);
  aggiungi(h, *b0);
  aggiungi(h, *b1);
  aggiungi(h, *b2);
  aggiungi(h, *b3);
  return h;
}

// The whole file as parts: the header with thumbnail and preview, then the
// data blocks in order (each padded to an even length by a part of its own).
FileDNG componi(std::span<const std::uint16_t> rgb, int width, int height, const Parametri& p) {
  const Variante v = variante(p);
  if (!validi(rgb, width, height, p, v)) fallisce();
  const auto& s = p.sensore;

  // Lossy: each channel stretched between its own levels and curved; the
  // tiles store the curve values, OpcodeList2 undoes them.
  std::array<Proxy::Livelli, 3> livelli{};
  std::shared_ptr<TabelleCurva> curva;
  if (v.lossy) {
    livelli = Proxy::neroBianco(rgb);
    curva = std::make_shared<TabelleCurva>();
    for (int ch = 0; ch < 3; ++ch)
      (*curva)[ch] = Proxy::tabella(livelli[ch].nero, livelli[ch].bianco);
  }

  // Raw data blocks: the strip is the samples' own bytes, never copied.
  FileDNG file;
  std::vector<Blocco>& tile = file.tile;
  std::vector<std::span<const std::uint8_t>> blocchi;
  if (v.compressione == DNGCompression::none) {
    const auto b = std::as_bytes(rgb);
    blocchi.emplace_back(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
  } else {
    tile = tiles(width, height, v.lato, codificaTile(v, rgb, width, height, p.quality, curva));
    for (const Blocco& t : tile) blocchi.emplace_back(t);
  }

  // Thumbnail and preview.
  const Anteprima sorgente = p.anteprima.value_or(Anteprima{rgb, width, height});
  std::optional<std::array<double, 9>> matrice;
  std::optional<Ritaglio> area;
  double guadagno = p.guadagnoAnteprima;
  if (s) {
    matrice = s->versoSRGB;
    guadagno = s->guadagnoAnteprima;
    area = s->ritaglio;
    // The previews of a mosaic come from an image of half its size.
    if (v.cfa) area = Ritaglio{area->x / 2, area->y / 2, area->w / 2, area->h / 2};
  }
  // A file no one looks at gets a black 2 x 2 thumbnail and preview: the
  // layout stays the same, the rendering is saved.
  const Miniatura vuota{std::vector<std::uint8_t>(12, 0), 2, 2};
  const Miniatura piccola = p.anteprime ? miniatura(sorgente.dati, sorgente.w, sorgente.h,
                                                    p.asShotNeutral, 256, matrice, guadagno, area)
                                        : vuota;
  const Miniatura grande = p.anteprime ? miniatura(sorgente.dati, sorgente.w, sorgente.h,
                                                   p.asShotNeutral, 1024, matrice, guadagno, area)
                                       : vuota;
  const Blocco anteprima = jpeg(grande).value_or(Blocco{});

  std::array<std::uint8_t, 16> id{};
  const auto casuali = platform::randomBytes(id.size());
  std::copy(casuali.begin(), casuali.end(), id.begin());
  const Contesto c{p,         v,         width,    height,   id,     dataOraISO(std::time(nullptr)),
                   piccola.w, piccola.h, grande.w, grande.h, livelli};

  Liste l;
  l.contesto = &c;
  l.ifd0 = tagIFD0(c);
  l.raw = tagRaw(c);
  if (p.exif) l.exif = tagExif(*p.exif);
  l.tiled = v.compressione != DNGCompression::none;
  for (const auto& b : blocchi) {
    if (b.size() > kFineMassima) fallisce();
    l.byteCounts.push_back(static_cast<std::uint32_t>(b.size()));
  }
  if (piccola.dati.size() > kFineMassima || anteprima.size() > kFineMassima) fallisce();
  l.miniatura = static_cast<std::uint32_t>(piccola.dati.size());
  l.jpeg = static_cast<std::uint32_t>(anteprima.size());

  const auto prima = intestazione(l, std::vector<std::uint32_t>(blocchi.size(), 0));
  if (!prima) fallisce();
  std::uint64_t S = prima->size() + l.miniatura + l.miniatura % 2 + l.jpeg + l.jpeg % 2;
  std::vector<std::uint32_t> offsets;
  for (const auto& b : blocchi) {
    if (S + b.size() > kFineMassima) fallisce();
    offsets.push_back(static_cast<std::uint32_t>(S));
    S += b.size() + b.size() % 2;
  }
  auto buffer = intestazione(l, offsets);
  if (!buffer || buffer->size() != prima->size()) fallisce();

  // Header, thumbnail and preview make one part; the blocks follow from
  // their own buffers.
  aggiungi(*buffer, piccola.dati);
  if (l.miniatura % 2) buffer->push_back(0);
  aggiungi(*buffer, anteprima);
  if (l.jpeg % 2) buffer->push_back(0);
  file.testa = std::move(*buffer);
  file.parti.emplace_back(file.testa);
  static const std::uint8_t zero = 0;
  for (const auto& b : blocchi) {
    file.parti.push_back(b);
    if (b.size() % 2) file.parti.emplace_back(&zero, 1);
  }
  return file;
}

void scrivi(const FileDNG& file, const platform::OutputPlace& to) {
  platform::SafeOutput out;  // removes its temporary file on every early exit
  if (!out.open(to)) fallisce();
  for (const auto& parte : file.parti)
    if (!out.write(parte)) fallisce();
  if (!out.commit()) fallisce();
}

}  // namespace

void write(std::span<const std::uint16_t> rgb, int width, int height, const Parametri& parametri,
           const platform::OutputPlace& to) {
  try {
    scrivi(componi(rgb, width, height, parametri), to);
  } catch (...) {
    // Out of memory and the random source included: the caller sees one error.
    throw ConversionError(ConversionError::saveFailed);
  }
}

FileDNG inMemoria(std::span<const std::uint16_t> rgb, int width, int height,
                  const Parametri& parametri) {
  try {
    return componi(rgb, width, height, parametri);
  } catch (...) {
    throw ConversionError(ConversionError::saveFailed);
  }
}

std::vector<double> neutro(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || y <= 0) return {1.0, 1.0, 1.0};
  const double X = x / y, Y = 1, Z = (1 - x - y) / y;
  const auto& M = colorMatrix;
  std::vector<double> rgb{M[0] * X + M[1] * Y + M[2] * Z, M[3] * X + M[4] * Y + M[5] * Z,
                          M[6] * X + M[7] * Y + M[8] * Z};
  const double m = std::max({rgb[0], rgb[1], rgb[2]});
  if (!(m > 0)) return {1.0, 1.0, 1.0};
  for (double& c : rgb) c = std::max(c / m, 0.0001);
  return rgb;
}

}  // namespace zafolvi::DNGWriter
