#include "core/DatiSensore.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>

#include "encoders/ConversionError.h"
#include "platform/CampioniAzzerati.h"
#include "platform/LibRawFile.h"
#include "platform/NeutroStimato.h"
#include "platform/Parallel.h"

namespace zafolvi {
namespace {

[[noreturn]] void fail(ConversionError::Case c) { throw ConversionError(c); }

// LibRaw's colour of a site as a pattern colour: its second green (3) is green.
std::uint8_t coloreMappato(int c) {
  if (c == 3) return 1;
  return static_cast<std::uint8_t>(std::clamp(c, 0, 2));
}

std::array<double, 4> livelliNero(const libraw_data_t& d,
                                  const std::function<int(int, int)>& colore) {
  const unsigned* c = d.color.cblack;
  const unsigned righe = c[4], colonne = c[5];
  const bool conSchema =
      righe != 0 && colonne != 0 && static_cast<std::uint64_t>(righe) * colonne <= 4096;
  std::array<double, 4> nero{};
  for (int p = 0; p < 4; ++p) {
    const int r = p / 2, s = p % 2;
    const int k = std::clamp(colore(r, s), 0, 3);  // second green keeps its own c[3]
    nero[p] = static_cast<double>(d.color.black) + c[k];
    if (!conSchema) continue;
    double somma = 0;
    int n = 0;
    const unsigned fineI = righe <= 2 ? static_cast<unsigned>(r) + 1 : righe;
    const unsigned fineJ = colonne <= 2 ? static_cast<unsigned>(s) + 1 : colonne;
    for (unsigned i = r; i < fineI; i += 2)
      for (unsigned j = s; j < fineJ; j += 2) {
        somma += c[6 + (i % righe) * colonne + (j % colonne)];
        ++n;
      }
    if (n > 0) nero[p] += somma / n;
  }
  return nero;
}

bool tuttiZero(const std::array<double, 9>& m) {
  return std::all_of(m.begin(), m.end(), [](double v) { return v == 0; });
}

std::array<double, 9> matriceColore(const libraw_data_t& d) {
  std::array<double, 9> m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[3 * i + j] = d.color.cam_xyz[i][j];
  if (!tuttiZero(m)) return m;
  // LibRaw 0.20 leaves cam_xyz empty for DNG files and keeps their
  // ColorMatrix tags apart: take the D65 one, else the first one present.
  constexpr unsigned short kD65 = 21;
  const libraw_dng_color_t* scelta = nullptr;
  for (const auto& dc : d.color.dng_color)
    if (dc.illuminant == kD65) scelta = &dc;
  for (int pass = 0; pass < 3; ++pass) {
    const libraw_dng_color_t* candidato = pass == 0 ? scelta : &d.color.dng_color[pass - 1];
    if (!candidato) continue;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[3 * i + j] = candidato->colormatrix[i][j];
    if (!tuttiZero(m)) return m;
  }
  return m;
}

std::array<double, 3> neutroDa(const libraw_data_t& d) {
  auto usabili = [](const float* m) { return m[0] > 0 && m[1] > 0 && m[2] > 0; };
  const float* m = d.color.cam_mul;
  if (!usabili(m)) m = d.color.pre_mul;
  if (!usabili(m)) return {1, 1, 1};
  std::array<double, 3> n{};
  for (int i = 0; i < 3; ++i) n[i] = std::max(static_cast<double>(m[1]) / m[i], 0.0001);
  return n;
}

Ritaglio ritaglioDa(const libraw_data_t& d, int w, int h) {
  Ritaglio r{8, 8, (w & ~1) - 16, (h & ~1) - 16};
#if LIBRAW_VERSION >= LIBRAW_MAKE_VERSION(0, 21, 0)
  const auto& inset = d.sizes.raw_inset_crops[0];
#else
  const auto& inset = d.sizes.raw_inset_crop;
#endif
  const long dx = static_cast<long>(inset.cleft) - d.sizes.left_margin;
  const long dy = static_cast<long>(inset.ctop) - d.sizes.top_margin;
  if (inset.cwidth != 0 && inset.cheight != 0 && dx >= 0 && dy >= 0 && dx + inset.cwidth <= w &&
      dy + inset.cheight <= h)
    r = Ritaglio{static_cast<int>(dx), static_cast<int>(dy), inset.cwidth, inset.cheight};
  return r;
}

std::string testo(const char* campo, std::size_t capienza) {
  return std::string(campo, strnlen(campo, capienza));
}

}  // namespace

std::string DatiSensore::nomeFotocamera() const {
  if (marca.empty()) return modello;
  if (modello.empty()) return marca;
  return marca + " " + modello;
}

DatiSensore DatiSensore::leggi(const std::string& file) {
  auto raw = platform::LibRawFile::open(file);
  if (!raw || !raw->unpack()) fail(ConversionError::cannotOpen);
  libraw_data_t* handle = raw->handle();
  return daLibRaw(raw->data(), [handle](int r, int c) { return libraw_COLOR(handle, r, c); });
}

DatiSensore DatiSensore::daLibRaw(const libraw_data_t& d,
                                  const std::function<int(int, int)>& colore) {
  const auto& sz = d.sizes;
  // The kind of sensor comes first: a linear (already demosaiced) file has no
  // one-sample-per-site buffer either, and is refused as not a Bayer sensor.
  if (d.idata.colors != 3 || d.idata.filters <= 999 || sz.width < 16 || sz.height < 16)
    fail(ConversionError::unsupportedRAW);
  if (!d.rawdata.raw_image) fail(ConversionError::cannotOpen);
  // The visible area must lie inside the buffer LibRaw unpacked.
  const std::int64_t W = sz.width, H = sz.height, pitch = sz.raw_pitch / 2;
  if (static_cast<std::int64_t>(sz.raw_width) > pitch ||
      sz.left_margin + W > static_cast<std::int64_t>(sz.raw_width) ||
      sz.top_margin + H > static_cast<std::int64_t>(sz.raw_height))
    fail(ConversionError::cannotOpen);

  DatiSensore s;
  s.larghezza = static_cast<int>(W);
  s.altezza = static_cast<int>(H);
  for (int p = 0; p < 4; ++p) s.pattern[p] = coloreMappato(colore(p / 2, p % 2));
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c)
      if (coloreMappato(colore(r, c)) != s.pattern[2 * (r % 2) + (c % 2)])
        fail(ConversionError::unsupportedRAW);
  if (std::set<std::uint8_t>(s.pattern.begin(), s.pattern.end()) != std::set<std::uint8_t>{0, 1, 2})
    fail(ConversionError::unsupportedRAW);

  s.nero = livelliNero(d, colore);
  s.bianco = d.color.maximum;
  if (!(s.bianco > *std::max_element(s.nero.begin(), s.nero.end()) + 16))
    fail(ConversionError::cannotOpen);
  s.colorMatrix = matriceColore(d);
  if (tuttiZero(s.colorMatrix)) fail(ConversionError::cannotOpen);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.versoSRGB[3 * i + j] = d.color.rgb_cam[i][j];
  s.neutro = neutroDa(d);

  // The copy and the search for a sample above zero run in strips of rows.
  // A damaged file can unpack "successfully" into nothing but zeros: that is
  // no photo to hand on as converted (the platform road refuses it too).
  s.cfa = platform::campioniAzzerati(static_cast<std::size_t>(W * H));
  std::atomic<bool> qualcosa{false};
  platform::parallelStrips(H, 64, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    bool visto = false;
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      const std::uint16_t* riga =
          d.rawdata.raw_image + (sz.top_margin + y) * pitch + sz.left_margin;
      std::copy_n(riga, W, s.cfa.begin() + y * W);
      visto = visto || std::any_of(riga, riga + W, [](std::uint16_t v) { return v != 0; });
    }
    if (visto) qualcosa.store(true, std::memory_order_relaxed);
  });
  if (!qualcosa.load()) fail(ConversionError::cannotOpen);
  // -1: the camera balanced automatically and recorded no usable value; the
  // daylight fallback would cast the picture, so the neutral comes from the
  // image itself.
  if (d.color.cam_mul[0] == -1)
    if (auto n = platform::neutroStimato(
            {s.cfa.data(), s.larghezza, s.altezza, s.larghezza, s.pattern, s.nero, s.bianco}))
      for (int i = 0; i < 3; ++i) s.neutro[i] = std::max((*n)[i], 0.0001);

  s.ritaglio = ritaglioDa(d, s.larghezza, s.altezza);
  const double aspetto = sz.pixel_aspect;
  s.aspettoPixel = std::isfinite(aspetto) && aspetto >= 0.1 && aspetto <= 10 ? aspetto : 1.0;
  s.orientamento = static_cast<std::uint16_t>(platform::orientamentoDaFlip(sz.flip));
  s.marca = testo(d.idata.normalized_make, sizeof d.idata.normalized_make);
  s.modello = testo(d.idata.normalized_model, sizeof d.idata.normalized_model);
  s.rumoreTolto = 0;
  return s;
}

}  // namespace zafolvi
