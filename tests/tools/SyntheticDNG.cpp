/*
 * Turns a SyntheticDNG description into a single-directory, uncompressed 16-bit DNG through
 * libtiff. writeSyntheticDNG() checks the sizes, takes the caller's samples or those of
 * defaultSamples(), sets the tags, then writes the rows and finally the directory. Tag failures
 * collect in one flag that is tested before pixel data goes out. The black levels and active area
 * steer both the generated samples and the tags, so the two must be read the same way in both
 * places.
 */
#include "tests/tools/SyntheticDNG.h"

#include <tiffio.h>

#include <algorithm>
#include <memory>

namespace zafolvi::test {
namespace {

constexpr std::uint16_t kPhotometricLinearRaw = 34892;
constexpr std::uint16_t kIlluminantD65 = 21;

// Lets unique_ptr close the handle on every return path, including the early failures.
struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

void silenceLibtiff() {
  // The handler is global to the process, so a static initialiser installs it once. Only warnings
  // are muted; libtiff's error handler stays in place.
  static const bool once = [] {
    TIFFSetWarningHandler(nullptr);
    return true;
  }();
  (void)once;
}

}  // namespace

std::vector<std::uint16_t> SyntheticDNG::defaultSamples() const {
  const bool cfa = kind == Kind::cfa;
  const int channels = cfa ? 1 : 3;
  // The highest of the four blacks sets the range, so one step serves all 2x2 positions.
  const std::uint16_t maxBlack = cfa ? *std::max_element(black.begin(), black.end()) : black[0];
  // With blacks 512 to 515 and white 4095 the range is 3580 and the step 35, so a CFA sample rises
  // at most 96 * 35 = 3360 above its black. A white at or below black gives range 0 rather than an
  // unsigned wrap.
  const std::uint32_t range = white > maxBlack ? white - maxBlack : 0;
  const std::uint32_t step = range / 102;  // (96 + 5 * 2) * step <= range, with room
  const int ox = activeArea ? activeArea->x : 0;
  const int oy = activeArea ? activeArea->y : 0;
  std::vector<std::uint16_t> out(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        // The black pattern counts from the active area's corner, not the frame's. Adding 2 before
        // the second modulo keeps margin samples in 0...1: x = 0 with ox = 1 gives -1, then 1.
        const int rx = ((x - ox) % 2 + 2) % 2, ry = ((y - oy) % 2 + 2) % 2;
        const std::uint32_t base = cfa ? black[2 * ry + rx] : black[0];
        const std::uint32_t v = base + ((31u * x + 17u * y) % 97u + 5u * c) * step;
        out[(static_cast<std::size_t>(y) * width + x) * channels + c] =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(v, white));
      }
  return out;
}

bool writeSyntheticDNG(const std::string& path, const SyntheticDNG& dng) {
  silenceLibtiff();
  const bool cfa = dng.kind == SyntheticDNG::Kind::cfa;
  const int channels = cfa ? 1 : 3;
  // Comes before defaultSamples(), which multiplies the sizes as size_t and would turn a negative
  // one into a huge allocation.
  if (dng.width < 2 || dng.height < 2) return false;
  const std::vector<std::uint16_t> samples =
      dng.samples.empty() ? dng.defaultSamples() : dng.samples;
  // The row copy below relies on this exact count and has no bounds check of its own.
  if (samples.size() != static_cast<std::size_t>(dng.width) * dng.height * channels) return false;

  // In libtiff modes the second letter is the byte order, so "b" means big-endian here, not
  // binary.
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpen(path.c_str(), dng.bigEndian ? "wb" : "wl"));
  if (!tif) return false;
  TIFF* t = tif.get();
  bool ok = true;
  // A failed tag clears ok for good, while the remaining calls still run.
  auto set = [&ok](int result) { ok = ok && result == 1; };

  set(TIFFSetField(t, TIFFTAG_SUBFILETYPE, 0));
  set(TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(dng.width)));
  set(TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(dng.height)));
  set(TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16));
  set(TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, channels));
  set(TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE));
  set(TIFFSetField(t, TIFFTAG_PHOTOMETRIC, cfa ? PHOTOMETRIC_CFA : kPhotometricLinearRaw));
  set(TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG));
  set(TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(dng.height)));
  set(TIFFSetField(t, TIFFTAG_ORIENTATION, dng.orientation));
  set(TIFFSetField(t, TIFFTAG_MAKE, dng.make.c_str()));
  set(TIFFSetField(t, TIFFTAG_MODEL, dng.model.c_str()));
  if (dng.dateTime) set(TIFFSetField(t, TIFFTAG_DATETIME, dng.dateTime->c_str()));

  const std::uint8_t version[4] = {1, 4, 0, 0}, backward[4] = {1, 1, 0, 0};
  set(TIFFSetField(t, TIFFTAG_DNGVERSION, version));
  set(TIFFSetField(t, TIFFTAG_DNGBACKWARDVERSION, backward));
  set(TIFFSetField(t, TIFFTAG_UNIQUECAMERAMODEL, dng.uniqueCameraModel.c_str()));

  if (cfa) {
    // Used for both the colour pattern and the black levels, which share the 2x2 repeat.
    const std::uint16_t dim[2] = {2, 2};
    set(TIFFSetField(t, TIFFTAG_CFAREPEATPATTERNDIM, dim));
    set(TIFFSetField(t, TIFFTAG_CFAPATTERN, 4, dng.pattern.data()));
    set(TIFFSetField(t, TIFFTAG_CFAPLANECOLOR, static_cast<int>(dng.planeColors.size()),
                     dng.planeColors.data()));
    set(TIFFSetField(t, TIFFTAG_CFALAYOUT, 1));
    set(TIFFSetField(t, TIFFTAG_BLACKLEVELREPEATDIM, dim));
    const float black[4] = {float(dng.black[0]), float(dng.black[1]), float(dng.black[2]),
                            float(dng.black[3])};
    set(TIFFSetField(t, TIFFTAG_BLACKLEVEL, 4, black));
  } else {
    const float black[3] = {float(dng.black[0]), float(dng.black[0]), float(dng.black[0])};
    set(TIFFSetField(t, TIFFTAG_BLACKLEVEL, 3, black));
  }
  // Three entries are prepared, but the count passed is channels, so a CFA stores just the first.
  const std::uint32_t white[3] = {dng.white, dng.white, dng.white};
  set(TIFFSetField(t, TIFFTAG_WHITELEVEL, channels, white));

  if (dng.activeArea) {
    const auto& a = *dng.activeArea;
    // Bottom and right are exclusive ends: x = 2, y = 4, w = 60, h = 40 gives {4, 2, 44, 62}.
    const std::uint32_t area[4] = {std::uint32_t(a.y), std::uint32_t(a.x), std::uint32_t(a.y + a.h),
                                   std::uint32_t(a.x + a.w)};  // top, left, bottom, right
    set(TIFFSetField(t, TIFFTAG_ACTIVEAREA, area));
  }
  if (dng.defaultCrop) {
    const auto& c = *dng.defaultCrop;
    // Horizontal comes first here, the reverse of ActiveArea's order.
    const float origin[2] = {float(c.x), float(c.y)}, size[2] = {float(c.w), float(c.h)};
    set(TIFFSetField(t, TIFFTAG_DEFAULTCROPORIGIN, origin));
    set(TIFFSetField(t, TIFFTAG_DEFAULTCROPSIZE, size));
  }
  float matrix[9];
  for (int i = 0; i < 9; ++i) matrix[i] = static_cast<float>(dng.colorMatrix1[i]);
  if (dng.defaultScale) {
    const float scale[2] = {float((*dng.defaultScale)[0]), float((*dng.defaultScale)[1])};
    set(TIFFSetField(t, TIFFTAG_DEFAULTSCALE, scale));
  }
  if (!dng.linearization.empty())
    set(TIFFSetField(t, TIFFTAG_LINEARIZATIONTABLE,
                     static_cast<std::uint32_t>(dng.linearization.size()),
                     dng.linearization.data()));
  set(TIFFSetField(t, TIFFTAG_COLORMATRIX1, 9, matrix));
  set(TIFFSetField(t, TIFFTAG_CALIBRATIONILLUMINANT1, kIlluminantD65));
  const float neutral[3] = {float(dng.asShotNeutral[0]), float(dng.asShotNeutral[1]),
                            float(dng.asShotNeutral[2])};
  set(TIFFSetField(t, TIFFTAG_ASSHOTNEUTRAL, 3, neutral));
  if (!ok) return false;

  const std::size_t rowSamples = static_cast<std::size_t>(dng.width) * channels;
  // TIFFWriteScanline takes a mutable buffer and may swap its bytes in place, so each row is
  // copied and samples stays intact.
  std::vector<std::uint16_t> row(rowSamples);
  for (int y = 0; y < dng.height; ++y) {
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(y * rowSamples), rowSamples,
                row.begin());
    if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0) != 1) return false;
  }
  // Written explicitly because TIFFClose returns nothing and could not report a failure.
  return TIFFWriteDirectory(t) == 1;
}

}  // namespace zafolvi::test
