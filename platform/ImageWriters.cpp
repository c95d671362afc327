#include "platform/ImageWriters.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "platform/ColorSpace.h"
#include "platform/ExifBlockPlacement.h"
#include "platform/JpegEncoder.h"
#include "platform/SafeOutput.h"

namespace zafolvi::platform {

namespace {

// Where libtiff's bytes go, each write at its own position: memory, or the
// output file itself (its strips are never held whole anywhere).
class TiffSink {
 public:
  virtual ~TiffSink() = default;
  virtual bool put(std::uint64_t at, const void* data, std::size_t size) = 0;

  // libtiff's client interface over put(); also used for the Exif block.
  bool write(const void* data, std::size_t size) {
    const std::uint64_t end = position + size;
    if (end > (std::uint64_t{1} << 32)) return false;  // classic TIFF stops at 4 GiB
    if (!put(position, data, size)) return false;
    position = end;
    length = std::max(length, end);
    return true;
  }
  std::uint64_t position = 0;
  std::uint64_t length = 0;
};

class MemorySink : public TiffSink {
 public:
  std::vector<std::uint8_t> bytes;
  bool put(std::uint64_t at, const void* data, std::size_t size) override {
    // No C++ exception may cross libtiff: a failed growth is a failed write.
    try {
      if (at + size > bytes.size()) bytes.resize(at + size);
    } catch (...) {
      return false;
    }
    std::memcpy(bytes.data() + at, data, size);
    return true;
  }
};

// libtiff hands over one strip at a time, a few hundred kilobytes; strips
// that follow each other are gathered into runs of several megabytes, which
// the output writes past the page cache. Anything else flushes the run first,
// so every byte lands as if written at once.
class OutputSink : public TiffSink {
 public:
  explicit OutputSink(SafeOutput& out) : out_(out) {}
  bool put(std::uint64_t at, const void* data, std::size_t size) override {
    if (!run_.empty() && at == inizio_ + run_.size() && run_.size() + size <= kRun) {
      const auto* b = static_cast<const std::uint8_t*>(data);
      run_.insert(run_.end(), b, b + size);
      return true;
    }
    if (!flush()) return false;
    if (size >= kRun) return out_.writeAt(at, data, size);
    // No C++ exception may cross libtiff: without room for a run, the bytes
    // go as they come.
    try {
      run_.reserve(kRun);
    } catch (const std::bad_alloc&) {
      return out_.writeAt(at, data, size);
    }
    const auto* b = static_cast<const std::uint8_t*>(data);
    run_.assign(b, b + size);
    inizio_ = at;
    return true;
  }
  // Writes what is still gathered; false when that or an earlier write failed.
  bool flush() {
    if (run_.empty()) return true;
    const bool ok = out_.writeAt(inizio_, run_.data(), run_.size());
    run_.clear();
    return ok;
  }

 private:
  static constexpr std::size_t kRun = std::size_t{8} << 20;
  SafeOutput& out_;
  std::vector<std::uint8_t> run_;
  std::uint64_t inizio_ = 0;
};

// Writing never reads back: a new file's directory is written once, at the end.
tmsize_t sinkRead(thandle_t, void*, tmsize_t) { return 0; }

tmsize_t sinkWrite(thandle_t h, void* buf, tmsize_t size) {
  if (size < 0) return -1;
  return static_cast<TiffSink*>(h)->write(buf, static_cast<std::size_t>(size)) ? size : -1;
}

toff_t sinkSeek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<TiffSink*>(h);
  std::int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<std::int64_t>(s->position);
  if (whence == SEEK_END) base = static_cast<std::int64_t>(s->length);
  const std::int64_t target = base + static_cast<std::int64_t>(off);
  if (target < 0) return static_cast<toff_t>(-1);
  s->position = static_cast<std::uint64_t>(target);
  return s->position;
}

int sinkClose(thandle_t) { return 0; }
toff_t sinkSize(thandle_t h) { return static_cast<TiffSink*>(h)->length; }
int sinkMap(thandle_t, void**, toff_t*) { return 0; }
void sinkUnmap(thandle_t, void*, toff_t) {}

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

ExifColour colourOf(std::span<const std::uint8_t> icc) {
  if (icc.empty()) return ExifColour::sRGB;  // readers take untagged pixels as sRGB
  const auto& srgb = ColorSpace::named(ColorSpace::Named::sRGB)->iccData();
  return std::ranges::equal(icc, srgb) ? ExifColour::sRGB : ExifColour::uncalibrated;
}

// The numeric IFD0 tags a shot may bring that describe the picture rather
// than the file's layout (which this writer sets from the image itself).
bool descriptiveNumber(std::uint16_t tag) {
  return tag == TIFFTAG_ORIENTATION || tag == TIFFTAG_XRESOLUTION || tag == TIFFTAG_YRESOLUTION ||
         tag == TIFFTAG_RESOLUTIONUNIT;
}

// One IFD0 value from the shot, as libtiff stores that tag: texts, and the
// single numbers above. Anything else, and anything libtiff refuses, is left
// out: a tag of the shot never costs the picture.
void setDirectoryTag(TIFF* tif, const DirectoryTag& t) {
  const TIFFField* field = TIFFFieldWithTag(tif, t.tag);
  if (!field) return;
  const MetadataValue& v = t.value;
  const TIFFDataType type = TIFFFieldDataType(field);
  if (v.kind == MetadataValue::Kind::text) {
    if (type == TIFF_ASCII) TIFFSetField(tif, t.tag, v.text.c_str());
    return;
  }
  if (!descriptiveNumber(t.tag)) return;
  if (v.kind == MetadataValue::Kind::integers && v.integers.size() == 1 && type == TIFF_SHORT &&
      v.integers[0] >= 0 && v.integers[0] <= 0xFFFF)
    TIFFSetField(tif, t.tag, static_cast<unsigned>(v.integers[0]));
  const auto n = v.number();
  if (v.kind == MetadataValue::Kind::rationals && v.rationals.size() == 1 &&
      type == TIFF_RATIONAL && n && *n > 0)
    TIFFSetField(tif, t.tag, *n);
}

// The shot's metadata in the image's directory: IFD0 tags through libtiff,
// the Exif and GPS directories as Exiv2 encodes them, placed in the file
// before the strips, and IPTC as its own tag.
bool setMetadata(TIFF* tif, TiffSink& sink, const ImageProperties& properties, ExifColour colour,
                 std::vector<std::uint32_t>& iptcWords) {
  for (const auto& t : tiffDirectoryTags(properties)) setDirectoryTag(tif, t);
  if (auto block = encodeExif(properties, ExifTarget::tiff, colour)) {
    const std::uint64_t at = std::max<std::uint64_t>(8, (sink.length + 1) & ~std::uint64_t{1});
    auto placed = placeExifBlock(std::move(*block), at);
    if (!placed) return false;
    sink.position = at;
    if (!sink.write(placed->bytes.data(), placed->bytes.size())) return false;
    if (placed->exifIfd && TIFFSetField(tif, TIFFTAG_EXIFIFD, std::uint64_t{*placed->exifIfd}) != 1)
      return false;
    if (placed->gpsIfd && TIFFSetField(tif, TIFFTAG_GPSIFD, std::uint64_t{*placed->gpsIfd}) != 1)
      return false;
  }
  const auto iptc = encodeIptc(properties);
  const TIFFField* field = TIFFFieldWithTag(tif, TIFFTAG_RICHTIFFIPTC);
  if (iptc.empty() || !field) return true;
  if (TIFFFieldDataType(field) != TIFF_LONG)
    return TIFFSetField(tif, TIFFTAG_RICHTIFFIPTC, static_cast<std::uint32_t>(iptc.size()),
                        iptc.data()) == 1;
  // Whole LONGs, padded, as this libtiff declares the tag.
  iptcWords.assign((iptc.size() + 3) / 4, 0);
  std::memcpy(iptcWords.data(), iptc.data(), iptc.size());
  return TIFFSetField(tif, TIFFTAG_RICHTIFFIPTC, static_cast<std::uint32_t>(iptcWords.size()),
                      iptcWords.data()) == 1;
}

bool encodeTiffTo(TiffSink& sink, const RgbImage& image, TiffCodec codec,
                  std::span<const std::uint8_t> icc, const ImageProperties* properties) {
  if (!image.valid()) return false;
  OpenOptions options;
  if (!options.options) return false;
  // Little-endian, the byte order of the Exif block placed inside.
  TIFF* tif = TIFFClientOpenExt("output", "wl", &sink, sinkRead, sinkWrite, sinkSeek, sinkClose,
                                sinkSize, sinkMap, sinkUnmap, options.options);
  if (!tif) return false;
  const int bytesPerSample = image.bits / 8;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3 * bytesPerSample;
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width)) &&
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height)) &&
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(image.bits)) &&
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t{3}) &&
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0) &&
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0) &&
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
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
  std::vector<std::uint32_t> iptcWords;  // must live until the directory is written
  if (ok && properties) ok = setMetadata(tif, sink, *properties, colourOf(icc), iptcWords);
  // Each row is copied first: differencing and byte swapping work in place.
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
  return ok;
}

}  // namespace

std::vector<std::uint8_t> encodeTiff(const RgbImage& image, TiffCodec codec,
                                     std::span<const std::uint8_t> icc) {
  MemorySink sink;
  if (!encodeTiffTo(sink, image, codec, icc, nullptr)) return {};
  sink.bytes.resize(sink.length);
  return std::move(sink.bytes);
}

bool writeTiff(const OutputPlace& destination, const RgbImage& image, TiffCodec codec,
               const WriteOptions& options) {
  if (!image.valid()) return false;
  SafeOutput out;
  if (!out.open(destination)) return false;
  OutputSink sink(out);
  if (!encodeTiffTo(sink, image, codec, options.icc, options.properties)) return false;
  if (!sink.flush()) return false;
  return out.commit();
}

bool writeJpeg(const OutputPlace& destination, const RgbImage& image, double quality,
               const WriteOptions& options) {
  if (!image.valid() || image.bits != 8) return false;
  if (!std::isfinite(quality)) quality = 0.9;
  JpegOptions jo;
  jo.quality = std::clamp(quality, 0.0, 1.0);
  jo.icc = options.icc;
  std::vector<std::uint8_t> app1, app13;
  if (options.properties) {
    if (auto exif = encodeExif(*options.properties, ExifTarget::jpeg, colourOf(options.icc))) {
      static constexpr std::uint8_t kHeader[] = {'E', 'x', 'i', 'f', 0, 0};
      app1.assign(std::begin(kHeader), std::end(kHeader));
      app1.insert(app1.end(), exif->begin(), exif->end());
    }
    app13 = photoshopIptc(*options.properties);
  }
  jo.exif = app1;
  jo.iptc = app13;
  SafeOutput out;
  if (!out.open(destination)) return false;
  if (!writeJpegTo(out, image.data8, image.width, image.height, 3, jo)) return false;
  return out.commit();
}

}  // namespace zafolvi::platform
