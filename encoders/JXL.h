#pragma once
// JPEG XL encoding of 16-bit RGB images over libjxl: bare codestreams for the
// tiles of DNG 1.7 files, and complete photos in the ISO BMFF container with
// their colour profile and an Exif box. The codestream, the container and the
// boxes are libjxl's; this file only chooses the settings.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zafolvi::JXL {

// libjxl's distance for a quality of 0...1 (1 best): that of quality 99 at
// most, never below 0.1. The DNG writer records it as JXLDistance.
float distanza(double qualita);

// libjxl's own quality -> distance mapping (quality 0...100; 0 at 100 and
// above), taken from libjxl when it has one.
float distanzaDaQualita(float qualita);

// One lato x lato tile of interleaved RGB samples (3 x lato x lato) as a
// codestream in linear Rec. 2020; distanza <= 0 is lossless. Lossy tiles
// are bare codestreams; lossless 16-bit ones need codestream level 10,
// which libjxl 0.7 signals with a container and its "jxll" box, kept whole
// because a bare level-10 codestream would not conform. Runs on the calling
// thread, so many tiles can be encoded at once. Nothing on any failure,
// including a sample count that does not match the size.
std::optional<std::vector<std::uint8_t>> codifica(std::span<const std::uint16_t> campioni,
                                                  std::uint32_t lato, float distanza, int sforzo);

// A whole photo of interleaved RGB samples as a JPEG XL file: the ICC
// profile when not empty (else sRGB), an "Exif" box with the TIFF-structured
// Exif block when not empty, quality 0.999 and above lossless, effort 7, on
// libjxl's own worker pool. Nothing on any failure: also when libjxl refuses
// the profile, because sRGB would mislabel pixels rendered in that space.
std::optional<std::vector<std::uint8_t>> codificaFoto(
    std::span<const std::uint16_t> campioni, std::uint32_t larghezza, std::uint32_t altezza,
    std::span<const std::uint8_t> icc, std::span<const std::uint8_t> exif, double qualita);

}  // namespace zafolvi::JXL
