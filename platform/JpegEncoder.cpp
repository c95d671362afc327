#include "platform/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>

#include <jpeglib.h>

namespace zafolvi::platform {

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(err->jump, 1);
}

void silent(j_common_ptr, int) {}

}  // namespace

int jpegQuality(double quality) {
  if (!std::isfinite(quality)) quality = 0.9;
  const int q = static_cast<int>(std::lround(quality * 100.0));
  return q < 1 ? 1 : (q > 100 ? 100 : q);
}

namespace {

// The part that runs under setjmp, kept apart so no caller-modified local
// lives across the jump.
std::optional<std::vector<std::uint8_t>> compress(const std::uint8_t* pixels, int width, int height,
                                                  int components, const JpegOptions& options,
                                                  std::size_t pitch) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  // libjpeg owns the output buffer until we free it, also after an error.
  unsigned char* volatile buffer = nullptr;
  unsigned long size = 0;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = onError;
  err.pub.emit_message = silent;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return std::nullopt;
  }
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, jpegQuality(options.quality), TRUE);
  if (components == 3 && options.fullChroma) {
    for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  buffer = out;
  if (!options.exif.empty())
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, options.exif.data(), static_cast<unsigned>(options.exif.size()));
  if (!options.icc.empty())
    jpeg_write_icc_profile(&cinfo, options.icc.data(), static_cast<unsigned>(options.icc.size()));
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rowPtr = const_cast<JSAMPROW>(pixels + pitch * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &rowPtr, 1);
    buffer = out;  // the destination may grow its buffer while writing
  }
  jpeg_finish_compress(&cinfo);
  std::vector<std::uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeJpeg(std::span<const std::uint8_t> pixels, int width,
                                                     int height, int components,
                                                     const JpegOptions& options, std::size_t stride) {
  if (width <= 0 || height <= 0 || width > 65500 || height > 65500) return std::nullopt;
  if (components != 1 && components != 3) return std::nullopt;
  const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
  const std::size_t pitch = stride == 0 ? row : stride;
  if (pitch < row) return std::nullopt;
  if (pixels.size() < pitch * static_cast<std::size_t>(height - 1) + row) return std::nullopt;
  // An APP1 segment holds at most 65533 bytes of payload.
  if (options.exif.size() > 65533) return std::nullopt;
  return compress(pixels.data(), width, height, components, options, pitch);
}

}  // namespace zafolvi::platform
