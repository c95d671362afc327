/*
 * Encodes 8-bit grey or RGB pixels as PNG, either into a vector or into an output file. Both
 * public functions share one encoder and differ in the write callback and the pointer handed to
 * it. Callbacks report failure through png_error, which jumps back into the encoder; it frees the
 * libpng structures and returns false.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <limits>

#include "platform/SafeOutput.h"

namespace zafolvi::platform {
namespace {

// No C++ exception may cross libpng: a failed growth leaves through
// libpng's own error path, once the handler's frame holds no object.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  // The pointer given to png_set_write_fn comes back untyped, so this cast must match what
  // encodePng passes.
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool ok = true;
  try {
    out->insert(out->end(), data, data + length);
  } catch (...) {
    ok = false;
  }
  if (!ok) png_error(png, "out of memory");
}

// Rows go to the output file as libpng compresses them.
void writeToOutput(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<SafeOutput*>(png_get_io_ptr(png));
  if (!out->write(data, length)) png_error(png, "write failed");
}

void noFlush(png_structp) {}

// libpng reports errors by longjmp; the handler must not print or exit.
void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// Encodes through `writeFn`, which gets `io` as its pointer.
bool encodeTo(png_rw_ptr writeFn, void* io, const std::uint8_t* pixels, int width, int height,
              PngKind kind) {
  if (!pixels || width <= 0 || height <= 0) return false;
  const int channels = kind == PngKind::gray8 ? 1 : 3;
  // Computed in 64 bits, since the product can exceed int: an RGB width of 800,000,000 would need
  // 2,400,000,000 samples a row.
  if (static_cast<long long>(width) * channels > std::numeric_limits<int>::max()) return false;
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in any libpng call below returns here with a nonzero value. The jump runs no
  // destructors, so locals of this function must stay plain types; png and info are not changed
  // after setjmp, so they are still valid for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, io, writeFn, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               kind == PngKind::gray8 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * stride));
  // Writes the closing chunk, and can still fail through the jump above.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const std::uint8_t* pixels, int width,
                                                   int height, PngKind kind) {
  std::vector<std::uint8_t> out;
  if (!encodeTo(appendBytes, &out, pixels, width, height, kind)) return std::nullopt;
  return out;
}

bool writePng(const OutputPlace& path, const std::uint8_t* pixels, int width, int height,
              PngKind kind) {
  // The encoder makes the same check, but only after the output would have been opened; here bad
  // arguments fail before that.
  if (!pixels || width <= 0 || height <= 0) return false;
  SafeOutput out;
  if (!out.open(path)) return false;
  if (!encodeTo(writeToOutput, &out, pixels, width, height, kind)) return false;
  // Reached only once the whole image has been encoded and every write accepted, so a partial PNG
  // is never committed.
  return out.commit();
}

}  // namespace zafolvi::platform
