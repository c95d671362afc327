// The edges between our code and the C libraries that encode images: growing
// output buffers owned once, failures of our callbacks reported through the
// library's own error path (never a C++ exception through C frames), and no
// process-wide state touched.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "platform/ImageWriters.h"
#include "platform/JpegEncoder.h"
#include "platform/PngWriter.h"

namespace zafolvi::platform {
namespace {

std::vector<std::uint8_t> rumore(std::size_t n) {
  std::mt19937 g(7);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(g());
  return v;
}

// JPEG bytes that libjpeg reads back: size and profile.
std::pair<int, std::vector<std::uint8_t>> leggiJpeg(const std::vector<std::uint8_t>& jpeg) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, jpeg.data(), jpeg.size());
  jpeg_save_markers(&d, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&d, TRUE);
  std::vector<std::uint8_t> icc;
  JOCTET* dati = nullptr;
  unsigned int n = 0;
  if (jpeg_read_icc_profile(&d, &dati, &n)) {
    icc.assign(dati, dati + n);
    std::free(dati);
  }
  const int larghezza = static_cast<int>(d.image_width);
  jpeg_destroy_decompress(&d);
  return {larghezza, icc};
}

// Output that outgrows the destination's buffer many times over, profile
// markers included, is whole.
TEST(LibrerieCTest, JpegOutputGrowsWholeInItsOwnBuffer) {
  const int w = 1200, h = 800;
  const auto rgb = rumore(static_cast<std::size_t>(w) * h * 3);
  const auto icc = rumore(200000);
  JpegOptions o;
  o.quality = 1.0;
  o.icc = icc;
  const auto jpeg = encodeJpeg(rgb, w, h, 3, o);
  ASSERT_TRUE(jpeg);
  EXPECT_GT(jpeg->size(), 1000000u);
  const auto [larghezza, letto] = leggiJpeg(*jpeg);
  EXPECT_EQ(larghezza, w);
  EXPECT_EQ(letto, icc);
}

// Memory running out inside the encoders' output callbacks, after their
// buffers have grown, gives a failure and nothing worse: no double free, no
// exception through the C library. Each encoder runs in a child process
// whose address space is limited a little above what it already uses.
TEST(LibrerieCTest, MemoryRunningOutInsideACallbackIsAPlainFailure) {
  const int w = 3000, h = 1500;
  const auto rgb = rumore(static_cast<std::size_t>(w) * h * 3);
  RgbImage tiff;
  tiff.width = w;
  tiff.height = h;
  tiff.bits = 8;
  tiff.data8 = rgb;
  const std::pair<const char*, std::function<bool()>> casi[] = {
      {"jpeg",
       [&] {
         JpegOptions o;
         o.quality = 1.0;
         return !encodeJpeg(rgb, w, h, 3, o);
       }},
      {"png", [&] { return !encodePng(rgb.data(), w, h, PngKind::rgb8); }},
      {"tiff", [&] { return encodeTiff(tiff, TiffCodec::none, {}).empty(); }},
  };
  for (const auto& [nome, fallisce] : casi) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      long pagine = 0;
      std::ifstream("/proc/self/statm") >> pagine;
      const rlim_t limite =
          static_cast<rlim_t>(pagine) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (6u << 20);
      const rlimit r{limite, limite};
      if (setrlimit(RLIMIT_AS, &r) != 0) _exit(3);
      _exit(fallisce() ? 0 : 1);
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    EXPECT_TRUE(WIFEXITED(stato)) << nome << " died of signal " << WTERMSIG(stato);
    if (WIFEXITED(stato)) EXPECT_EQ(WEXITSTATUS(stato), 0) << nome;
  }
}

int messaggi = 0;
void conta(const char*, const char*, va_list) { ++messaggi; }

// Encoding a TIFF leaves libtiff's process-wide handlers as they were.
TEST(LibrerieCTest, TiffEncodingKeepsTheProcessWideHandlers) {
  const TIFFErrorHandler erroriPrima = TIFFSetErrorHandler(conta);
  const TIFFErrorHandler avvisiPrima = TIFFSetWarningHandler(conta);
  RgbImage img;
  img.width = 4;
  img.height = 3;
  img.bits = 16;
  img.data16.assign(img.samples(), 1000);
  EXPECT_FALSE(encodeTiff(img, TiffCodec::lzw, {}).empty());
  EXPECT_EQ(TIFFSetErrorHandler(erroriPrima), &conta);
  EXPECT_EQ(TIFFSetWarningHandler(avvisiPrima), &conta);
  EXPECT_EQ(messaggi, 0);
}

}  // namespace
}  // namespace zafolvi::platform
