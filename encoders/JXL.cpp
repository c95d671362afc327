/*
 * Encodes 16-bit RGB through libjxl in two forms: one square tile on the calling thread, or a
 * whole photo with profile and Exif on a worker pool. Both settle the container, size and colour
 * before adding the single frame, then close the input and let one shared loop drain the output. A
 * refused size, colour or frame step ends in nullopt, with the smart pointers releasing libjxl's
 * objects on the way out.
 */
#include "encoders/JXL.h"

#include <jxl/encode.h>
#include <jxl/thread_parallel_runner.h>
#include <jxl/version.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace zafolvi::JXL {

namespace {

#if JPEGXL_NUMERIC_VERSION >= JPEGXL_COMPUTE_NUMERIC_VERSION(0, 9, 0)
// From libjxl 0.9 the library supplies the quality mapping itself; older builds take the formula
// in distanzaDaQualita.
#define ZAFOLVI_JXL_HAS_DISTANCE_FROM_QUALITY 1
#endif

struct EncoderDeleter {
  void operator()(JxlEncoder* e) const { JxlEncoderDestroy(e); }
};
// The runner is an opaque void pointer, so unique_ptr needs this type to know how to release it.
struct RunnerDeleter {
  void operator()(void* r) const { JxlThreadParallelRunnerDestroy(r); }
};
using Encoder = std::unique_ptr<JxlEncoder, EncoderDeleter>;
using Runner = std::unique_ptr<void, RunnerDeleter>;

// Three interleaved channels in the machine's byte order. The last 0 means rows are packed without
// padding, which matches the exact sample count that dimensioniValide demands.
constexpr JxlPixelFormat kFormato{3, JXL_TYPE_UINT16, JXL_NATIVE_ENDIAN, 0};
constexpr int kSforzoFoto = 7;

bool dimensioniValide(std::size_t campioni, std::uint32_t w, std::uint32_t h) {
  // The product is taken in 128 bits because two 32-bit sides times 3 can pass 64 bits, and a
  // wrapped result could match a small buffer. A 256 x 256 tile needs exactly 196608 samples.
  return w > 0 && h > 0 &&
         static_cast<unsigned __int128>(w) * h * 3 == static_cast<unsigned __int128>(campioni);
}

// Drains the encoder into a buffer of `iniziale` bytes, doubled whenever
// libjxl asks for more room; the result is exactly what libjxl wrote.
std::optional<std::vector<std::uint8_t>> scarica(JxlEncoder* enc, std::size_t iniziale) {
  // The starting size must not be zero, since doubling zero would never make room; both callers
  // pass a floor.
  std::vector<std::uint8_t> out(iniziale);
  std::size_t scritti = 0;
  for (;;) {
    // The pointer is rebuilt from the offset on each pass because resize may move the storage. If
    // 65536 bytes fill up, the buffer grows to 131072 and writing resumes at offset 65536.
    std::uint8_t* next = out.data() + scritti;
    std::size_t liberi = out.size() - scritti;
    const JxlEncoderStatus stato = JxlEncoderProcessOutput(enc, &next, &liberi);
    scritti = static_cast<std::size_t>(next - out.data());
    if (stato == JXL_ENC_SUCCESS) {
      out.resize(scritti);
      return out;
    }
    if (stato != JXL_ENC_NEED_MORE_OUTPUT) return std::nullopt;
    out.resize(out.size() * 2);
  }
}

std::size_t byteDi(std::span<const std::uint16_t> campioni) {
  return campioni.size() * sizeof(std::uint16_t);
}

}  // namespace

float distanzaDaQualita(float qualita) {
#ifdef ZAFOLVI_JXL_HAS_DISTANCE_FROM_QUALITY
  return JxlEncoderDistanceFromQuality(qualita);
#else
  // The mapping libjxl adopted later, so files do not depend on its version.
  if (qualita >= 100.0f) return 0.0f;
  // Quality 90 gives 0.1 + 10 x 0.09 = 1.0.
  if (qualita >= 30.0f) return 0.1f + (100.0f - qualita) * 0.09f;
  // The quadratic meets the line above at quality 30, where both give 6.4, and reaches 25 at
  // quality 0.
  return 53.0f / 3000.0f * qualita * qualita - 23.0f / 20.0f * qualita + 25.0f;
#endif
}

float distanza(double qualita) {
  // Capping at 0.99 keeps quality 1 from mapping to distance 0, which codifica would take as
  // lossless. With the formula above, 1.0 and 0.99 both give 0.19, and 0.9 gives 1.0.
  const auto q = static_cast<float>(std::min(qualita, 0.99) * 100.0);
  return std::max(distanzaDaQualita(q), 0.1f);
}

std::optional<std::vector<std::uint8_t>> codifica(std::span<const std::uint16_t> campioni,
                                                  std::uint32_t lato, float distanza, int sforzo) {
  // A NaN distance fails the <= 0 test below, so without this check it would go to libjxl as a
  // lossy setting.
  if (!dimensioniValide(campioni.size(), lato, lato) || std::isnan(distanza)) return std::nullopt;
  Encoder enc(JxlEncoderCreate(nullptr));
  if (!enc) return std::nullopt;
  if (JxlEncoderUseContainer(enc.get(), JXL_FALSE) != JXL_ENC_SUCCESS) return std::nullopt;

  const bool lossless = distanza <= 0;
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = info.ysize = lato;
  info.intrinsic_xsize = info.intrinsic_ysize = lato;
  info.bits_per_sample = 16;
  info.num_color_channels = 3;
  info.alpha_bits = 0;
  // Lossless coding needs the samples kept in their original colour space; for lossy coding libjxl
  // may convert them to its own internal one.
  info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
  if (JxlEncoderSetBasicInfo(enc.get(), &info) != JXL_ENC_SUCCESS) return std::nullopt;

  // The DNG writer's linear samples: Rec. 2020 primaries, D65, linear.
  JxlColorEncoding colore;
  // Clears the members not set below, such as the custom chromaticities and gamma, so that none
  // holds an indeterminate value.
  std::memset(&colore, 0, sizeof colore);
  colore.color_space = JXL_COLOR_SPACE_RGB;
  colore.white_point = JXL_WHITE_POINT_D65;
  // Rec. 2100 uses the same primaries as Rec. 2020.
  colore.primaries = JXL_PRIMARIES_2100;
  colore.transfer_function = JXL_TRANSFER_FUNCTION_LINEAR;
  colore.rendering_intent = JXL_RENDERING_INTENT_PERCEPTUAL;
  if (JxlEncoderSetColorEncoding(enc.get(), &colore) != JXL_ENC_SUCCESS) return std::nullopt;

  JxlEncoderFrameSettings* frame = JxlEncoderFrameSettingsCreate(enc.get(), nullptr);
  if (!frame) return std::nullopt;
  const JxlEncoderStatus qualita = lossless ? JxlEncoderSetFrameLossless(frame, JXL_TRUE)
                                            : JxlEncoderSetFrameDistance(frame, distanza);
  if (qualita != JXL_ENC_SUCCESS) return std::nullopt;
  JxlEncoderFrameSettingsSetOption(frame, JXL_ENC_FRAME_SETTING_EFFORT, sforzo);
  if (JxlEncoderAddImageFrame(frame, &kFormato, campioni.data(), byteDi(campioni)) !=
      JXL_ENC_SUCCESS)
    return std::nullopt;
  // Tells libjxl that no other frame follows; until then it cannot finish the stream, so this must
  // come before scarica.
  JxlEncoderCloseInput(enc.get());
  // Starts at one byte per sample, half the raw size, so a 256 x 256 tile gets 196608 bytes.
  return scarica(enc.get(), std::max<std::size_t>(campioni.size(), 65536));
}

std::optional<std::vector<std::uint8_t>> codificaFoto(
    std::span<const std::uint16_t> campioni, std::uint32_t larghezza, std::uint32_t altezza,
    std::span<const std::uint8_t> icc, std::span<const std::uint8_t> exif, double qualita) {
  // A NaN quality would reach libjxl as a NaN distance, which it does not check.
  if (!dimensioniValide(campioni.size(), larghezza, altezza) || std::isnan(qualita))
    return std::nullopt;
  // Declared before the encoder so that the encoder, which refers to it, is
  // always destroyed first.
  Runner runner;
  Encoder enc(JxlEncoderCreate(nullptr));
  if (!enc) return std::nullopt;
  runner.reset(
      JxlThreadParallelRunnerCreate(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads()));
  // If the pool could not be created, the encoder keeps its default and works on the calling
  // thread.
  if (runner) JxlEncoderSetParallelRunner(enc.get(), JxlThreadParallelRunner, runner.get());
  if (JxlEncoderUseContainer(enc.get(), JXL_TRUE) != JXL_ENC_SUCCESS) return std::nullopt;
  // Boxes must be enabled before JxlEncoderAddBox, and they exist only in the container form
  // chosen above.
  if (JxlEncoderUseBoxes(enc.get()) != JXL_ENC_SUCCESS) return std::nullopt;

  // Qualities between 0.99 and 0.999 stay lossy and share the distance of 0.99, because distanza
  // caps them there.
  const bool lossless = qualita >= 0.999;
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = larghezza;
  info.ysize = altezza;
  info.bits_per_sample = 16;
  info.num_color_channels = 3;
  info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
  if (JxlEncoderSetBasicInfo(enc.get(), &info) != JXL_ENC_SUCCESS) return std::nullopt;

  if (!icc.empty()) {
    // The pixels were rendered in this profile's space: a refused profile
    // cannot be swapped for sRGB without converting them, so it fails.
    if (JxlEncoderSetICCProfile(enc.get(), icc.data(), icc.size()) != JXL_ENC_SUCCESS)
      return std::nullopt;
  } else {
    JxlColorEncoding srgb;
    JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
    if (JxlEncoderSetColorEncoding(enc.get(), &srgb) != JXL_ENC_SUCCESS) return std::nullopt;
  }

  if (!exif.empty()) {
    // Four zero bytes: the TIFF header starts right after this offset field.
    std::vector<std::uint8_t> box(4 + exif.size(), 0);
    std::copy(exif.begin(), exif.end(), box.begin() + 4);
    const JxlBoxType tipo = {'E', 'x', 'i', 'f'};
    // The final JXL_FALSE stores the Exif block as it is, without Brotli compression.
    JxlEncoderAddBox(enc.get(), tipo, box.data(), box.size(), JXL_FALSE);
  }
  // Ends the boxes only; the image frame can still be added until the input is closed.
  JxlEncoderCloseBoxes(enc.get());

  JxlEncoderFrameSettings* frame = JxlEncoderFrameSettingsCreate(enc.get(), nullptr);
  if (!frame) return std::nullopt;
  const JxlEncoderStatus stato = lossless ? JxlEncoderSetFrameLossless(frame, JXL_TRUE)
                                          : JxlEncoderSetFrameDistance(frame, distanza(qualita));
  if (stato != JXL_ENC_SUCCESS) return std::nullopt;
  JxlEncoderFrameSettingsSetOption(frame, JXL_ENC_FRAME_SETTING_EFFORT, kSforzoFoto);
  if (JxlEncoderAddImageFrame(frame, &kFormato, campioni.data(), byteDi(campioni)) !=
      JXL_ENC_SUCCESS)
    return std::nullopt;
  JxlEncoderCloseInput(enc.get());
  // Starts at half a byte per sample and at least 1 MiB: a 4000 x 3000 photo has 36,000,000
  // samples and gets 18,000,000 bytes.
  return scarica(enc.get(), std::max<std::size_t>(campioni.size(), 2097152) / 2);
}

}  // namespace zafolvi::JXL
