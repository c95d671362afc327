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
    d->grow(cinfo, 64 * 1024, 0);
  }
  // Called when the buffer is full: all of it is output. free_in_buffer is
  // not to be trusted here: libjpeg-turbo's entropy coder keeps its own copy
  // of the position and calls this without storing it back first.
  static boolean empty(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->grow(cinfo, d->capacity * 2, d->capacity);
    return TRUE;
  }
  static void term(j_compress_ptr) {}

  void grow(j_compress_ptr cinfo, std::size_t to, std::size_t used) {
    void* bigger = to > capacity ? std::realloc(data, to) : nullptr;
    if (!bigger) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
    data = static_cast<unsigned char*>(bigger);
    capacity = to;
    pub.next_output_byte = data + used;
    pub.free_in_buffer = capacity - used;
  }
};

// Blocks of compressed bytes written to the output as they fill; a failed
// write goes out through libjpeg's own error path. The block is freed by
// its owner on every way out.
struct StreamDestination {
  static constexpr std::size_t kBlock = 256 * 1024;
  jpeg_destination_mgr pub;
  SafeOutput* out = nullptr;
  unsigned char* data = nullptr;

  ~StreamDestination() { std::free(data); }

  static void init(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<StreamDestination*>(cinfo->dest);
    d->data = static_cast<unsigned char*>(std::malloc(kBlock));
    if (!d->data) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 11);
    d->reset();
  }
  // Called when the block is full: all of it is output (free_in_buffer is
  // stale here, as for the memory destination).
  static boolean empty(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<StreamDestination*>(cinfo->dest);
    if (!d->out->write(d->data, kBlock)) ERREXIT(cinfo, JERR_FILE_WRITE);
    d->reset();
    return TRUE;
  }
  static void term(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<StreamDestination*>(cinfo->dest);
    if (!d->out->write(d->data, kBlock - d->pub.free_in_buffer)) ERREXIT(cinfo, JERR_FILE_WRITE);
  }
  void reset() {
    pub.next_output_byte = data;
    pub.free_in_buffer = kBlock;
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
// lives across the jump. The destination belongs to the caller and outlives
// the jump.
bool compress(jpeg_destination_mgr* dest, const std::uint8_t* pixels, int width, int height,
              int components, const JpegOptions& options, std::size_t pitch) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = onError;
  err.pub.emit_message = silent;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  cinfo.dest = dest;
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
  if (!options.iptc.empty())
    jpeg_write_marker(&cinfo, JPEG_APP0 + 13, options.iptc.data(),
                      static_cast<unsigned>(options.iptc.size()));
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rowPtr = const_cast<JSAMPROW>(pixels + pitch * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &rowPtr, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// The row pitch of a valid request; nothing on bad sizes.
std::optional<std::size_t> checkedPitch(std::span<const std::uint8_t> pixels, int width, int height,
                                        int components, const JpegOptions& options,
                                        std::size_t stride) {
  if (width <= 0 || height <= 0 || width > 65500 || height > 65500) return std::nullopt;
  if (components != 1 && components != 3) return std::nullopt;
  const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
  const std::size_t pitch = stride == 0 ? row : stride;
  if (pitch < row) return std::nullopt;
  if (pixels.size() < pitch * static_cast<std::size_t>(height - 1) + row) return std::nullopt;
  // An APP segment holds at most 65533 bytes of payload.
  if (options.exif.size() > 65533 || options.iptc.size() > 65533) return std::nullopt;
  return pitch;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeJpeg(std::span<const std::uint8_t> pixels, int width,
                                                    int height, int components,
                                                    const JpegOptions& options,
                                                    std::size_t stride) {
  const auto pitch = checkedPitch(pixels, width, height, components, options, stride);
  if (!pitch) return std::nullopt;
  // Outlives the jump: the bytes are freed by its destructor on every way out.
  Destination dest;
  dest.pub.init_destination = Destination::init;
  dest.pub.empty_output_buffer = Destination::empty;
  dest.pub.term_destination = Destination::term;
  if (!compress(&dest.pub, pixels.data(), width, height, components, options, *pitch))
    return std::nullopt;
  return std::vector<std::uint8_t>(dest.data, dest.data + dest.size());
}

bool writeJpegTo(SafeOutput& out, std::span<const std::uint8_t> pixels, int width, int height,
                 int components, const JpegOptions& options, std::size_t stride) {
  const auto pitch = checkedPitch(pixels, width, height, components, options, stride);
  if (!pitch) return false;
  StreamDestination dest;
  dest.out = &out;
  dest.pub.init_destination = StreamDestination::init;
  dest.pub.empty_output_buffer = StreamDestination::empty;
  dest.pub.term_destination = StreamDestination::term;
  return compress(&dest.pub, pixels.data(), width, height, components, options, *pitch);
}

}  // namespace zafolvi::platform
