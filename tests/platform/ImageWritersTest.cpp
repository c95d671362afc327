/*
 * Writes generated pixels and metadata as TIFF, JPEG and 10-bit HEIF, then reads the files back
 * with libtiff, libjpeg, libheif and exiftool, so the writers are not judged by their own code.
 * One helper makes the image, another the metadata of a rendered shot, and a third compares what
 * exiftool prints with that metadata, so the last two must change together. Further tests cover
 * tags the writers add themselves, layout tags they must not copy, the quality scale, and refused
 * writes. Decoder objects are released by hand, and profile bytes borrowed from them are compared
 * before that.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <tiffio.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/ColorSpace.h"
#include "platform/Heif.h"
#include "platform/ImageWriters.h"
#include "tests/tools/TestData.h"
#include "tests/tools/X265Leaks.h"

namespace zafolvi::platform {
namespace {

namespace fs = std::filesystem;

// Samples are interleaved RGB, row by row, and only the buffer that matches `bits` is filled; the
// other stays empty.
RgbImage gradient(int w, int h, int bits) {
  RgbImage im;
  im.width = w;
  im.height = h;
  im.bits = bits;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        // The steps of 20000 keep the channels apart, and the modulo wraps the sum into 16 bits.
        // With w = 128, green at (20, 10) is 10239 + 20000 + 3000 = 33239; an 8-bit image keeps
        // the high byte, 129.
        const int v = (x * 65535 / w + c * 20000 + y * 300) % 65536;
        if (bits == 8)
          im.data8.push_back(static_cast<std::uint8_t>(v >> 8));
        else
          im.data16.push_back(static_cast<std::uint16_t>(v));
      }
  return im;
}

const std::vector<std::uint8_t>& adobeICC() {
  return ColorSpace::named(ColorSpace::Named::adobeRGB1998)->iccData();
}

// Type 5 is the TIFF RATIONAL, a pair of unsigned 32-bit numbers.
MetadataValue rationals(const std::string& key, std::vector<MetadataRational> r) {
  MetadataValue v;
  v.key = key;
  v.exiv2Type = 5;
  v.kind = MetadataValue::Kind::rationals;
  v.rationals = std::move(r);
  return v;
}

// What a rendered photo carries: the reduced TIFF dictionary, EXIF with the
// pixel size, GPS and IPTC.
ImageProperties shotProperties(int w, int h) {
  using P = ImageProperties;
  P p;
  // The numbers after the keys of the integer values are TIFF types, 3 for SHORT and 4 for LONG,
  // followed by the value.
  p.tiff = MetadataDictionary{{P::text("Exif.Image.Make", "Canon"),
                               P::text("Exif.Image.Model", "Canon PowerShot G2"),
                               P::integer("Exif.Image.Orientation", 3, 1),
                               P::text("Exif.Image.Software", "Vuvudadoveza ROV")}};
  p.exif = MetadataDictionary{{rationals("Exif.Photo.FNumber", {{4, 1}}),
                               P::integer("Exif.Photo.PixelXDimension", 4, w),
                               P::integer("Exif.Photo.PixelYDimension", 4, h)}};
  // Degrees, minutes and seconds as three fractions: 45° 30' 0".
  p.gps = MetadataDictionary{{P::text("Exif.GPSInfo.GPSLatitudeRef", "N"),
                              rationals("Exif.GPSInfo.GPSLatitude", {{45, 1}, {30, 1}, {0, 1}})}};
  p.iptc = MetadataDictionary{{P::text("Iptc.Application2.City", "Zandoro")}};
  p.iptc->values[0].exiv2Type = 2;  // IPTC string
  p.orientation = 1;
  return p;
}

// The values of the tags, one a line, as exiftool prints them; -f prints "-"
// for a missing one so the lines stay in order.
std::vector<std::string> exiftoolValues(const std::string& file, const std::string& tags) {
  std::string out;
  // The path goes to the command in single quotes, so it must not contain one itself.
  test::runCommand("exiftool -f -s -s -s " + tags + " '" + file + "'", &out);
  std::vector<std::string> lines;
  std::size_t a = 0;
  // Each pass takes the text up to the next newline: "4\nN\n" gives "4" and "N". Text after the
  // last newline is dropped, and empty output gives no lines, which fails the comparison with the
  // expected list.
  for (std::size_t e; (e = out.find('\n', a)) != std::string::npos; a = e + 1)
    lines.push_back(out.substr(a, e - a));
  return lines;
}

// One exiftool run for every tag the outputs must carry.
void expectShotMetadata(const std::string& file, int w, int h, bool iptc = true) {
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  // With -n exiftool prints stored values instead of descriptions, so the orientation reads as 1
  // and the latitude reference as N. The order of the tags here must match the order of the
  // expected list.
  const auto lines = exiftoolValues(file,
                                    "-Software -Make -n -Orientation -ExifImageWidth "
                                    "-ExifImageHeight -FNumber -GPSLatitudeRef -City");
  const std::vector<std::string> expected = {
      "Vuvudadoveza ROV", "Canon", "1", std::to_string(w),
      std::to_string(h),  "4",     "N", iptc ? "Zandoro" : "-"};
  EXPECT_EQ(lines, expected) << file;
}

TEST(ImageWritersTest, TiffDecodesWithItsSizeDepthCodecAndProfile) {
  test::ScratchFolder dir;
  struct Case {
    int bits;
    TiffCodec codec;
    std::uint16_t compression;
  };
  // 1 and 5 are the values of the TIFF Compression tag for uncompressed and LZW data.
  for (const Case c :
       {Case{16, TiffCodec::none, 1}, Case{16, TiffCodec::lzw, 5}, Case{8, TiffCodec::lzw, 5}}) {
    const auto im = gradient(301, 97, c.bits);
    const auto props = shotProperties(301, 97);
    const std::string path =
        dir.file("out" + std::to_string(c.bits) + std::to_string(c.compression) + ".tif");
    ASSERT_TRUE(writeTiff(path, im, c.codec, {adobeICC(), &props}));
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    ASSERT_TRUE(tif);
    std::uint32_t w = 0, h = 0, iccSize = 0;
    // TIFFGetField leaves its argument untouched when a tag is absent, so the predictor starts at
    // 1, meaning none, and still has that value for an uncompressed file.
    std::uint16_t bps = 0, spp = 0, comp = 0, predictor = 1;
    void* icc = nullptr;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &comp);
    TIFFGetField(tif, TIFFTAG_PREDICTOR, &predictor);
    // libtiff keeps ownership of the profile bytes, so they have to be compared before TIFFClose.
    ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_ICCPROFILE, &iccSize, &icc));
    EXPECT_EQ(w, 301u);
    EXPECT_EQ(h, 97u);
    EXPECT_EQ(bps, c.bits);
    EXPECT_EQ(spp, 3);
    EXPECT_EQ(comp, c.compression);
    EXPECT_EQ(predictor, c.codec == TiffCodec::lzw ? 2 : 1);
    EXPECT_EQ(std::vector<std::uint8_t>(static_cast<std::uint8_t*>(icc),
                                        static_cast<std::uint8_t*>(icc) + iccSize),
              adobeICC());
    // Lossless either way: every row reads back as written.
    std::vector<std::uint8_t> row(TIFFScanlineSize(tif));
    bool same = true;
    for (std::uint32_t y = 0; y < h; ++y) {
      // Rows are read in ascending order, since LZW data within a strip can only be decoded from
      // its start.
      TIFFReadScanline(tif, row.data(), y);
      // The offset counts samples, not bytes: row 2 starts at sample 1806 at either depth, and the
      // pointer type scales it. The length compared is in bytes, 903 for an 8-bit row and 1806 for
      // a 16-bit one.
      const std::size_t o = static_cast<std::size_t>(y) * 301 * 3;
      same &= c.bits == 8 ? std::memcmp(row.data(), im.data8.data() + o, row.size()) == 0
                          : std::memcmp(row.data(), im.data16.data() + o, row.size()) == 0;
    }
    EXPECT_TRUE(same);
    TIFFClose(tif);
    expectShotMetadata(path, 301, 97);
  }
}

TEST(ImageWritersTest, JpegDecodesWithItsSizeAndProfile) {
  test::ScratchFolder dir;
  const auto im = gradient(160, 120, 8);
  const auto props = shotProperties(160, 120);
  const std::string path = dir.file("out.jpg");
  ASSERT_TRUE(writeJpeg(path, im, 0.97, {adobeICC(), &props}));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, bytes.data(), bytes.size());
  // libjpeg discards APP2 markers, where the ICC profile lives, unless told to keep them, and this
  // must be said before the header is read.
  jpeg_save_markers(&d, JPEG_APP0 + 2, 0xFFFF);
  ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
  JOCTET* icc = nullptr;
  unsigned int iccLen = 0;
  ASSERT_TRUE(jpeg_read_icc_profile(&d, &icc, &iccLen));
  EXPECT_EQ(std::vector<std::uint8_t>(icc, icc + iccLen), adobeICC());
  // The profile was joined from its markers into a buffer from malloc, which belongs to the
  // caller.
  std::free(icc);
  EXPECT_EQ(d.image_width, 160u);
  EXPECT_EQ(d.image_height, 120u);
  EXPECT_EQ(d.num_components, 3);
  jpeg_destroy_decompress(&d);
  expectShotMetadata(path, 160, 120);
  // A JPEG wants 8-bit samples.
  EXPECT_FALSE(writeJpeg(dir.file("deep.jpg"), gradient(8, 8, 16), 0.9));
}

TEST(ImageWritersTest, Heif10DecodesWithTenBitsAndItsProfile) {
  ZAFOLVI_X265_LEAKS_IGNORED;
  test::ScratchFolder dir;
  const auto im = gradient(128, 80, 16);
  const auto props = shotProperties(128, 80);
  const std::string path = dir.file("out.heic");
  ASSERT_TRUE(writeHeif10(path, im, 0.9, adobeICC(), &props));
  heif_context* ctx = heif_context_alloc();
  ASSERT_EQ(heif_context_read_from_file(ctx, path.c_str(), nullptr).code, heif_error_Ok);
  heif_image_handle* h = nullptr;
  ASSERT_EQ(heif_context_get_primary_image_handle(ctx, &h).code, heif_error_Ok);
  EXPECT_EQ(heif_image_handle_get_width(h), 128);
  EXPECT_EQ(heif_image_handle_get_height(h), 80);
  EXPECT_EQ(heif_image_handle_get_luma_bits_per_pixel(h), 10);
  // The size is asked for first because the library copies the profile into a buffer that must
  // already be large enough.
  const size_t iccSize = heif_image_handle_get_raw_color_profile_size(h);
  std::vector<std::uint8_t> icc(iccSize);
  ASSERT_GT(iccSize, 0u);
  heif_image_handle_get_raw_color_profile(h, icc.data());
  EXPECT_EQ(icc, adobeICC());
  heif_item_id exifId = 0;
  EXPECT_EQ(heif_image_handle_get_list_of_metadata_block_IDs(h, "Exif", &exifId, 1), 1);
  // Decodes to 10-bit RGB close to what went in.
  heif_image* out = nullptr;
  ASSERT_EQ(
      heif_decode_image(h, &out, heif_colorspace_RGB, heif_chroma_interleaved_RRGGBB_LE, nullptr)
          .code,
      heif_error_Ok);
  // The stride is in bytes and may exceed the width of a row, so rows are addressed through it and
  // not through the image width.
  int stride = 0;
  const std::uint8_t* plane = heif_image_get_plane_readonly(out, heif_channel_interleaved, &stride);
  // Green of pixel (20, 10), inside a smooth stretch of the gradient.
  const std::uint8_t* g = plane + 10 * stride + 2 * (3 * 20 + 1);
  // Each sample is two bytes, low byte first. The source value 33239 becomes 519 in 10 bits, and a
  // difference of 12 is allowed because the encoding is lossy.
  EXPECT_NEAR(g[0] | g[1] << 8, im.data16[(10 * 128 + 20) * 3 + 1] >> 6, 12);
  heif_image_release(out);
  heif_image_handle_release(h);
  heif_context_free(ctx);
  expectShotMetadata(path, 128, 80, /*iptc=*/false);  // HEIF carries Exif only
}

// The tags that readers of TIFF and JPEG files expect, with the output's own
// colour space: sRGB is 1, any other profile 0xFFFF (uncalibrated).
TEST(ImageWritersTest, TiffAndJpegCarryTheExifThatReadersExpect) {
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  test::ScratchFolder dir;
  const auto& srgb = ColorSpace::named(ColorSpace::Named::sRGB)->iccData();
  struct Case {
    const char* file;
    const std::vector<std::uint8_t>* icc;
    std::vector<std::string> expected;  // versions, colour space, resolution, YCbCr layout
  };
  // The shot's properties contain none of these tags, so the values must come from the writers.
  // The last two columns describe YCbCr samples; the TIFF rows expect them to be missing.
  const Case cases[] = {
      {"srgb.tif", &srgb, {"0232", "0100", "1", "72", "72", "2", "-", "-"}},
      {"adobe.tif", &adobeICC(), {"0232", "0100", "65535", "72", "72", "2", "-", "-"}},
      {"srgb.jpg", &srgb, {"0232", "0100", "1", "72", "72", "2", "1", "1 2 3 0"}},
      {"adobe.jpg", &adobeICC(), {"0232", "0100", "65535", "72", "72", "2", "1", "1 2 3 0"}},
  };
  for (const auto& c : cases) {
    const std::string path = dir.file(c.file);
    const auto props = shotProperties(64, 48);
    const WriteOptions options{*c.icc, &props};
    if (path.ends_with(".tif"))
      ASSERT_TRUE(writeTiff(path, gradient(64, 48, 16), TiffCodec::none, options));
    else
      ASSERT_TRUE(writeJpeg(path, gradient(64, 48, 8), 0.9, options));
    EXPECT_EQ(exiftoolValues(path,
                             "-n -ExifVersion -FlashpixVersion -ColorSpace -XResolution "
                             "-YResolution -ResolutionUnit -YCbCrPositioning "
                             "-ComponentsConfiguration"),
              c.expected)
        << c.file;
  }
}

// A shot's own IFD0 (a RAW file's, say) describes another file's layout:
// none of it may reach the directory of the TIFF written, only the texts.
TEST(ImageWritersTest, TiffKeepsItsOwnLayoutWhateverTheShotsDirectorySays) {
  using P = ImageProperties;
  test::ScratchFolder dir;
  auto props = shotProperties(40, 30);
  // The layout values contradict the image written, such as a width of 9999 against 40 and 8 bits
  // against 16, so a copied one would show.
  for (const auto& v :
       {P::integer("Exif.Image.ImageWidth", 4, 9999), P::integer("Exif.Image.BitsPerSample", 3, 8),
        P::integer("Exif.Image.StripOffsets", 4, 12),
        P::integer("Exif.Image.JPEGInterchangeFormat", 4, 8),
        P::integer("Exif.Image.NewSubfileType", 4, 1),
        P::text("Exif.Image.ImageDescription", "Laguna")})
    props.tiff->values.push_back(v);
  const std::string path = dir.file("layout.tif");
  const auto im = gradient(40, 30, 16);
  ASSERT_TRUE(writeTiff(path, im, TiffCodec::none, {{}, &props}));
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  ASSERT_TRUE(tif);
  std::uint32_t w = 0, subfile = 0;
  std::uint16_t bps = 0;
  char* description = nullptr;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bps);
  EXPECT_EQ(w, 40u);
  EXPECT_EQ(bps, 16);
  EXPECT_FALSE(TIFFGetField(tif, TIFFTAG_JPEGIFOFFSET, &subfile));
  // The tag may be absent or 0, but not the 1 from the shot, which would mark the image as a
  // reduced version of another.
  EXPECT_FALSE(TIFFGetField(tif, TIFFTAG_SUBFILETYPE, &subfile) && subfile != 0);
  ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &description));
  EXPECT_STREQ(description, "Laguna");
  std::vector<std::uint16_t> row(40 * 3);
  // Row 29 is the last of 30. Its 120 samples (40 pixels of 3) are compared with the tail of the
  // source buffer, so wrong strip offsets would give other data.
  ASSERT_EQ(TIFFReadScanline(tif, row.data(), 29), 1);
  EXPECT_EQ(row, std::vector<std::uint16_t>(im.data16.end() - 120, im.data16.end()));
  TIFFClose(tif);
}

// The fraction is scaled to 0 to 100 and clamped at both ends, so 1.7 gives 100 and not 170. NaN
// has no place in that range and gives 90.
TEST(ImageWritersTest, HeifQualityIsLimitedToOne) {
  EXPECT_EQ(heifQuality(1.0), 100);
  EXPECT_EQ(heifQuality(1.7), 100);
  EXPECT_EQ(heifQuality(0.9), 90);
  EXPECT_EQ(heifQuality(-0.5), 0);
  EXPECT_EQ(heifQuality(NAN), 90);
}

TEST(ImageWritersTest, FailuresLeaveNoFileAndNeverReplaceOne) {
  ZAFOLVI_X265_LEAKS_IGNORED;
  test::ScratchFolder dir;
  const auto im16 = gradient(32, 16, 16);
  const auto im8 = gradient(32, 16, 8);
  const std::string taken = dir.file("taken");
  // The unnamed stream closes at the end of this statement, so "keep" is on disk before the
  // writers run.
  std::ofstream(taken) << "keep";
  EXPECT_FALSE(writeTiff(taken, im16, TiffCodec::lzw));
  EXPECT_FALSE(writeJpeg(taken, im8, 0.9));
  EXPECT_FALSE(writeHeif10(taken, im16, 0.9, {}));
  std::ifstream in(taken);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "keep");
  // A missing folder, and images whose buffer does not match their size.
  EXPECT_FALSE(writeHeif10(dir.file("none/out.heic"), im16, 0.9, {}));
  RgbImage broken = im16;
  // One sample short: 1535 instead of 32 * 16 * 3 = 1536.
  broken.data16.pop_back();
  EXPECT_FALSE(writeTiff(dir.file("broken.tif"), broken, TiffCodec::none));
  EXPECT_FALSE(writeHeif10(dir.file("broken.heic"), broken, 0.9, {}));
  EXPECT_FALSE(writeHeif10(dir.file("eight.heic"), im8, 0.9, {}));
  std::size_t entries = 0;
  // Counting every entry also catches partial or temporary files left behind under other names.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // only the file that was there
}

}  // namespace
}  // namespace zafolvi::platform
