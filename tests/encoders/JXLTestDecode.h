/*
 * Decodes a complete in-memory JPEG XL file in one pass and returns the pixels, colour description
 * and box data together. A single loop asks libjxl for the next event, and each event fills its
 * part of the result. Box data arrives in a growing scratch buffer that is kept only for "Exif".
 * Any decoder failure or unexpected event gives nullopt, never a partial result.
 */
#pragma once
// Independent oracle for the JPEG XL tests: libjxl's decoder, to 16-bit RGB,
// with the original ICC profile and the "Exif" box contents.
#include <jxl/decode.h>
#include <jxl/version.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zafolvi::test {

struct JxlDecoded {
  std::uint32_t width = 0, height = 0;
  bool usesOriginalProfile = false;
  std::vector<std::uint16_t> rgb;
  std::vector<std::uint8_t> icc;  // the original profile, as the file describes it
  bool colorIsICC = false;        // true when the file carries an ICC profile, not an encoding
  JxlColorEncoding encoding{};    // valid when !colorIsICC
  std::optional<std::vector<std::uint8_t>> exif;  // "Exif" box payload
  std::vector<std::string> boxes;                 // box types in file order
};

inline std::optional<JxlDecoded> decodeJxl(std::span<const std::uint8_t> bytes) {
  JxlDecoder* dec = JxlDecoderCreate(nullptr);
  if (!dec) return std::nullopt;
  // Destroys the decoder on every return path below.
  struct Guard {
    JxlDecoder* d;
    ~Guard() { JxlDecoderDestroy(d); }
  } guard{dec};
  if (JxlDecoderSubscribeEvents(dec, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING |
                                         JXL_DEC_FULL_IMAGE | JXL_DEC_BOX) != JXL_DEC_SUCCESS)
    return std::nullopt;
  JxlDecoderSetInput(dec, bytes.data(), bytes.size());
  // All the input is already there. With box events subscribed, libjxl reports final success only
  // once the input is closed.
  JxlDecoderCloseInput(dec);
  const JxlPixelFormat format{3, JXL_TYPE_UINT16, JXL_NATIVE_ENDIAN, 0};
  JxlDecoded out;
  std::vector<std::uint8_t> box;
  std::string boxType;
  bool sawImage = false;
  // Ends the box being read, if there is one. Release returns the count of unwritten bytes, so
  // 65536 with 65436 left keeps 100. A second "Exif" box would replace the first.
  auto finishBox = [&] {
    if (boxType.empty()) return;
    const std::size_t left = JxlDecoderReleaseBoxBuffer(dec);
    if (boxType == "Exif") {
      box.resize(box.size() - left);
      out.exif = box;
    }
    boxType.clear();
  };
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(dec);
    switch (status) {
      case JXL_DEC_BASIC_INFO: {
        JxlBasicInfo info;
        if (JxlDecoderGetBasicInfo(dec, &info) != JXL_DEC_SUCCESS) return std::nullopt;
        out.width = info.xsize;
        out.height = info.ysize;
        out.usesOriginalProfile = info.uses_original_profile;
        break;
      }
      case JXL_DEC_COLOR_ENCODING: {
        // Failure here is an answer, not an error: the colours have no enumerated encoding and
        // only the ICC profile describes them.
        out.colorIsICC =
            JxlDecoderGetColorAsEncodedProfile(dec, nullptr, JXL_COLOR_PROFILE_TARGET_ORIGINAL,
                                               &out.encoding) != JXL_DEC_SUCCESS;
        std::size_t size = 0;
        if (JxlDecoderGetICCProfileSize(dec, nullptr, JXL_COLOR_PROFILE_TARGET_ORIGINAL, &size) ==
            JXL_DEC_SUCCESS) {
          out.icc.resize(size);
          if (JxlDecoderGetColorAsICCProfile(dec, nullptr, JXL_COLOR_PROFILE_TARGET_ORIGINAL,
                                             out.icc.data(), size) != JXL_DEC_SUCCESS)
            return std::nullopt;
        }
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        std::size_t size = 0;
        if (JxlDecoderImageOutBufferSize(dec, &format, &size) != JXL_DEC_SUCCESS)
          return std::nullopt;
        // The size is in bytes and each sample takes two: a 4x2 image needs 48 bytes, so 24
        // values.
        out.rgb.assign(size / 2, 0);
        if (JxlDecoderSetImageOutBuffer(dec, &format, out.rgb.data(), size) != JXL_DEC_SUCCESS)
          return std::nullopt;
        break;
      }
      case JXL_DEC_FULL_IMAGE:
        sawImage = true;
        break;
      case JXL_DEC_BOX: {
        // No event marks the end of a box, so the next box or the final success closes it.
        finishBox();
        JxlBoxType type;
        if (JxlDecoderGetBoxType(dec, type, JXL_TRUE) != JXL_DEC_SUCCESS) return std::nullopt;
        boxType.assign(type, 4);
        out.boxes.push_back(boxType);
        box.assign(1 << 16, 0);
        JxlDecoderSetBoxBuffer(dec, box.data(), box.size());
        break;
      }
      case JXL_DEC_BOX_NEED_MORE_OUTPUT: {
        const std::size_t left = JxlDecoderReleaseBoxBuffer(dec);
        const std::size_t used = box.size() - left;
        // Resizing may move the storage, hence the release first. A full 65536 grows to 131072 and
        // writing resumes at offset 65536.
        box.resize(box.size() * 2);
        JxlDecoderSetBoxBuffer(dec, box.data() + used, box.size() - used);
        break;
      }
      case JXL_DEC_SUCCESS:
        finishBox();
        if (!sawImage) return std::nullopt;
        return out;
      // Truncated input lands here too, as a request for more data.
      default:
        return std::nullopt;
    }
  }
}

}  // namespace zafolvi::test
