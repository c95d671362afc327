/*
 * Swaps LibRaw's row-by-row loading of two plain mosaic layouts for one that reads strips of rows
 * on several threads. caricaInParallelo runs after the file is opened and, if the layout fits,
 * puts one of two loaders in load_raw, keeping the former one in originale_. When unpacking calls
 * that loader, it hands perStrisce the bytes per row and a function that reads and decodes one
 * strip. perStrisce checks the file's extent first and falls back to originale_ when the strips
 * cannot be read.
 */
#include "platform/LettoreLibRaw.h"

#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/CampioniAzzerati.h"
#include "platform/Parallel.h"

namespace zafolvi::platform {

namespace {

// Rows a thread reads with one pread.
constexpr std::ptrdiff_t kRighe = 64;

// pread takes its own offset and leaves the descriptor's position alone, so threads can share one
// fd. A short read continues where it stopped; end of file before the last byte counts as failure.
bool leggiTutto(int fd, char* dove, std::size_t quanti, std::uint64_t da) {
  while (quanti > 0) {
    const ssize_t n = ::pread(fd, dove, quanti, static_cast<off_t>(da));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    dove += n;
    quanti -= static_cast<std::size_t>(n);
    da += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace

void LettoreLibRaw::caricaInParallelo(int fd, std::uint64_t byte) {
  libraw_decoder_info_t info{};
  if (get_decoder_info(&info) != LIBRAW_SUCCESS || !info.decoder_name) return;
  const auto& u = libraw_internal_data.unpacker_data;
  // Stays null for a layout neither loader handles, and load_raw is then left untouched.
  void (LibRaw::*nostro)() = nullptr;
  if (std::strcmp(info.decoder_name, "packed_dng_load_raw()") == 0 && u.tiff_bps == 16 &&
      u.tiff_samples == 1)
    nostro = static_cast<void (LibRaw::*)()>(&LettoreLibRaw::caricaDNGNonCompresso);
  // LibRaw's packed loader without flags reads each row's samples from the
  // top bit of its bytes down; with an even width a row is whole bytes, so
  // the rows can be read apart.
  else if (std::strcmp(info.decoder_name, "packed_load_raw()") == 0 && u.tiff_bps == 12 &&
           u.load_flags == 0 && imgdata.sizes.raw_width % 2 == 0 && imgdata.idata.filters != 0)
    nostro = static_cast<void (LibRaw::*)()>(&LettoreLibRaw::caricaImpacchettati12);
  if (!nostro) return;
  // Must be saved before load_raw is replaced, since perStrisce falls back through it.
  originale_ = load_raw;
  load_raw = nostro;
  fd_ = fd;
  byte_ = byte;
}

void LettoreLibRaw::perStrisce(std::uint64_t riga, const Striscia& leggi) {
  const auto& u = libraw_internal_data.unpacker_data;
  const std::int64_t W = imgdata.sizes.raw_width, H = imgdata.sizes.raw_height;
  const std::uint64_t servono = riga * static_cast<std::uint64_t>(H);
  // The offset is compared with the file size before the subtraction, which is unsigned and would
  // otherwise wrap to a huge value.
  if (!imgdata.rawdata.raw_image || u.data_offset < 0 || W <= 0 || H <= 0 ||
      byte_ < static_cast<std::uint64_t>(u.data_offset) ||
      byte_ - static_cast<std::uint64_t>(u.data_offset) < servono) {
    (this->*originale_)();  // LibRaw's loader, and its way with a short file
    return;
  }
  // LibRaw's buffer for the samples is fresh from the allocator.
  chiediPagineGrandi(imgdata.rawdata.raw_image, static_cast<std::size_t>(W * H) * 2);
  // Atomic because strips on different threads may set it.
  std::atomic<bool> fallito{false};
  parallelStrips(0, H, kRighe, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    const std::uint64_t da =
        static_cast<std::uint64_t>(u.data_offset) + static_cast<std::uint64_t>(y0) * riga;
    if (!leggi(y0, y1, da)) fallito = true;
  });
  // One failed strip makes LibRaw's loader run for the whole mosaic, over the rows already stored.
  if (fallito) (this->*originale_)();
}

void LettoreLibRaw::caricaDNGNonCompresso() {
  const std::ptrdiff_t W = imgdata.sizes.raw_width;
  std::uint16_t* mosaico = imgdata.rawdata.raw_image;
  // LibRaw reads the rows one after another from the data offset, in the
  // file's byte order, and maps every sample through its curve.
  const bool scambia = (libraw_internal_data.unpacker_data.order == 0x4949) !=
                       (std::endian::native == std::endian::little);
  const std::uint16_t* curva = imgdata.color.curve;
  // An identity curve spares a table lookup per sample.
  bool identita = true;
  for (int i = 0; i < 0x10000 && identita; ++i) identita = curva[i] == i;
  perStrisce(static_cast<std::uint64_t>(W) * 2, [&](std::ptrdiff_t y0, std::ptrdiff_t y1,
                                                    std::uint64_t da) {
    std::uint16_t* dati = mosaico + y0 * W;
    const std::size_t quanti = static_cast<std::size_t>(y1 - y0) * static_cast<std::size_t>(W);
    if (!leggiTutto(fd_, reinterpret_cast<char*>(dati), quanti * 2, da)) return false;
    for (std::size_t i = 0; i < quanti; ++i) {
      std::uint16_t v = dati[i];
      // The swap comes before the curve, which is indexed by the sample's true value: 0x3412
      // becomes 0x1234 first.
      if (scambia) v = static_cast<std::uint16_t>((v >> 8) | (v << 8));
      dati[i] = identita ? v : curva[v];
    }
    return true;
  });
}

void LettoreLibRaw::caricaImpacchettati12() {
  const std::ptrdiff_t W = imgdata.sizes.raw_width;
  std::uint16_t* mosaico = imgdata.rawdata.raw_image;
  // Two samples take three bytes, so 6000 samples take 9000; caricaInParallelo admits only even
  // widths.
  const auto riga = static_cast<std::uint64_t>(W) / 2 * 3;
  perStrisce(riga, [&](std::ptrdiff_t y0, std::ptrdiff_t y1, std::uint64_t da) {
    std::vector<std::uint8_t> letti(static_cast<std::size_t>(riga) *
                                    static_cast<std::size_t>(y1 - y0));
    if (!leggiTutto(fd_, reinterpret_cast<char*>(letti.data()), letti.size(), da)) return false;
    const std::uint8_t* b = letti.data();
    std::uint16_t* dati = mosaico + y0 * W;
    for (std::size_t i = 0, n = static_cast<std::size_t>(y1 - y0) * static_cast<std::size_t>(W);
         i < n; i += 2, b += 3) {
      // Bytes AB CD EF give the samples 0xABC and 0xDEF.
      dati[i] = static_cast<std::uint16_t>(b[0] << 4 | b[1] >> 4);
      dati[i + 1] = static_cast<std::uint16_t>((b[1] & 0x0F) << 8 | b[2]);
    }
    return true;
  });
}

}  // namespace zafolvi::platform
