// The HEIF writer makes the encoder's Y, Cb and Cr planes itself. They must
// be the very values the HEIF library's own conversion of the same RGB gives:
// both are encoded losslessly here, decoded to their planes and compared
// sample for sample, at odd and even sizes (the last row and column of a
// chroma block doubled), with black, white and noise.
#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/HeifYCbCr.h"
#include "tests/tools/X265Leaks.h"

namespace zafolvi::platform {
namespace {

struct Piani {
  int w = 0, h = 0;
  std::vector<std::uint16_t> y, cb, cr;
};

heif_error scrivi(heif_context*, const void* dati, size_t n, void* userdata) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(userdata);
  const auto* b = static_cast<const std::uint8_t*>(dati);
  out->insert(out->end(), b, b + n);
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Encodes `img` losslessly and decodes it back to its planes; nothing when
// this system's library has no HEVC encoder or decoder.
std::optional<Piani> senzaPerdite(heif_image* img) {
  std::unique_ptr<heif_context, void (*)(heif_context*)> ctx(heif_context_alloc(),
                                                             heif_context_free);
  heif_encoder* enc = nullptr;
  if (heif_context_get_encoder_for_format(ctx.get(), heif_compression_HEVC, &enc).code !=
      heif_error_Ok)
    return std::nullopt;
  heif_encoder_set_lossless(enc, 1);
  heif_encoder_set_parameter_string(enc, "preset", "ultrafast");
  heif_image_handle* handle = nullptr;
  const heif_error e = heif_context_encode_image(ctx.get(), img, enc, nullptr, &handle);
  heif_encoder_release(enc);
  if (e.code != heif_error_Ok) return std::nullopt;
  heif_image_handle_release(handle);
  std::vector<std::uint8_t> file;
  heif_writer writer{1, scrivi};
  if (heif_context_write(ctx.get(), &writer, &file).code != heif_error_Ok) return std::nullopt;

  std::unique_ptr<heif_context, void (*)(heif_context*)> letto(heif_context_alloc(),
                                                               heif_context_free);
  if (heif_context_read_from_memory_without_copy(letto.get(), file.data(), file.size(), nullptr)
          .code != heif_error_Ok)
    return std::nullopt;
  heif_image_handle* h = nullptr;
  if (heif_context_get_primary_image_handle(letto.get(), &h).code != heif_error_Ok)
    return std::nullopt;
  heif_image* out = nullptr;
  const heif_error d = heif_decode_image(h, &out, heif_colorspace_YCbCr, heif_chroma_420, nullptr);
  heif_image_handle_release(h);
  if (d.code != heif_error_Ok) return std::nullopt;
  Piani p;
  p.w = heif_image_get_width(out, heif_channel_Y);
  p.h = heif_image_get_height(out, heif_channel_Y);
  for (auto [canale, dove] : {std::pair{heif_channel_Y, &p.y}, std::pair{heif_channel_Cb, &p.cb},
                              std::pair{heif_channel_Cr, &p.cr}}) {
    int stride = 0;
    const std::uint8_t* dati = heif_image_get_plane_readonly(out, canale, &stride);
    const int w = heif_image_get_width(out, canale), hh = heif_image_get_height(out, canale);
    for (int r = 0; r < hh; ++r) {
      const auto* riga = reinterpret_cast<const std::uint16_t*>(dati + r * stride);
      dove->insert(dove->end(), riga, riga + w);
    }
  }
  heif_image_release(out);
  return p;
}

RgbImage prova(int w, int h, unsigned seme) {
  RgbImage im;
  im.width = w;
  im.height = h;
  im.data16.resize(im.samples());
  std::mt19937 gen(seme);
  std::uniform_int_distribution<int> u(0, 65535);
  for (std::size_t i = 0; i < im.data16.size(); ++i) {
    const std::size_t pixel = i / 3;
    // A black and a white corner, the rest noise over a ramp.
    if (pixel == 0)
      im.data16[i] = 0;
    else if (pixel + 1 == static_cast<std::size_t>(w) * h)
      im.data16[i] = 65535;
    else
      im.data16[i] = static_cast<std::uint16_t>((u(gen) + (pixel % w) * 997) % 65536);
  }
  return im;
}

TEST(HeifYCbCrTest, PlanesAreTheLibrarysOwnConversion) {
  ZAFOLVI_X265_LEAKS_IGNORED;
  for (const auto& [w, h] :
       {std::pair{40, 30}, std::pair{37, 23}, std::pair{64, 17}, std::pair{9, 40}}) {
    const RgbImage im = prova(w, h, static_cast<unsigned>(w * 100 + h));
    // The library's route: 10-bit interleaved RGB, converted by it.
    heif_image* rgb = nullptr;
    ASSERT_EQ(
        heif_image_create(w, h, heif_colorspace_RGB, heif_chroma_interleaved_RRGGBB_LE, &rgb).code,
        heif_error_Ok);
    ASSERT_EQ(heif_image_add_plane(rgb, heif_channel_interleaved, w, h, 10).code, heif_error_Ok);
    int stride = 0;
    std::uint8_t* p = heif_image_get_plane(rgb, heif_channel_interleaved, &stride);
    for (int r = 0; r < h; ++r)
      for (int i = 0; i < w * 3; ++i) {
        const std::uint16_t v = im.data16[static_cast<std::size_t>(r * w * 3 + i)] >> 6;
        p[r * stride + 2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        p[r * stride + 2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
      }
    const auto libreria = senzaPerdite(rgb);
    heif_image_release(rgb);
    if (!libreria) GTEST_SKIP() << "no HEVC encoder and decoder in this system's HEIF library";

    // Ours, straight into the planes.
    heif_image* ycc = nullptr;
    ASSERT_EQ(heif_image_create(w, h, heif_colorspace_YCbCr, heif_chroma_420, &ycc).code,
              heif_error_Ok);
    PianoYCbCr piani[3];
    const heif_channel canali[3] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(
          heif_image_add_plane(ycc, canali[i], i ? (w + 1) / 2 : w, i ? (h + 1) / 2 : h, 10).code,
          heif_error_Ok);
      std::uint8_t* dati = heif_image_get_plane(ycc, canali[i], &stride);
      piani[i] = {reinterpret_cast<std::uint16_t*>(dati), stride / 2};
    }
    rgbVersoYCbCr420(im, piani[0], piani[1], piani[2]);
    const auto nostri = senzaPerdite(ycc);
    heif_image_release(ycc);
    ASSERT_TRUE(nostri);

    EXPECT_EQ(nostri->w, libreria->w);
    EXPECT_EQ(nostri->h, libreria->h);
    EXPECT_EQ(nostri->y, libreria->y) << w << " x " << h;
    EXPECT_EQ(nostri->cb, libreria->cb) << w << " x " << h;
    EXPECT_EQ(nostri->cr, libreria->cr) << w << " x " << h;
  }
}

}  // namespace
}  // namespace zafolvi::platform
