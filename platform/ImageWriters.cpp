#include "platform/ImageWriters.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/JpegEncoder.h"
#include "platform/SafeOutput.h"

namespace zafolvi::platform {

namespace {

// A growable in-memory file for libtiff's client interface.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  std::uint64_t position = 0;
};

tmsize_t memRead(thandle_t h, void* buf, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  if (size < 0 || f->position >= f->bytes.size()) return 0;
  const auto n =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(size), f->bytes.size() - f->position);
  std::memcpy(buf, f->bytes.data() + f->position, n);
  f->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t memWrite(thandle_t h, void* buf, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  if (size < 0) return -1;
  const std::uint64_t end = f->position + static_cast<std::uint64_t>(size);
  if (end > (std::uint64_t{1} << 32)) return -1;  // classic TIFF stops at 4 GiB
  // No C++ exception may cross libtiff: a failed growth is a failed write.
  if (end > f->bytes.size()) {
    try {
      f->bytes.resize(end);
    } catch (...) {
      return -1;
    }
  }
  std::memcpy(f->bytes.data() + f->position, buf, static_cast<std::size_t>(size));
  f->position = end;
  return size;
}

toff_t memSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  std::int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<std::int64_t>(f->position);
  if (whence == SEEK_END) base = static_cast<std::int64_t>(f->bytes.size());
  const std::int64_t target = base + static_cast<std::int64_t>(off);
  if (target < 0) return static_cast<toff_t>(-1);
  f->position = static_cast<std::uint64_t>(target);
  return f->position;
}

int memClose(thandle_t) { return 0; }
toff_t memSize(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes.size(); }
int memMap(thandle_t, void**, toff_t*) { return 0; }
void memUnmap(thandle_t, void*, toff_t) {}

// libtiff's messages are this file's own (per-file handlers): nothing is
// printed, and no process-wide handler is touched, which would race with
// other jobs and with other users of libtiff in the process.
int silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct OpenOptions {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  OpenOptions() {
    if (!options) return;
    TIFFOpenOptionsSetErrorHandlerExtR(options, silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, silent, nullptr);
  }
  ~OpenOptions() { TIFFOpenOptionsFree(options); }
  OpenOptions(const OpenOptions&) = delete;
  OpenOptions& operator=(const OpenOptions&) = delete;
};

bool finish(const OutputPlace& destination, std::vector<std::uint8_t> bytes,
            const WriteOptions& options) {
  if (bytes.empty()) return false;
  if (options.properties && !embedProperties(bytes, *options.properties)) return false;
  return writeFileSafely(destination, bytes);
}

}  // namespace

std::vector<std::uint8_t> encodeTiff(const RgbImage& image, TiffCodec codec,
                                     std::span<const std::uint8_t> icc) {
  if (!image.valid()) return {};
  OpenOptions options;
  if (!options.options) return {};
  MemoryFile file;
  TIFF* tif = TIFFClientOpenExt("memory", "w", &file, memRead, memWrite, memSeek, memClose, memSize,
                                memMap, memUnmap, options.options);
  if (!tif) return {};
  const int bytesPerSample = image.bits / 8;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3 * bytesPerSample;
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width)) &&
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height)) &&
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(image.bits)) &&
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t{3}) &&
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            TIFFSetField(tif, TIFFTAG_COMPRESSION,
                         codec == TiffCodec::lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
  // Horizontal differencing makes LZW worth having on photographs.
  if (ok && codec == TiffCodec::lzw)
    ok = TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  // Strips of about 256 KiB.
  const auto rows = static_cast<std::uint32_t>(std::max<std::size_t>(1, (256u << 10) / rowBytes));
  if (ok) ok = TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rows);
  if (ok && !icc.empty())
    ok = TIFFSetField(tif, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(icc.size()), icc.data());
  std::vector<std::uint8_t> row(rowBytes);
  for (int y = 0; ok && y < image.height; ++y) {
    const std::size_t o = static_cast<std::size_t>(y) * image.width * 3;
    if (image.bits == 8)
      std::memcpy(row.data(), image.data8.data() + o, rowBytes);
    else
      std::memcpy(row.data(), image.data16.data() + o, rowBytes);  // host order, as the header says
    ok = TIFFWriteScanline(tif, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
  }
  if (ok) ok = TIFFWriteDirectory(tif) == 1;
  TIFFClose(tif);
  if (!ok) return {};
  return std::move(file.bytes);
}

bool writeTiff(const OutputPlace& destination, const RgbImage& image, TiffCodec codec,
               const WriteOptions& options) {
  return finish(destination, encodeTiff(image, codec, options.icc), options);
}

bool writeJpeg(const OutputPlace& destination, const RgbImage& image, double quality,
               const WriteOptions& options) {
  if (!image.valid() || image.bits != 8) return false;
  if (!std::isfinite(quality)) quality = 0.9;
  JpegOptions jo;
  jo.quality = std::clamp(quality, 0.0, 1.0);
  jo.icc = options.icc;
  auto bytes = encodeJpeg(image.data8, image.width, image.height, 3, jo);
  if (!bytes) return false;
  return finish(destination, std::move(*bytes), options);
}

}  // namespace zafolvi::platform
