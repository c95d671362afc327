#include "platform/JpegEncoder.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// In this order, after cstdio: each needs what comes before it.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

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

// The compressed bytes in a buffer that this destination alone owns and
// grows, so that after any error it is freed exactly once, by its owner.
// Growth uses realloc: no C++ exception can start inside libjpeg's callback;
// a failed growth goes out through libjpeg's own error path.
struct Destination {
  jpeg_destination_mgr pub;
  unsigned char* data = nullptr;
  std::size_t capacity = 0;

  ~Destination() { std::free(data); }
  std::size_t size() const { return capacity - pub.free_in_buffer; }

  static void init(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->grow(cinfo, 64 * 1024);
  }
  // Called when the buffer is full: all of it is output.
  static boolean empty(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->grow(cinfo, d->capacity * 2);
    return TRUE;
  }
  static void term(j_compress_ptr) {}

  void grow(j_compress_ptr cinfo, std::size_t to) {
    const std::size_t used = data ? size() : 0;
    void* bigger = to > capacity ? std::realloc(data, to) : nullptr;
    if (!bigger) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
    data = static_cast<unsigned char*>(bigger);
    capacity = to;
    pub.next_output_byte = data + used;
    pub.free_in_buffer = capacity - used;
  }
};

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
  // Outlives the jump: the bytes are freed by its destructor on every way out.
  Destination dest;
  dest.pub.init_destination = Destination::init;
  dest.pub.empty_output_buffer = Destination::empty;
  dest.pub.term_destination = Destination::term;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = onError;
  err.pub.emit_message = silent;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return std::nullopt;
  }
  jpeg_create_compress(&cinfo);
  cinfo.dest = &dest.pub;
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, jpegQuality(options.quality), TRUE);
  if (components == 3 && options.fullChroma) {
    for (int c = 0; c < 3; ++c)
      cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  if (!options.exif.empty())
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, options.exif.data(),
                      static_cast<unsigned>(options.exif.size()));
  if (!options.icc.empty())
    jpeg_write_icc_profile(&cinfo, options.icc.data(), static_cast<unsigned>(options.icc.size()));
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rowPtr = const_cast<JSAMPROW>(pixels + pitch * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &rowPtr, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::vector<std::uint8_t>(dest.data, dest.data + dest.size());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeJpeg(std::span<const std::uint8_t> pixels, int width,
                                                    int height, int components,
                                                    const JpegOptions& options,
                                                    std::size_t stride) {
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
