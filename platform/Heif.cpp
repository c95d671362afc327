#include "platform/Heif.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/HeifYCbCr.h"
#include "platform/Parallel.h"
#include "platform/SafeOutput.h"

namespace zafolvi::platform {

namespace {

struct ContextDeleter {
  void operator()(heif_context* c) const { heif_context_free(c); }
};
struct ImageDeleter {
  void operator()(heif_image* i) const { heif_image_release(i); }
};
struct EncoderDeleter {
  void operator()(heif_encoder* e) const { heif_encoder_release(e); }
};
struct HandleDeleter {
  void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct OptionsDeleter {
  void operator()(heif_encoding_options* o) const { heif_encoding_options_free(o); }
};
struct NclxDeleter {
  void operator()(heif_color_profile_nclx* n) const { heif_nclx_color_profile_free(n); }
};

heif_error writeToOutput(heif_context*, const void* data, size_t size, void* userdata) {
  auto* out = static_cast<SafeOutput*>(userdata);
  if (out->write(data, size)) return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
  return heif_error{heif_error_Encoding_error, heif_suberror_Cannot_write_output_data, "write"};
}

// x265's own default in libheif is a slow preset that spends four to five
// times as long for a file some 15 % smaller at the same quality setting and
// the same fidelity to the picture; its thread pool would take every core of
// the machine. The fastest preset, on the threads this conversion may use.
// Another HEVC encoder keeps its own settings.
void chooseSpeed(heif_encoder* encoder) {
  const char* name = heif_encoder_get_name(encoder);
  if (!name || !std::strstr(name, "x265")) return;
  heif_encoder_set_parameter_string(encoder, "preset", "ultrafast");
  heif_encoder_set_parameter_string(encoder, "x265:pools", std::to_string(parallelism()).c_str());
}

}  // namespace

int heifQuality(double quality) {
  if (std::isnan(quality)) quality = 0.9;
  quality = std::clamp(quality, 0.0, 1.0);
  return static_cast<int>(std::lround(quality * 100.0));
}

bool writeHeif10(const OutputPlace& destination, const RgbImage& image, double quality,
                 std::span<const std::uint8_t> icc, const ImageProperties* properties) {
  if (!image.valid() || image.bits != 16) return false;
  std::unique_ptr<heif_context, ContextDeleter> ctx(heif_context_alloc());
  if (!ctx) return false;
  heif_encoder* rawEncoder = nullptr;
  if (heif_context_get_encoder_for_format(ctx.get(), heif_compression_HEVC, &rawEncoder).code !=
      heif_error_Ok)
    return false;
  std::unique_ptr<heif_encoder, EncoderDeleter> encoder(rawEncoder);
  if (heif_encoder_set_lossy_quality(encoder.get(), heifQuality(quality)).code != heif_error_Ok)
    return false;
  chooseSpeed(encoder.get());

  // The encoder's own input, made here on every core (the library would
  // convert RGB on one thread, through a 10-bit copy of the whole image).
  heif_image* rawImage = nullptr;
  if (heif_image_create(image.width, image.height, heif_colorspace_YCbCr, heif_chroma_420,
                        &rawImage)
          .code != heif_error_Ok)
    return false;
  std::unique_ptr<heif_image, ImageDeleter> img(rawImage);
  const int cw = (image.width + 1) / 2, ch = (image.height + 1) / 2;
  PianoYCbCr piani[3];
  const heif_channel canali[3] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
  for (int i = 0; i < 3; ++i) {
    const int w = i == 0 ? image.width : cw, h = i == 0 ? image.height : ch;
    if (heif_image_add_plane(img.get(), canali[i], w, h, 10).code != heif_error_Ok) return false;
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(img.get(), canali[i], &stride);
    if (!plane || stride < w * 2 || stride % 2) return false;
    piani[i] = {reinterpret_cast<std::uint16_t*>(plane), stride / 2};
  }
  rgbVersoYCbCr420(image, piani[0], piani[1], piani[2]);
  // What the library's conversion attaches to its result, and the encoder
  // writes into the stream: primaries and transfer unspecified, the BT.601
  // matrix, full range.
  {
    std::unique_ptr<heif_color_profile_nclx, NclxDeleter> sorgente(heif_nclx_color_profile_alloc());
    if (!sorgente) return false;
    sorgente->color_primaries = heif_color_primaries_unspecified;
    sorgente->transfer_characteristics = heif_transfer_characteristic_unspecified;
    sorgente->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
    sorgente->full_range_flag = 1;
    if (heif_image_set_nclx_color_profile(img.get(), sorgente.get()).code != heif_error_Ok)
      return false;
  }
  if (!icc.empty() &&
      heif_image_set_raw_color_profile(img.get(), "prof", icc.data(), icc.size()).code !=
          heif_error_Ok)
    return false;

  std::unique_ptr<heif_encoding_options, OptionsDeleter> options(heif_encoding_options_alloc());
  // The ICC profile carries the colours; the nclx box tells decoders which
  // YCbCr matrix and range the encoder used.
  std::unique_ptr<heif_color_profile_nclx, NclxDeleter> nclx(heif_nclx_color_profile_alloc());
  if (nclx) {
    nclx->color_primaries = heif_color_primaries_unspecified;
    nclx->transfer_characteristics = heif_transfer_characteristic_unspecified;
    nclx->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
    nclx->full_range_flag = 1;
    options->output_nclx_profile = nclx.get();
    options->save_two_colr_boxes_when_ICC_and_nclx_available = 1;
  }
  options->save_alpha_channel = 0;
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_encode_image(ctx.get(), img.get(), encoder.get(), options.get(), &rawHandle)
          .code != heif_error_Ok)
    return false;
  std::unique_ptr<heif_image_handle, HandleDeleter> handle(rawHandle);
  if (properties) {
    if (auto exif = encodeExif(*properties))
      if (heif_context_add_exif_metadata(ctx.get(), handle.get(), exif->data(),
                                         static_cast<int>(exif->size()))
              .code != heif_error_Ok)
        return false;
  }

  SafeOutput out;
  if (!out.open(destination)) return false;
  heif_writer writer{1, writeToOutput};
  if (heif_context_write(ctx.get(), &writer, &out).code != heif_error_Ok) return false;
  return out.commit();
}

}  // namespace zafolvi::platform
