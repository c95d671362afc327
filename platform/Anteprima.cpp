/*
 * Gets a small picture of a RAW file in one of two independent ways. The first takes the embedded
 * preview through LibRaw, either as an untouched JPEG stream or as an 8-bit RGB bitmap, along with
 * the file's orientation. The second develops the file itself through RawFilter at a reduced
 * scale, in sRGB. Both report any failure as an empty optional, so a caller can try the second
 * when the first gives nothing.
 */
#include "platform/Anteprima.h"

#include <algorithm>
#include <cstring>

#include "platform/ColorSpace.h"
#include "platform/LibRawFile.h"
#include "platform/RawFilter.h"

namespace zafolvi::platform {
namespace {

// Previews far beyond any camera's are taken as damaged.
constexpr std::size_t byteMassimi = 64u << 20;
constexpr int latoMassimoBitmap = 16384;

// Owns the block LibRaw allocates for the thumbnail, so that every early return below frees it.
struct ImmagineMem {
  libraw_processed_image_t* p = nullptr;
  ~ImmagineMem() {
    if (p) libraw_dcraw_clear_mem(p);
  }
};

}  // namespace

std::optional<AnteprimaIncorporata> anteprimaIncorporata(const std::string& path) {
  auto raw = LibRawFile::open(path);
  if (!raw) return std::nullopt;
  if (libraw_unpack_thumb(raw->handle()) != LIBRAW_SUCCESS) return std::nullopt;
  int errore = 0;
  ImmagineMem mem{libraw_dcraw_make_mem_thumb(raw->handle(), &errore)};
  if (!mem.p || errore != LIBRAW_SUCCESS || mem.p->data_size == 0 || mem.p->data_size > byteMassimi)
    return std::nullopt;

  AnteprimaIncorporata a;
  a.orientamento = orientamentoDaFlip(raw->data().sizes.flip);
  const auto* dati = mem.p->data;
  if (mem.p->type == LIBRAW_IMAGE_JPEG) {
    a.tipo = AnteprimaIncorporata::Tipo::jpeg;
    a.jpeg.assign(dati, dati + mem.p->data_size);
    return a;
  }
  if (mem.p->type != LIBRAW_IMAGE_BITMAP || mem.p->colors != 3 || mem.p->bits != 8)
    return std::nullopt;
  const int w = mem.p->width, h = mem.p->height;
  if (w < 1 || h < 1 || w > latoMassimoBitmap || h > latoMassimoBitmap) return std::nullopt;
  a.tipo = AnteprimaIncorporata::Tipo::bitmap;
  a.bitmap.width = w;
  a.bitmap.height = h;
  a.bitmap.bits = 8;
  // At 8 bits a sample is one byte, so this keeps the copy below inside LibRaw's block.
  if (mem.p->data_size < a.bitmap.samples()) return std::nullopt;
  a.bitmap.data8.assign(dati, dati + a.bitmap.samples());
  return a;
}

std::optional<RgbImage> anteprimaSviluppata(const std::string& path, int latoMassimo) {
  if (latoMassimo < 1) return std::nullopt;
  auto filtro = RawFilter::open(path);
  if (!filtro) return std::nullopt;
  const auto estensione = filtro->outputExtent();
  if (!estensione) return std::nullopt;
  const double lato = std::max(estensione->width, estensione->height);
  if (lato < 1) return std::nullopt;
  // A long side of 6000 with latoMassimo 1500 gives 0.25; one of 1000 would give 1.5 and is held
  // at 1.
  filtro->scaleFactor = float(std::min(1.0, latoMassimo / lato));
  auto immagine = filtro->render(*ColorSpace::named(ColorSpace::Named::sRGB), 8);
  if (!immagine || !immagine->valid()) return std::nullopt;
  return immagine;
}

}  // namespace zafolvi::platform
