// The edges between our code and the C libraries that encode images: growing
// output buffers owned once, failures of our callbacks reported through the
// library's own error path (never a C++ exception through C frames), and no
// process-wide state touched.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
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

// Memory running out inside the encoders' output callbacks, after their
// buffers have grown, gives a failure and nothing worse: no double free, no
// exception through the C library. Each encoder runs in a fresh process (a
// death test re-run of this one), whose address space is limited a little
// above what it already uses.
TEST(LibrerieCTest, MemoryRunningOutInsideACallbackIsAPlainFailure) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' allocators stop the process when memory runs out";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int w = 4000, h = 3000;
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
  auto limitaEProva = [](const std::function<bool()>& fallisce) {
    long pagine = 0;
    std::ifstream("/proc/self/statm") >> pagine;
    const rlim_t limite =
        static_cast<rlim_t>(pagine) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (4u << 20);
    const rlimit r{limite, limite};
    if (setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(3);
    std::_Exit(fallisce() ? 0 : 1);
  };
  for (const auto& [nome, fallisce] : casi)
    EXPECT_EXIT(limitaEProva(fallisce), ::testing::ExitedWithCode(0), "") << nome;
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
