/*
 * Encodes pixel buffers with encodeJpeg, decodes the result with libjpeg through decode, and
 * compares size, components and ICC profile. The growth test adds the decoder's warning count and
 * requires writeJpegTo, through a committed SafeOutput, to give the very bytes encodeJpeg
 * returned. The remaining tests decode nothing: they check refused input and the quality mapping.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/JpegEncoder.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

struct Decoded {
  int width = 0, height = 0, components = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> icc;
  long warnings = 0;  // corrupt data that libjpeg decodes past
};

// Needs a stream libjpeg can open: the standard error handler exits the process on a fatal error
// and only counts recoverable corruption in num_warnings.
Decoded decode(const std::vector<std::uint8_t>& jpeg) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, jpeg.data(), jpeg.size());
  // Must come before the header is read: libjpeg drops APP2 markers it was not told to keep, and
  // the profile would then seem absent.
  jpeg_save_markers(&d, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&d, TRUE);
  Decoded out;
  JOCTET* icc = nullptr;
  unsigned int iccLen = 0;
  // libjpeg joins the profile's markers into one malloc'd block that the caller owns, hence the
  // copy and the free.
  if (jpeg_read_icc_profile(&d, &icc, &iccLen)) {
    out.icc.assign(icc, icc + iccLen);
    std::free(icc);
  }
  jpeg_start_decompress(&d);
  out.width = static_cast<int>(d.output_width);
  out.height = static_cast<int>(d.output_height);
  out.components = d.output_components;
  out.pixels.resize(static_cast<std::size_t>(out.width * out.height * out.components));
  while (d.output_scanline < d.output_height) {
    // output_scanline advances as rows are read, so the row pointer is worked out anew on each
    // pass.
    JSAMPROW row = out.pixels.data() + d.output_scanline * out.width * out.components;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  // Taken after finishing, which reads on to the end-of-image marker, so warnings raised there
  // count too.
  out.warnings = err.num_warnings;
  jpeg_destroy_decompress(&d);
  return out;
}

TEST(JpegEncoderTest, EncodesRgbAndGreyWithProfile) {
  const int w = 37, h = 19;
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> icc(300, 0x5A);
  JpegOptions options;
  options.quality = 1.0;
  options.icc = icc;
  auto jpeg = encodeJpeg(rgb, w, h, 3, options);
  ASSERT_TRUE(jpeg);
  auto d = decode(*jpeg);
  EXPECT_EQ(d.width, w);
  EXPECT_EQ(d.height, h);
  EXPECT_EQ(d.components, 3);
  EXPECT_EQ(d.icc, icc);

  std::vector<std::uint8_t> grey(w * h, 128);
  auto g = encodeJpeg(grey, w, h, 1);
  ASSERT_TRUE(g);
  auto dg = decode(*g);
  EXPECT_EQ(dg.components, 1);
  // JPEG subtracts 128 from samples before its transform, so this flat grey has no signal to lose;
  // 1 is left for rounding.
  for (auto v : dg.pixels) EXPECT_NEAR(v, 128, 1);
}

// Output that outgrows the destination's buffer many times over, profile
// markers included, is whole: in memory, and streamed to a file block by
// block, byte for byte the same. The buffer fills in the middle of the
// entropy-coded data, where libjpeg-turbo asks for room without storing its
// position first; a destination that trusted it lost or repeated bytes.
TEST(JpegEncoderTest, OutputGrowsWholeInItsOwnBuffer) {
  const int w = 1200, h = 800;
  // One marker holds at most 65533 bytes, 14 of them ICC header, so a 200000-byte profile needs
  // four.
  std::vector<std::uint8_t> noise(static_cast<std::size_t>(w) * h * 3), icc(200000);
  std::uint32_t x = 12345;
  // The fixed seed makes every run identical. The top byte is taken because the low bits of such a
  // generator repeat quickly.
  for (auto* v : {&noise, &icc})
    for (auto& b : *v) b = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
  // A photograph-like picture: smooth ramps with a little texture.
  std::vector<std::uint8_t> ramp(noise.size());
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w * 3; ++i)
      ramp[static_cast<std::size_t>(y) * w * 3 + i] =
          static_cast<std::uint8_t>(i + y * 5 + ((i * y) % 7));
  test::ScratchFolder dir;
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* pixels;
    double quality;
    std::size_t atLeast;
  };
  for (const Case c : {Case{"noise", &noise, 1.0, 1000000}, Case{"ramp", &ramp, 0.9, 300000}}) {
    JpegOptions options;
    options.quality = c.quality;
    options.icc = icc;
    const auto jpeg = encodeJpeg(*c.pixels, w, h, 3, options);
    ASSERT_TRUE(jpeg) << c.name;
    // Guards the test itself: a small output would not exercise repeated buffer growth.
    EXPECT_GT(jpeg->size(), c.atLeast) << c.name;
    const auto d = decode(*jpeg);
    EXPECT_EQ(d.width, w) << c.name;
    EXPECT_EQ(d.height, h) << c.name;
    EXPECT_EQ(d.icc, icc) << c.name;
    EXPECT_EQ(d.warnings, 0) << c.name;

    const std::string path = dir.file(std::string(c.name) + ".jpg");
    SafeOutput out;
    ASSERT_TRUE(out.open(path));
    ASSERT_TRUE(writeJpegTo(out, *c.pixels, w, h, 3, options)) << c.name;
    ASSERT_TRUE(out.commit());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> streamed((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(streamed == *jpeg) << c.name;
  }
}

TEST(JpegEncoderTest, RefusesBadSizesInsteadOfReadingPastTheBuffer) {
  std::vector<std::uint8_t> small(10);
  EXPECT_FALSE(encodeJpeg(small, 10, 10, 3));
  EXPECT_FALSE(encodeJpeg(small, 0, 1, 1));
  EXPECT_FALSE(encodeJpeg(small, 1, 1, 2));
  // JPEG stores each side in 16 bits, so 70000 cannot be written, besides needing more than the 10
  // bytes given.
  EXPECT_FALSE(encodeJpeg(small, 70000, 1, 1));
  std::vector<std::uint8_t> bigExif(70000);
  JpegOptions o;
  o.exif = bigExif;
  // The 4 pixels fit in the buffer, so the refusal is due to the Exif block, too long for one
  // marker.
  EXPECT_FALSE(encodeJpeg(small, 2, 2, 1, o));
}

TEST(JpegEncoderTest, QualityMapsToLibjpegRange) {
  // Quality is a fraction scaled to percent and held within 1 to 100: 0.004 would give 0.4 and
  // becomes 1, 7.0 becomes 100.
  const std::pair<double, int> cases[] = {{0.0, 1},   {0.004, 1}, {0.5, 50}, {0.9, 90},
                                          {1.0, 100}, {7.0, 100}, {-1, 1}};
  for (auto [q, expected] : cases) EXPECT_EQ(jpegQuality(q), expected) << q;
}

}  // namespace
}  // namespace zafolvi::platform
