#include "platform/RawFilter.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/BloccoLocaltime.h"
#include "platform/CicliLibRaw.h"
#include "platform/LettoreLibRaw.h"
#include "platform/LibRawMemoryStream.h"
#include "platform/NeutroStimato.h"
#include "platform/Parallel.h"
#include "platform/RawFilterChain.h"
#include "platform/RawFilterMemory.h"
#include "platform/RawFilterSteps.h"
#include "platform/RawFilterThreads.h"
#include "platform/RegularFile.h"

namespace zafolvi::platform {

namespace {

using Mat = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

Mat multiply(const Mat& a, const Mat& b) {
  Mat m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
  return m;
}

Vec transform(const Mat& a, const Vec& v) {
  Vec r{};
  for (int i = 0; i < 3; ++i) r[i] = a[i][0] * v[0] + a[i][1] * v[1] + a[i][2] * v[2];
  return r;
}

bool invert(const Mat& m, Mat& out) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  out[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  out[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  out[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  return true;
}

Mat diagonal(const Vec& v) { return Mat{{{v[0], 0, 0}, {0, v[1], 0}, {0, 0, v[2]}}}; }

Vec whiteXYZ(const Chromaticity& c) { return {c.x / c.y, 1.0, (1.0 - c.x - c.y) / c.y}; }

constexpr Chromaticity kD65{0.31271, 0.32902};

// RGB to XYZ from primaries and white, the standard construction.
Mat rgbToXYZ(const Chromaticity& r, const Chromaticity& g, const Chromaticity& b,
             const Chromaticity& white) {
  const Mat p{{{r.x / r.y, g.x / g.y, b.x / b.y},
               {1.0, 1.0, 1.0},
               {(1 - r.x - r.y) / r.y, (1 - g.x - g.y) / g.y, (1 - b.x - b.y) / b.y}}};
  Mat inv{};
  invert(p, inv);
  const Vec s = transform(inv, whiteXYZ(white));
  return multiply(p, diagonal(s));
}

// Bradford chromatic adaptation from one white to another.
Mat bradford(const Vec& from, const Vec& to) {
  const Mat b{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
  Mat bi{};
  invert(b, bi);
  const Vec f = transform(b, from), t = transform(b, to);
  return multiply(bi, multiply(diagonal({t[0] / f[0], t[1] / f[1], t[2] / f[2]}), b));
}

// LibRaw's XYZ output is D65-referenced: its white-balanced white lands on
// the D65 white, so going to Rec. 2020 (also D65) needs no adaptation.
const Mat& xyzToRec2020() {
  static const Mat m = [] {
    Mat inv{};
    invert(rgbToXYZ({0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, kD65), inv);
    return inv;
  }();
  return m;
}

// LibRaw's own sRGB-to-XYZ (D65) table: its XYZ output is this matrix times
// its camera-to-sRGB matrix times the white-balanced camera values.
const Mat kSrgbToXYZ{{{0.412453, 0.357580, 0.180423},
                      {0.212671, 0.715160, 0.072169},
                      {0.019334, 0.119193, 0.950227}}};

bool plausible(const Chromaticity& c) {
  return std::isfinite(c.x) && std::isfinite(c.y) && c.x > 0.01 && c.y > 0.01 && c.x + c.y < 0.99;
}

float clampAmount(float v, float high) {
  if (!std::isfinite(v)) return 0.0f;
  return std::clamp(v, 0.0f, high);
}

// LibRaw 0.20 keeps a DNG's crop and baseline exposure per directory and
// does not copy them into its public record; they are read here.
class Developer : public CicliLibRaw {
 public:
  // LibRaw's own messages stay off the terminal; a data error (a truncated
  // or damaged file that LibRaw would decode into noise) makes the
  // development fail instead.
  Developer() {
    set_dataerror_handler(onDataError, this);
    set_memerror_handler(onMemoryError, nullptr);
  }
  bool dataError = false;

  static void onDataError(void* self, const char*, int) {
    static_cast<Developer*>(self)->dataError = true;
  }
  static void onMemoryError(void*, const char*, const char*) {}

  // Opens through a checked descriptor: never a FIFO, a device or a folder.
  // The descriptor stays open for the parallel loader of plain mosaics.
  bool openChecked(const std::string& path) {
    file_ = RegularFile::open(path);
    if (!file_) return false;
    std::lock_guard date(bloccoLocaltime());
    if (open_file(file_->readerPath().c_str()) != LIBRAW_SUCCESS || dataError) return false;
    caricaInParallelo(file_->fd(), file_->size());
    return true;
  }

  // Opens a stream the caller keeps until the unpack is done.
  bool openStream(LibRaw_abstract_datastream& stream) {
    std::lock_guard date(bloccoLocaltime());
    return open_datastream(&stream) == LIBRAW_SUCCESS && !dataError;
  }

  // The levels of the directory that holds the full-size raw image.
  const libraw_dng_levels_t* rawLevels() const {
    const unsigned n =
        std::min<unsigned>(libraw_internal_data.identify_data.tiff_nifds, LIBRAW_IFD_MAXCOUNT);
    for (unsigned i = 0; i < n; ++i)
      if (tiff_ifd[i].newsubfiletype == 0 && tiff_ifd[i].t_width == imgdata.sizes.raw_width &&
          tiff_ifd[i].t_height == imgdata.sizes.raw_height)
        return &tiff_ifd[i].dng_levels;
    return nullptr;
  }

  // Where the samples of an image LibRaw would only white balance start in
  // the file: uncompressed 16-bit RGB in little-endian order, no margins, no
  // black level, no linearisation, square pixels. Nothing for any other file.
  std::optional<INT64> plainRgbOffset() const {
    const auto& u = libraw_internal_data.unpacker_data;
    const auto& d = imgdata;
    const auto& s = d.sizes;
    if (d.idata.dng_version == 0 || d.idata.filters != 0 || d.idata.colors != 3)
      return std::nullopt;
    if (u.tiff_samples != 3 || u.tiff_bps != 16 || u.tiff_compress != 1 || u.order != 0x4949)
      return std::nullopt;
    if (s.raw_width != s.width || s.raw_height != s.height || s.top_margin || s.left_margin ||
        s.pixel_aspect != 1.0)
      return std::nullopt;
    const auto& c = d.color;
    if (c.black != 0 || c.cblack[0] || c.cblack[1] || c.cblack[2] || c.cblack[3] || c.cblack[4] ||
        c.cblack[5])
      return std::nullopt;
    for (unsigned i = 0; i < 0x10000; ++i)
      if (c.curve[i] != i) return std::nullopt;
    return u.data_offset;
  }

  // The neutral of a Bayer mosaic from its own visible sites.
  std::optional<std::array<double, 3>> estimatedNeutral() {
    const auto& d = imgdata;
    if (!d.rawdata.raw_image || d.idata.filters <= 999 || d.idata.colors != 3) return std::nullopt;
    MosaicoGrezzo m;
    m.passo = d.sizes.raw_pitch / 2;
    m.siti = d.rawdata.raw_image + static_cast<std::ptrdiff_t>(d.sizes.top_margin) * m.passo +
             d.sizes.left_margin;
    m.larghezza = d.sizes.width;
    m.altezza = d.sizes.height;
    if (d.sizes.left_margin + m.larghezza > m.passo ||
        d.sizes.top_margin + m.altezza > d.sizes.raw_height)
      return std::nullopt;
    for (int k = 0; k < 4; ++k) {
      const int c = COLOR(k / 2, k % 2);
      m.pattern[k] = static_cast<std::uint8_t>(c == 3 ? 1 : std::clamp(c, 0, 2));
      m.nero[k] = static_cast<double>(d.color.black) + d.color.cblack[std::clamp(c, 0, 3)];
    }
    m.bianco = d.color.maximum;
    return neutroStimato(m);
  }

  std::optional<float> baselineExposure() const {
    const unsigned n =
        std::min<unsigned>(libraw_internal_data.identify_data.tiff_nifds, LIBRAW_IFD_MAXCOUNT);
    for (unsigned i = 0; i < n; ++i) {
      const auto& l = tiff_ifd[i].dng_levels;
      if ((l.parsedfields & LIBRAW_DNGFM_BASELINEEXPOSURE) && std::isfinite(l.baseline_exposure) &&
          std::fabs(l.baseline_exposure) <= 16)
        return l.baseline_exposure;
    }
    return std::nullopt;
  }

 private:
  std::optional<RegularFile> file_;
};

}  // namespace

struct RawFilter::Impl {
  // A file held in memory and the stream LibRaw reads it through; both go
  // after `raw`, as soon as the development is copied out.
  std::shared_ptr<const MemoryFile> memory;
  std::unique_ptr<LibRawMemoryStream> stream;
  // Released as soon as the development is copied out of it.
  std::unique_ptr<Developer> raw;
  bool developed = false;
  bool failed = false;
  bool dng = false;
  bool linearRaw = false;
  Chromaticity asShot = kD65;
  Vec asShotMul{1, 1, 1};
  Mat camXYZ{};  // XYZ to camera, 3-colour cameras only
  bool haveCamXYZ = false;
  // Developed frame: LibRaw's image inside the crop window, 3 samples a
  // pixel, and the orientation to apply.
  rawmemory::LargeBuffer<std::uint16_t> pixels;  // every sample written by copyCrop
  int imageW = 0, imageH = 0;                    // LibRaw's developed image, after any stretch
  int cropX = 0, cropY = 0, cropW = 0, cropH = 0;
  int flip = 0;
  // What the working matrix needs of LibRaw's colour handling.
  bool rawColor = false;
  bool convertedHere = false;  // the pixels are our own XYZ (see copyCrop)
  int colors = 0;
  Mat rgbCam{};

  // An image that needs no demosaic, found in a file held in memory: its
  // samples, developed here instead of by LibRaw (see developPlain).
  std::span<const std::uint16_t> plain;

  bool develop();
  bool developPlain();
  // Lets LibRaw's record and the file go.
  void release() {
    raw.reset();
    stream.reset();
    memory.reset();
  }
  void readCrop(int width, int height, double aspect);
  template <typename Source>
  void copyCrop(bool toXYZ, const Source& source);
  Mat workingMatrix(const RawFilter& f) const;
  bool neutralMultipliers(const Chromaticity& c, Vec& mul) const;
  rawsteps::Planes planes(const Mat& m) const;
};

bool RawFilter::Impl::neutralMultipliers(const Chromaticity& c, Vec& mul) const {
  if (!haveCamXYZ || !plausible(c)) return false;
  const Vec n = transform(camXYZ, whiteXYZ(c));
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(n[i]) || n[i] <= 1e-9) return false;
    mul[i] = 1.0 / n[i];
  }
  return true;
}

bool RawFilter::Impl::develop() {
  if (developed) return !failed;
  developed = true;
  failed = true;
  if (!plain.empty()) {
    if (!developPlain()) return false;
    release();
    failed = false;
    return true;
  }
  // LibRaw's own conversion to XYZ runs on one thread; for the common case
  // it is done here instead, in parallel and with LibRaw's very arithmetic.
  // A stretched image (pixel aspect other than 1) is converted after its
  // stretch, which is linear too.
  const bool convertHere = raw->imgdata.idata.colors == 3;
  const bool noMatrix = raw->get_internal_data_pointer()->internal_output_params.raw_color != 0;
  if (convertHere) raw->imgdata.params.output_color = 0;
  {
    LibRawThreads threads;
    if (raw->dcraw_process() != LIBRAW_SUCCESS || raw->dataError) return false;
  }
  const auto& s = raw->imgdata.sizes;
  // Non-square pixels: LibRaw stretched the image to `width` x `height` and
  // left `iwidth` x `iheight` at the size before the stretch.
  const double aspect = s.pixel_aspect;
  const bool stretched = aspect != 1.0 && std::isfinite(aspect) && aspect > 0;
  imageW = stretched ? s.width : s.iwidth;
  imageH = stretched ? s.height : s.iheight;
  if (!raw->imgdata.image || imageW < 1 || imageH < 1) return false;
  // A file cut short can unpack "successfully" into nothing but zeros (its
  // tiles lie past the end): that is no image to hand on as converted.
  const auto* px = raw->imgdata.image;
  const std::size_t count = static_cast<std::size_t>(imageW) * static_cast<std::size_t>(imageH);
  if (std::all_of(px, px + count, [](const auto& p) { return (p[0] | p[1] | p[2] | p[3]) == 0; }))
    return false;
  // The multipliers LibRaw actually applied, in its own normalisation.
  const float* pm = raw->imgdata.color.pre_mul;
  if (pm[0] > 0 && pm[1] > 0 && pm[2] > 0) asShotMul = {pm[0], pm[1], pm[2]};
  cropX = 0;
  cropY = 0;
  cropW = imageW;
  cropH = imageH;
  readCrop(imageW, imageH, stretched ? aspect : 1.0);
  flip = s.flip;
  colors = raw->imgdata.idata.colors;
  rawColor = convertHere ? noMatrix
                         : raw->get_internal_data_pointer()->internal_output_params.raw_color != 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rgbCam[i][j] = raw->imgdata.color.rgb_cam[i][j];
  const auto* image = raw->imgdata.image;
  const int width = imageW;
  convertedHere = convertHere && !rawColor;
  copyCrop(convertedHere, [image, width](std::ptrdiff_t y, int x, int c) -> int {
    return image[y * width + x][c];
  });
  release();
  failed = false;
  return true;
}

// XYZ is kept at half scale: the white's Z (1.089 for D65) and saturated
// colours lie above 1, and clipping them there would tint every clipped
// highlight yellow.
constexpr float kXYZStoredScale = 0.5f;

// The DNG's default crop, where it lies inside the developed frame of
// `width` x `height` (the full frame: a crop is never taken of a shrunk one).
// The crop is in the file's own pixels; an image stretched by `aspect`
// (LibRaw's pixel aspect) scales it the same way.
void RawFilter::Impl::readCrop(int width, int height, double aspect) {
  const auto* lv = dng ? raw->rawLevels() : nullptr;
  if (lv && (lv->parsedfields & LIBRAW_DNGFM_CROPORIGIN) &&
      (lv->parsedfields & LIBRAW_DNGFM_CROPSIZE)) {
    const double sx = aspect > 1 ? aspect : 1.0, sy = aspect < 1 ? 1.0 / aspect : 1.0;
    const long x = std::lround(lv->default_crop[0] * sx), y = std::lround(lv->default_crop[1] * sy);
    const long w = std::lround(lv->default_crop[2] * sx), h = std::lround(lv->default_crop[3] * sy);
    if (w > 0 && h > 0 && x < width && y < height) {
      cropX = static_cast<int>(x);
      cropY = static_cast<int>(y);
      cropW = static_cast<int>(std::min<long>(w, width - x));
      cropH = static_cast<int>(std::min<long>(h, height - y));
    }
  }
}

// Only the crop is kept, in 3 samples a pixel: LibRaw's raw data and its
// 4-sample image go right after, so renders never hold them. With `toXYZ`
// the camera values become XYZ as LibRaw's own output step makes them
// (its float matrix, the sRGB-to-XYZ table times rgb_cam summed in float,
// and float sums in channel order), then are stored at kXYZStoredScale,
// truncated and clipped to 16 bits.
template <typename Source>
void RawFilter::Impl::copyCrop(bool toXYZ, const Source& source) {
  float m[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += LibRaw_constants::xyz_rgb[i][k] * rgbCam[k][j];
  rawmemory::resizeLarge(pixels, static_cast<std::size_t>(cropW) * cropH * 3);
  parallelStrips(cropH, 64, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      std::uint16_t* dst = pixels.data() + static_cast<std::size_t>(y) * cropW * 3;
      for (int x = 0; x < cropW; ++x) {
        const int v[3] = {source(y + cropY, x + cropX, 0), source(y + cropY, x + cropX, 1),
                          source(y + cropY, x + cropX, 2)};
        if (!toXYZ) {
          for (int c = 0; c < 3; ++c) dst[3 * x + c] = static_cast<std::uint16_t>(v[c]);
          continue;
        }
        float out[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
          out[0] += m[0][c] * v[c];
          out[1] += m[1][c] * v[c];
          out[2] += m[2][c] * v[c];
        }
        for (int c = 0; c < 3; ++c)
          dst[3 * x + c] = static_cast<std::uint16_t>(
              std::clamp(static_cast<int>(out[c] * kXYZStoredScale), 0, 65535));
      }
    }
  });
}

// LibRaw develops an image without a mosaic by white balancing it alone:
// its adjust_maximum, then its scale_colors with the camera's multipliers
// (integer samples times float factors, truncated and clipped), then its
// conversion. The same steps run here in parallel, straight from the
// samples, with LibRaw's very arithmetic and types, and without the three
// copies of the image LibRaw's road makes.
bool RawFilter::Impl::developPlain() {
  const auto& d = raw->imgdata;
  const int width = d.sizes.width, height = d.sizes.height;
  const std::size_t samples = static_cast<std::size_t>(width) * height * 3;
  if (plain.size() != samples) return false;

  // The largest sample of each channel.
  const std::ptrdiff_t rows = 64;
  const std::ptrdiff_t strips = (height + rows - 1) / rows;
  std::vector<std::array<std::uint16_t, 3>> largest(static_cast<std::size_t>(strips));
  parallelFor(strips, [&](std::ptrdiff_t i) {
    std::array<std::uint16_t, 3> top{0, 0, 0};
    const std::size_t from = static_cast<std::size_t>(i * rows) * width * 3;
    const std::size_t to = std::min(samples, static_cast<std::size_t>((i + 1) * rows) * width * 3);
    for (std::size_t k = from; k < to; k += 3)
      for (int c = 0; c < 3; ++c) top[c] = std::max(top[c], plain[k + c]);
    largest[static_cast<std::size_t>(i)] = top;
  });
  std::array<std::uint16_t, 3> top{0, 0, 0};
  for (const auto& t : largest)
    for (int c = 0; c < 3; ++c) top[c] = std::max(top[c], t[c]);
  const std::uint16_t dataMaximum = std::max({top[0], top[1], top[2]});

  // adjust_maximum.
  unsigned maximum = d.color.maximum;
  float threshold = d.params.adjust_maximum_thr;
  if (threshold >= 0.00001f) {
    if (threshold > 0.99999f) threshold = 0.75f;
    if (dataMaximum > 0 &&
        dataMaximum<maximum&& static_cast<float>(dataMaximum)> static_cast<float>(maximum) *
            threshold)
      maximum = dataMaximum;
  }
  // scale_colors with use_camera_wb and no black level.
  float pre[4];
  const float* cm = d.color.cam_mul;
  const bool camera = cm[0] != -1 && cm[0] != 0 && cm[2] != 0;
  for (int c = 0; c < 4; ++c) pre[c] = camera ? cm[c] : d.color.pre_mul[c];
  if (pre[1] == 0) pre[1] = 1;
  if (pre[3] == 0) pre[3] = pre[1];  // three colours
  double low = DBL_MAX;
  for (int c = 0; c < 4; ++c) low = std::min(low, static_cast<double>(pre[c]));
  float scale[4] = {1, 1, 1, 1};
  if (low > 0.00001 && maximum > 0)
    for (int c = 0; c < 4; ++c) {
      pre[c] = static_cast<float>(pre[c] / low);
      scale[c] = static_cast<float>(pre[c] * 65535.0 / maximum);
    }
  const auto balanced = [&](std::uint16_t v, int c) {
    int val = v;
    val = static_cast<int>(static_cast<float>(val) * scale[c]);
    return std::clamp(val, 0, 65535);
  };
  // A file cut short can hold nothing but zeros: no image to hand on.
  if (balanced(top[0], 0) == 0 && balanced(top[1], 1) == 0 && balanced(top[2], 2) == 0)
    return false;
  if (pre[0] > 0 && pre[1] > 0 && pre[2] > 0) asShotMul = {pre[0], pre[1], pre[2]};

  cropX = 0;
  cropY = 0;
  cropW = width;
  cropH = height;
  readCrop(width, height, 1.0);
  flip = d.sizes.flip;
  colors = d.idata.colors;
  rawColor = raw->get_internal_data_pointer()->internal_output_params.raw_color != 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rgbCam[i][j] = d.color.rgb_cam[i][j];
  const std::uint16_t* src = plain.data();
  convertedHere = !rawColor;
  copyCrop(convertedHere, [src, width, &balanced](std::ptrdiff_t y, int x, int c) {
    return balanced(src[(static_cast<std::size_t>(y) * width + x) * 3 + c], c);
  });
  return true;
}

Mat RawFilter::Impl::workingMatrix(const RawFilter& f) const {
  // What LibRaw wrote, taken to XYZ: without a camera matrix it writes the
  // white-balanced camera values as they are, which we read as sRGB.
  const Mat toXYZ = rawColor ? kSrgbToXYZ : Mat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Mat correction{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const Chromaticity n = plausible(f.neutralChromaticity) ? f.neutralChromaticity : asShot;
  if (n.x != asShot.x || n.y != asShot.y) {
    Vec mul{};
    // White-balanced camera values to LibRaw's output.
    Mat camToOut = multiply(rawColor ? Mat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}} : kSrgbToXYZ, rgbCam);
    Mat outToCam{};
    if (neutralMultipliers(n, mul) && colors == 3 && invert(camToOut, outToCam)) {
      // Von Kries in the camera's own space: the new multipliers relative to
      // those LibRaw applied, green kept.
      Vec r{mul[0] / asShotMul[0], mul[1] / asShotMul[1], mul[2] / asShotMul[2]};
      const double g = r[1];
      for (auto& v : r) v /= g;
      correction = multiply(camToOut, multiply(diagonal(r), outToCam));
      if (rawColor) {
        Mat inv{};
        invert(kSrgbToXYZ, inv);
        correction = multiply(kSrgbToXYZ, multiply(correction, inv));
      }
    } else {
      // No camera matrix: adapt in XYZ from the old white to the new one.
      correction = multiply(bradford(whiteXYZ(n), whiteXYZ(kD65)),
                            bradford(whiteXYZ(kD65), whiteXYZ(asShot)));
    }
  }
  const float ev = (std::isfinite(f.exposure) ? f.exposure : 0.0f) +
                   (std::isfinite(f.baselineExposure) ? f.baselineExposure : 0.0f);
  const double stored = convertedHere ? kXYZStoredScale : 1.0;
  const double gain = std::exp2(std::clamp(ev, -16.0f, 16.0f)) / (65535.0 * stored);
  Mat m = multiply(xyzToRec2020(), multiply(correction, toXYZ));
  for (auto& row : m)
    for (auto& v : row) v *= gain;
  return m;
}

rawsteps::Planes RawFilter::Impl::planes(const Mat& m) const {
  rawsteps::Planes p;
  p.resize(cropW, cropH);
  float k[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) k[i][j] = static_cast<float>(m[i][j]);
  parallelStrips(cropH, 32, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t y = y0; y < y1; ++y) {
      const std::size_t o = static_cast<std::size_t>(y) * cropW;
      const std::uint16_t* src = pixels.data() + 3 * o;
      for (int x = 0; x < cropW; ++x) {
        const float a = src[3 * x], b = src[3 * x + 1], c = src[3 * x + 2];
        p.r[o + x] = k[0][0] * a + k[0][1] * b + k[0][2] * c;
        p.g[o + x] = k[1][0] * a + k[1][1] * b + k[1][2] * c;
        p.b[o + x] = k[2][0] * a + k[2][1] * b + k[2][2] * c;
      }
    }
  });
  return p;
}

RawFilter::RawFilter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RawFilter::~RawFilter() = default;

float RawFilter::baselineExposureOf(const std::string& path) {
  // Only the file's directories are needed: no unpacking.
  auto raw = std::make_unique<Developer>();
  if (!raw->openChecked(path)) return 0;
  if (raw->imgdata.idata.dng_version == 0) return 0;
  return raw->baselineExposure().value_or(0.0f);
}

namespace {

// A developer with the settings every development uses, set before the
// file is opened.
std::unique_ptr<Developer> configured() {
  auto raw = std::make_unique<Developer>();
  auto& params = raw->imgdata.params;
  params.output_bps = 16;
  params.gamm[0] = 1.0;
  params.gamm[1] = 1.0;
  params.no_auto_bright = 1;
  params.use_camera_wb = 1;
  params.output_color = 5;  // XYZ: wide enough that no real colour is clipped
  params.highlight = 0;
  params.user_qual = 3;  // AHD
  return raw;
}

}  // namespace

std::unique_ptr<RawFilter> RawFilter::open(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->raw = configured();
  if (!impl->raw->openChecked(path)) return nullptr;
  return opened(std::move(impl));
}

std::unique_ptr<RawFilter> RawFilter::open(std::shared_ptr<const MemoryFile> shared) {
  if (!shared) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->memory = std::move(shared);
  const MemoryFile& file = *impl->memory;
  impl->stream = std::make_unique<LibRawMemoryStream>(file);
  impl->raw = configured();
  if (!impl->raw->openStream(*impl->stream)) return nullptr;
  // Our own developed image lies in the file as one part: it is read from
  // there, never unpacked.
  if (const auto offset = impl->raw->plainRgbOffset()) {
    const auto& s = impl->raw->imgdata.sizes;
    const std::size_t bytes = static_cast<std::size_t>(s.width) * s.height * 3 * 2;
    INT64 start = 0;
    for (const auto& part : file.parts) {
      if (start == *offset && part.size() == bytes &&
          reinterpret_cast<std::uintptr_t>(part.data()) % alignof(std::uint16_t) == 0)
        impl->plain = {reinterpret_cast<const std::uint16_t*>(part.data()), bytes / 2};
      start += static_cast<INT64>(part.size());
    }
  }
  return opened(std::move(impl));
}

std::unique_ptr<RawFilter> RawFilter::opened(std::unique_ptr<Impl> impl) {
  if (impl->plain.empty() && (impl->raw->unpack() != LIBRAW_SUCCESS || impl->raw->dataError))
    return nullptr;
  const auto& d = impl->raw->imgdata;
  if (d.sizes.width < 1 || d.sizes.height < 1) return nullptr;
  impl->dng = d.idata.dng_version != 0;
  impl->linearRaw = d.idata.filters == 0 && d.idata.colors == 3;

  // The camera matrix and the shot's white, as LibRaw will use them.
  if (d.idata.colors == 3) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) impl->camXYZ[i][j] = d.color.cam_xyz[i][j];
    // A DNG keeps its ColorMatrix tags apart; the first one present serves.
    for (const auto& dc : d.color.dng_color) {
      if (impl->camXYZ[1][1] != 0) break;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) impl->camXYZ[i][j] = dc.colormatrix[i][j];
    }
    Mat inv{};
    impl->haveCamXYZ = invert(impl->camXYZ, inv);
    const float* cm = d.color.cam_mul;
    const float* pm = d.color.pre_mul;
    const float* mul = (cm[0] > 1e-5f && cm[1] > 0 && cm[2] > 0) ? cm : pm;
    // -1: the camera balanced automatically without recording how. The
    // neutral is estimated from the image and given to LibRaw as the
    // multipliers to apply, instead of daylight's.
    if (cm[0] == -1)
      if (auto n = impl->raw->estimatedNeutral()) {
        auto& user = impl->raw->imgdata.params.user_mul;
        for (int c = 0; c < 3; ++c) user[c] = static_cast<float>(1.0 / (*n)[c]);
        user[3] = user[1];
        mul = user;
      }
    if (mul[0] > 0 && mul[1] > 0 && mul[2] > 0) {
      impl->asShotMul = {mul[0], mul[1], mul[2]};
      if (impl->haveCamXYZ) {
        const Vec xyz = transform(inv, {1.0 / mul[0], 1.0 / mul[1], 1.0 / mul[2]});
        const double sum = xyz[0] + xyz[1] + xyz[2];
        const Chromaticity c{xyz[0] / sum, xyz[1] / sum};
        if (plausible(c)) impl->asShot = c;
      }
    }
  }

  std::unique_ptr<RawFilter> f(new RawFilter(std::move(impl)));
  const Impl& i = *f->impl_;
  f->neutralChromaticity = i.asShot;
  if (i.dng)
    if (auto be = i.raw->baselineExposure()) f->baselineExposure = *be;
  // Demosaic detail and moiré belong to mosaics; a LinearRaw DNG has neither.
  f->isDetailSupported = !i.linearRaw;
  f->isMoireReductionSupported = !i.linearRaw;
  // Noise reduction grows with the ISO: none at 100, half at 1600.
  const double iso = d.other.iso_speed > 0 ? d.other.iso_speed : 100.0;
  const float lum =
      static_cast<float>(std::clamp(std::log2(std::max(iso, 100.0) / 100.0) / 8.0, 0.0, 1.0));
  f->luminanceNoiseReductionAmount = lum;
  f->colorNoiseReductionAmount = std::min(1.0f, 0.25f + lum);
  return f;
}

void RawFilter::markInputDeveloped() {
  inputDeveloped_ = true;
  detailAmount = 0;
  sharpnessAmount = 0;
}

std::optional<Extent> RawFilter::outputExtent() {
  if (!impl_->develop()) return std::nullopt;
  if (!std::isfinite(scaleFactor) || scaleFactor <= 0) return Extent{0, 0};
  const double s = std::min(1.0f, scaleFactor);
  const bool swap = impl_->flip & 4;
  const double w = swap ? impl_->cropH : impl_->cropW;
  const double h = swap ? impl_->cropW : impl_->cropH;
  return Extent{w * s, h * s};
}

std::optional<RgbImage> RawFilter::render(const ColorSpace& space, int bits) {
  if ((bits != 8 && bits != 16) || !space.isRGB()) return std::nullopt;
  if (!impl_->develop()) return std::nullopt;
  if (!std::isfinite(scaleFactor) || scaleFactor <= 0) return std::nullopt;
  const double scale = std::min(1.0f, scaleFactor);
  if (std::floor(impl_->cropW * scale) < 1 || std::floor(impl_->cropH * scale) < 1)
    return std::nullopt;

  rawsteps::Chain chain;
  auto amount = [](bool supported, float value, float high) {
    return supported ? clampAmount(value, high) : 0.0f;
  };
  chain.luminanceNoise =
      amount(isLuminanceNoiseReductionSupported, luminanceNoiseReductionAmount, 1.0f);
  chain.colorNoise = amount(isColorNoiseReductionSupported, colorNoiseReductionAmount, 1.0f);
  chain.moire = amount(isMoireReductionSupported, moireReductionAmount, 1.0f);
  chain.detail = amount(isDetailSupported, detailAmount, 3.0f);
  chain.sharpness = amount(isSharpnessSupported, sharpnessAmount, 1.0f);
  chain.boost = clampAmount(boostAmount, 1.0f);
  chain.gamutMapping = isGamutMappingEnabled;
  chain.scale = scale;
  chain.flip = impl_->flip;
  return rawsteps::develop(impl_->planes(impl_->workingMatrix(*this)), chain, space, bits);
}

}  // namespace zafolvi::platform
