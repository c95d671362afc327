#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "platform/Parallel.h"
#include "platform/RawFilter.h"
#include "platform/RawFilterBlur.h"
#include "platform/RawFilterThreads.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

using N = ColorSpace::Named;

const ColorSpace& linear() { return *ColorSpace::named(N::linearITUR2020); }
const ColorSpace& srgb() { return *ColorSpace::named(N::sRGB); }

// Every own step off: what LibRaw developed, only matrixed and resampled.
void plain(RawFilter& f) {
  f.detailAmount = 0;
  f.sharpnessAmount = 0;
  f.moireReductionAmount = 0;
  f.luminanceNoiseReductionAmount = 0;
  f.colorNoiseReductionAmount = 0;
  f.boostAmount = 0;
  f.isGamutMappingEnabled = false;
}

std::unique_ptr<RawFilter> openSample(const std::string& name) {
  auto f = RawFilter::open(test::sample(name));
  EXPECT_TRUE(f) << name;
  return f;
}

struct Means {
  double r = 0, g = 0, b = 0;
};

Means means(const RgbImage& im) {
  Means m;
  const std::size_t n = static_cast<std::size_t>(im.width) * im.height;
  for (std::size_t i = 0; i < n; ++i) {
    m.r += im.data16[3 * i];
    m.g += im.data16[3 * i + 1];
    m.b += im.data16[3 * i + 2];
  }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  return m;
}

TEST(RawFilterTest, RefusesWhatIsNoRawFile) {
  test::ScratchFolder dir;
  std::ofstream(dir.file("fake.CR2")) << "not a raw file";
  for (const std::string& p :
       {dir.file("missing.nef"), dir.file("fake.CR2"), dir.path(), std::string("/dev/zero")})
    EXPECT_FALSE(RawFilter::open(p)) << p;
}

TEST(RawFilterTest, ExtentFollowsTheScaleAndRendersItsIntegerPart) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  auto f = openSample("canon-eos-kiss-x4.dng");
  plain(*f);
  auto e = f->outputExtent();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->width, 1734);  // the DNG's DefaultCropSize
  EXPECT_EQ(e->height, 1156);
  f->scaleFactor = 0.3f;
  e = f->outputExtent();
  EXPECT_NEAR(e->width, 520.2, 1e-4);
  EXPECT_NEAR(e->height, 346.8, 1e-4);
  auto im = f->render(srgb(), 16);
  ASSERT_TRUE(im);
  EXPECT_EQ(im->width, 520);  // the fraction is dropped, not rounded
  EXPECT_EQ(im->height, 346);
  EXPECT_TRUE(im->valid());

  // Above 1 is taken as 1; zero, negative or not a number renders nothing.
  f->scaleFactor = 3.0f;
  EXPECT_EQ(f->outputExtent()->width, 1734);
  for (float bad : {0.0f, -0.5f, NAN, 1e-4f}) {
    f->scaleFactor = bad;
    EXPECT_FALSE(f->render(srgb(), 8)) << bad;
  }
}

TEST(RawFilterTest, EachAmountChangesTheImageAndZeroLeavesItAlone) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  auto f = openSample("canon-eos-kiss-x4.dng");
  plain(*f);
  f->scaleFactor = 0.25f;
  const auto base = f->render(srgb(), 16);
  ASSERT_TRUE(base);
  struct Amount {
    const char* name;
    float RawFilter::*field;
    bool RawFilter::*supported;
    float value;
  };
  const Amount amounts[] = {
      {"detail", &RawFilter::detailAmount, &RawFilter::isDetailSupported, 2.0f},
      {"sharpness", &RawFilter::sharpnessAmount, &RawFilter::isSharpnessSupported, 1.0f},
      {"moire", &RawFilter::moireReductionAmount, &RawFilter::isMoireReductionSupported, 1.0f},
      {"luminance", &RawFilter::luminanceNoiseReductionAmount,
       &RawFilter::isLuminanceNoiseReductionSupported, 1.0f},
      {"colour", &RawFilter::colorNoiseReductionAmount, &RawFilter::isColorNoiseReductionSupported,
       1.0f},
      {"boost", &RawFilter::boostAmount, nullptr, 1.0f},
  };
  for (const auto& a : amounts) {
    (*f).*(a.field) = a.value;
    const auto changed = f->render(srgb(), 16);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed->data16, base->data16) << a.name;
    if (a.supported) {
      // A step the file does not support is not applied.
      (*f).*(a.supported) = false;
      EXPECT_EQ(f->render(srgb(), 16)->data16, base->data16) << a.name;
      (*f).*(a.supported) = true;
    }
    (*f).*(a.field) = 0.0f;
    EXPECT_EQ(f->render(srgb(), 16)->data16, base->data16) << a.name;
  }
}

// Our own developed image comes already sharpened: the filter's own detail
// and sharpening defaults go to 0, its other amounts stay, and an amount the
// caller sets afterwards is applied as asked.
TEST(RawFilterTest, ADevelopedInputDropsOnlyTheFiltersOwnSharpening) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  auto f = openSample("canon-eos-kiss-x4.dng");
  const float moire = f->moireReductionAmount, colour = f->colorNoiseReductionAmount;
  ASSERT_GT(f->detailAmount, 0.0f);
  ASSERT_GT(f->sharpnessAmount, 0.0f);
  EXPECT_FALSE(f->isInputDeveloped());
  f->markInputDeveloped();
  EXPECT_TRUE(f->isInputDeveloped());
  EXPECT_EQ(f->detailAmount, 0.0f);
  EXPECT_EQ(f->sharpnessAmount, 0.0f);
  EXPECT_EQ(f->moireReductionAmount, moire);
  EXPECT_EQ(f->colorNoiseReductionAmount, colour);
  f->scaleFactor = 0.25f;
  const auto soft = f->render(srgb(), 16);
  f->sharpnessAmount = 0.8f;
  const auto asked = f->render(srgb(), 16);
  ASSERT_TRUE(soft && asked);
  EXPECT_NE(soft->data16, asked->data16);
}

TEST(RawFilterTest, ExposureAndBaselineExposureAreStopsOfLinearLight) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  auto f = openSample("canon-powershot-g2.crw");
  plain(*f);
  f->scaleFactor = 0.125f;
  const auto base = f->render(linear(), 16);
  f->exposure = -1.0f;
  const auto darker = f->render(linear(), 16);
  f->exposure = 0;
  f->baselineExposure = -1.0f;
  const auto baseline = f->render(linear(), 16);
  ASSERT_TRUE(base && darker && baseline);
  EXPECT_EQ(baseline->data16, darker->data16);
  // With boost 0 the rendering is linear: one stop down halves every sample.
  double ratio = 0;
  int n = 0;
  for (std::size_t i = 0; i < base->data16.size(); ++i)
    if (base->data16[i] > 2000 && base->data16[i] < 60000) {
      ratio += static_cast<double>(darker->data16[i]) / base->data16[i];
      ++n;
    }
  ASSERT_GT(n, 1000);
  EXPECT_NEAR(ratio / n, 0.5, 0.002);
  // The tone curve lifts the mid-tones.
  f->baselineExposure = 0;
  f->boostAmount = 1;
  EXPECT_GT(means(*f->render(linear(), 16)).g, means(*base).g * 1.1);
}

TEST(RawFilterTest, NeutralChromaticitySetsTheWhiteBalance) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  auto f = openSample("canon-powershot-g2.crw");
  plain(*f);
  f->scaleFactor = 0.125f;
  const Chromaticity shot = f->neutralChromaticity;
  EXPECT_GT(shot.x, 0.33);  // indoor light, warmer than daylight
  EXPECT_LT(shot.x, 0.45);
  const auto asShot = f->render(linear(), 16);
  f->neutralChromaticity = shot;
  EXPECT_EQ(f->render(linear(), 16)->data16, asShot->data16);
  // Claiming daylight leaves the warm cast in; claiming tungsten removes more.
  f->neutralChromaticity = {0.31271, 0.32902};
  const Means daylight = means(*f->render(linear(), 16));
  f->neutralChromaticity = {0.45, 0.41};
  const Means tungsten = means(*f->render(linear(), 16));
  const Means shotMeans = means(*asShot);
  EXPECT_GT(daylight.r / daylight.b, 1.1 * shotMeans.r / shotMeans.b);
  EXPECT_LT(tungsten.r / tungsten.b, shotMeans.r / shotMeans.b / 1.1);
  // Implausible values fall back to the shot's white.
  f->neutralChromaticity = {0.9, 0.9};
  EXPECT_EQ(f->render(linear(), 16)->data16, asShot->data16);
}

// dcraw_emu with the camera's white balance, linear 16-bit sRGB, is an
// independent development of the same data through the same camera matrix.
// On the six grey patches of the colour chart our sRGB rendering, decoded to
// linear light, must agree with it within 3 % per channel (plus a small
// absolute term for the black patch): this checks the matrix, white balance
// and output transform, not the look.
TEST(RawFilterTest, GreyPatchesAgreeWithAnIndependentDevelopment) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-powershot-g2.crw");
  ZAFOLVI_REQUIRE_TOOL("dcraw_emu");
  test::ScratchFolder dir;
  const std::string copy = dir.file("g2.crw");
  std::filesystem::copy_file(test::sample("canon-powershot-g2.crw"), copy);
  ASSERT_EQ(test::runCommand("dcraw_emu -T -4 -o 1 -w '" + copy + "'"), 0);
  TIFF* tif = TIFFOpen((copy + ".tiff").c_str(), "r");
  ASSERT_TRUE(tif);
  std::uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  std::vector<std::uint16_t> ref(static_cast<std::size_t>(w) * h * 3);
  for (std::uint32_t y = 0; y < h; ++y) TIFFReadScanline(tif, ref.data() + y * w * 3, y);
  TIFFClose(tif);

  auto f = openSample("canon-powershot-g2.crw");
  plain(*f);
  const auto ours = f->render(srgb(), 16);
  ASSERT_TRUE(ours);
  ASSERT_EQ(ours->width, static_cast<int>(w));
  ASSERT_EQ(ours->height, static_cast<int>(h));
  auto decode = [](double v) {
    v /= 65535.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const int xs[] = {330, 660, 990, 1330, 1660, 1980};
  for (int x0 : xs) {
    double a[3] = {}, b[3] = {};
    int n = 0;
    for (int y = 1270; y < 1330; ++y)
      for (int x = x0 - 30; x < x0 + 30; ++x, ++n)
        for (int c = 0; c < 3; ++c) {
          const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3 + c;
          a[c] += decode(ours->data16[i]);
          b[c] += ref[i] / 65535.0;
        }
    for (int c = 0; c < 3; ++c) {
      a[c] /= n;
      b[c] /= n;
      EXPECT_NEAR(a[c], b[c], 0.03 * b[c] + 0.002) << "patch at x " << x0 << " channel " << c;
    }
  }
}

}  // namespace
}  // namespace zafolvi::platform

namespace zafolvi::platform {
namespace {

// Our own LinearRaw DNGs: DefaultCrop, Orientation and AsShotNeutral decide
// what the developer renders; demosaic-only steps do not apply.
TEST(RawFilterTest, LinearRawDngHonoursCropOrientationAndNeutral) {
  test::ScratchFolder dir;
  test::SyntheticDNG dng;
  dng.kind = test::SyntheticDNG::Kind::linearRaw;
  dng.width = 64;
  dng.height = 48;
  dng.defaultCrop = test::SyntheticDNG::Area{4, 2, 50, 40};
  dng.orientation = 6;  // rotated 90 degrees clockwise
  const std::string path = dir.file("linear.dng");
  ASSERT_TRUE(test::writeSyntheticDNG(path, dng));
  auto f = RawFilter::open(path);
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->isDetailSupported);
  EXPECT_FALSE(f->isMoireReductionSupported);
  EXPECT_TRUE(f->isSharpnessSupported);
  const auto e = f->outputExtent();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->width, 40);  // the crop, turned on its side
  EXPECT_EQ(e->height, 50);
  const auto im = f->render(srgb(), 8);
  ASSERT_TRUE(im);
  EXPECT_EQ(im->width, 40);
  EXPECT_EQ(im->height, 50);
  const Chromaticity first = f->neutralChromaticity;

  // Another neutral makes another white point.
  dng.asShotNeutral = {1.0, 1.0, 0.4};
  dng.orientation = 1;
  ASSERT_TRUE(test::writeSyntheticDNG(dir.file("blue.dng"), dng));
  auto g = RawFilter::open(dir.file("blue.dng"));
  ASSERT_TRUE(g);
  EXPECT_GT(std::hypot(g->neutralChromaticity.x - first.x, g->neutralChromaticity.y - first.y),
            0.01);
  EXPECT_EQ(g->outputExtent()->width, 50);
  EXPECT_EQ(g->baselineExposure, 0.0f);  // the tag is absent

  // BaselineExposure (written by exiftool) becomes the filter's, and renders
  // as that many stops.
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  const std::string bright = dir.file("bright.dng");
  std::filesystem::copy_file(dir.file("blue.dng"), bright);
  ASSERT_EQ(
      test::runCommand("exiftool -q -overwrite_original -BaselineExposure=0.5 '" + bright + "'"),
      0);
  auto b = RawFilter::open(bright);
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(b->baselineExposure, 0.5f);
  g->exposure = 0.5f;
  EXPECT_EQ(b->render(linear(), 16)->data16, g->render(linear(), 16)->data16);
}

}  // namespace
}  // namespace zafolvi::platform

namespace zafolvi::platform {
namespace {

// The steps run in strips and LibRaw in an OpenMP team: neither may change a
// single sample with the number of threads.
TEST(RawFilterTest, RendersTheSameWithOneThreadAndWithAll) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  auto develop = [](int threads, float scale) {
    std::optional<RgbImage> image;
    withThreadLimit(threads, [&] {
      auto f = RawFilter::open(test::sample("canon-eos-kiss-x4.dng"));
      ASSERT_TRUE(f);
      f->scaleFactor = scale;
      f->detailAmount = 2;
      f->sharpnessAmount = 1;
      f->moireReductionAmount = 1;
      f->luminanceNoiseReductionAmount = 0.8f;
      f->colorNoiseReductionAmount = 1;
      image = f->render(srgb(), 16);
    });
    return image;
  };
  for (float scale : {1.0f, 0.6f}) {
    const auto one = develop(1, scale);
    const auto all = develop(parallelism(), scale);
    ASSERT_TRUE(one && all);
    EXPECT_EQ(one->width, all->width);
    EXPECT_TRUE(one->data16 == all->data16) << "scale " << scale;
  }
}

// A strip's blur makes only the rows it needs; each strip, wherever it
// starts, must equal the same rows of the blur of the whole plane (edges
// clamped), sample for sample.
TEST(RawFilterTest, StripBlurEqualsTheBlurOfTheWholePlane) {
  const int w = 37, h = 70;
  std::vector<float> plane(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < plane.size(); ++i)
    plane[i] = static_cast<float>((i * 7919) % 1013) / 1013.0f;
  for (float sigma : {0.7f, 2.5f, 6.0f}) {
    const auto k = rawsteps::gaussianKernel(sigma);
    const int r = k.radius;
    auto at = [&](const std::vector<float>& p, int x, int y) {
      return p[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    };
    std::vector<float> across(plane.size()), whole(plane.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float acc = 0;
        for (int i = -r; i <= r; ++i) acc += k.taps[i + r] * at(plane, x + i, y);
        across[static_cast<std::size_t>(y) * w + x] = acc;
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float acc = 0;
        for (int i = -r; i <= r; ++i) acc += k.taps[i + r] * at(across, x, y + i);
        whole[static_cast<std::size_t>(y) * w + x] = acc;
      }
    for (auto [first, last] : {std::pair{0, h}, {0, 3}, {3, 40}, {40, 69}, {69, 70}}) {
      std::vector<float> out(static_cast<std::size_t>(last - first) * w);
      rawsteps::blurRows(
          k, w, h, first, last,
          [&](int y, float* dst) {
            ASSERT_TRUE(y >= 0 && y < h && y >= first - r && y < last + r) << y;
            std::copy_n(plane.data() + static_cast<std::size_t>(y) * w, w, dst);
          },
          out.data());
      EXPECT_TRUE(std::equal(out.begin(), out.end(), whole.begin() + first * w))
          << "sigma " << sigma << " rows " << first << "-" << last;
    }
  }
}

// Into the named spaces the conversion skips LittleCMS's per-pixel work; it
// must still give what LittleCMS gives, within one code, on a grid of
// colours in and out of gamut, at both depths.
TEST(RawFilterTest, OutputSpacesAgreeWithLittleCMS) {
  std::vector<float> grid;
  const float levels[] = {-0.05f, 0.0f, 1e-5f, 3e-4f, 0.002f, 0.01f, 0.04f, 0.1f,
                          0.18f,  0.3f, 0.5f,  0.7f,  0.9f,   1.0f,  1.3f};
  for (float r : levels)
    for (float g : levels)
      for (float b : levels) grid.insert(grid.end(), {r, g, b});
  const std::size_t n = grid.size() / 3;
  auto worst = [&](const auto& ours, const auto& theirs) {
    int w = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
      w = std::max(w, std::abs(static_cast<int>(ours[i]) - static_cast<int>(theirs[i])));
    return w;
  };
  for (N name :
       {N::sRGB, N::adobeRGB1998, N::displayP3, N::rommRGB, N::itur2020, N::linearITUR2020}) {
    const auto space = ColorSpace::named(name);
    std::vector<std::uint16_t> a16(grid.size()), b16(grid.size());
    std::vector<std::uint8_t> a8(grid.size()), b8(grid.size());
    ASSERT_TRUE(space->fromWorkingSpace(grid.data(), a16.data(), n));
    ASSERT_TRUE(space->fromWorkingSpaceByLittleCMS(grid.data(), b16.data(), n));
    ASSERT_TRUE(space->fromWorkingSpace(grid.data(), a8.data(), n));
    ASSERT_TRUE(space->fromWorkingSpaceByLittleCMS(grid.data(), b8.data(), n));
    EXPECT_LE(worst(a16, b16), 1) << space->description();
    EXPECT_LE(worst(a8, b8), 1) << space->description();
  }
}

// LibRaw's OpenMP team: a development alone gets what the caller's loops
// may use; developments at the same time share the machine, each keeping at
// least one thread; a share comes back when its development ends.
TEST(RawFilterTest, LibRawThreadsAreSharedBetweenDevelopments) {
  const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  withThreadLimit(2, [] {
    LibRawThreads alone;
    EXPECT_EQ(alone.threads(), std::min(2, parallelism()));
  });
  std::vector<std::unique_ptr<LibRawThreads>> held;
  for (int i = 0; i < machine + 2; ++i) {
    held.push_back(std::make_unique<LibRawThreads>());
    EXPECT_GE(held.back()->threads(), 1);
  }
  // The machine's threads are all lent by now: the last one has only its one.
  EXPECT_EQ(held.back()->threads(), 1);
  const int first = held.front()->threads();
  held.clear();
  EXPECT_EQ(LibRawThreads().threads(), first);
}

}  // namespace
}  // namespace zafolvi::platform
