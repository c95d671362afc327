#pragma once
// A small picture of a RAW file for lists: the preview the camera embedded in
// the file (read with LibRaw's unpack_thumb) when it has one, otherwise a
// development of the file at a small scale. Decoding the embedded JPEG and
// resizing are left to the caller's image library.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/RgbImage.h"

namespace zafolvi::platform {

struct AnteprimaIncorporata {
  enum class Tipo { jpeg, bitmap };
  Tipo tipo = Tipo::jpeg;
  std::vector<std::uint8_t> jpeg;  // the JPEG stream as stored
  RgbImage bitmap;                 // 8-bit RGB
  // The EXIF orientation (1…8) the picture is to be shown with: the file's.
  int orientamento = 1;
};

// Nothing when the file does not open, has no preview, or its preview is not
// a JPEG or an RGB bitmap of sane size.
std::optional<AnteprimaIncorporata> anteprimaIncorporata(const std::string& path);

// The developed file, oriented, in sRGB at 8 bits, its longer side at most
// `latoMassimo` pixels (a file already smaller is not enlarged); nothing when
// it cannot be developed.
std::optional<RgbImage> anteprimaSviluppata(const std::string& path, int latoMassimo);

}  // namespace zafolvi::platform
