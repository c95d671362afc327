/*
 * Gives each output format its full label, short name and file extension, and each TIFF
 * compression its label. The functions are pure lookups with no shared state.
 */
#include "core/OutputFormat.h"

#include "core/Lingua.h"

namespace zafolvi {

std::string label(OutputFormat f) {
  switch (f) {
    case OutputFormat::dng:
      return "DNG";
    case OutputFormat::tiff16:
      return "TIFF (16 bit)";
    case OutputFormat::jpeg:
      return "JPEG";
    case OutputFormat::heif:
      return "HEIF (10 bit)";
    case OutputFormat::jxl:
      return "JPEG XL";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; the text is
  // then empty.
  return {};
}

std::string breve(OutputFormat f) {
  switch (f) {
    case OutputFormat::dng:
      return "DNG";
    case OutputFormat::tiff16:
      return "TIFF";
    case OutputFormat::jpeg:
      return "JPEG";
    case OutputFormat::heif:
      return "HEIF";
    case OutputFormat::jxl:
      return "JPEG XL";
  }
  return {};
}

// Without the dot, which RawEngine::destination adds. It can differ from the stored word: tiff16
// gives "tif" and heif gives "heic".
std::string fileExtension(OutputFormat f) {
  switch (f) {
    case OutputFormat::dng:
      return "dng";
    case OutputFormat::tiff16:
      return "tif";
    case OutputFormat::jpeg:
      return "jpg";
    case OutputFormat::heif:
      return "heic";
    case OutputFormat::jxl:
      return "jxl";
  }
  return {};
}

bool conQualita(OutputFormat f) {
  return f == OutputFormat::jpeg || f == OutputFormat::heif || f == OutputFormat::jxl;
}

std::string label(TiffCompression c) {
  return c == TiffCompression::none ? L("Non compresso") : "LZW";
}

}  // namespace zafolvi
