#pragma once
// The five output formats and the two TIFF compressions; their raw values are
// their stored form and their command-line words.
#include <string>

#include "platform/EnumText.h"

namespace zafolvi {

enum class OutputFormat { dng, tiff16, jpeg, heif, jxl };
enum class TiffCompression { none, lzw };

template <>
struct RawValues<OutputFormat> {
  static constexpr std::array<std::pair<OutputFormat, std::string_view>, 5> table{{
      {OutputFormat::dng, "dng"},
      {OutputFormat::tiff16, "tiff16"},
      {OutputFormat::jpeg, "jpeg"},
      {OutputFormat::heif, "heif"},
      {OutputFormat::jxl, "jxl"},
  }};
};

template <>
struct RawValues<TiffCompression> {
  static constexpr std::array<std::pair<TiffCompression, std::string_view>, 2> table{{
      {TiffCompression::none, "none"},
      {TiffCompression::lzw, "lzw"},
  }};
};

std::string label(OutputFormat f);          // "TIFF (16 bit)"; the same in both languages
std::string breve(OutputFormat f);          // "TIFF"
std::string fileExtension(OutputFormat f);  // "tif"
// Whether the format takes a lossy quality (jpeg: jpegQuality; heif, jxl: qualitaModerna).
bool conQualita(OutputFormat f);

std::string label(TiffCompression c);  // "Non compresso" through L, "LZW"

}  // namespace zafolvi
