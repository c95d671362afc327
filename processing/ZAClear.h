#pragma once
// ZADemosaicHD: the processor's own demosaic of a Bayer mosaic into 16-bit RGB.
//
// Directional Hamilton-Adams interpolation (gradient-weighted horizontal and
// vertical colour differences, inverse-square diagonal weights for the far
// colour), followed by a detail stage that measures the photo's own noise,
// restores fine detail with Richardson-Lucy deconvolution under a 7-tap
// Gaussian and turns observed, smoothed and deconvolved luminance into one
// gain per pixel; grainy photos also get their colour differences smoothed.
//
// The result is in camera colours (the white balance used inside is removed
// again), 0 at black and 65535 at white, R, G, B interleaved, row-major.
// Every pass runs in fixed bands of 32 rows, so the result does not depend on
// the number of threads.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zafolvi {

// Tuning of ZADemosaicHD. The sensor road starts from the defaults and sets
// only lisciaIsoAlti, incisivita and granaPrima.
struct ParametriZAclear {
  float potenza = 2;            // exponent of the direction weights
  int finestra = 2;             // half-width of the tent window over the gradients
  int raffina = 0;              // green refinement rounds (0: none)
  bool limita = true;           // clamp directional estimates to their neighbours' range
  float sigma = 1;              // standard deviation of the 7-tap Gaussian
  int passate = 20;             // Richardson-Lucy rounds; <= 0 switches the detail stage off
  float soglia0 = 1.5f;         // lower texture threshold, in noise references
  float soglia1 = 3;            // upper texture threshold, in noise references
  float liscia = 0.5f;          // smoothing of flat areas at low grain
  float picchi = 1;             // impulse clamp tolerance, in local ranges
  float incisivita = 1;         // strength of the restored detail
  float fondoMassimo = 0.005f;  // upper limit of the measured noise offset
  bool lisciaIsoAlti = true;    // smooth grainy (high ISO) photos
  float granaBassa = 0.003f;    // grain where high-grain smoothing starts
  float granaAlta = 0.008f;     // grain where high-grain smoothing is complete
  int passateColore = 10;       // extra blur rounds of the colour smoothing
  float coloreBordi = 0.6f;     // how much texture protects colour from smoothing
  float scacchiera = 1;         // strength of the checkerboard removal
  float granaPrima = 0;         // grain of the mosaic before it was denoised (0: it was not)
  float residuo = 0.25f;        // share of granaPrima kept as the least noise reference
  float freno = 0.5f;           // brake on detail recovery from granaPrima
  float basso = 4;              // low-frequency detail term; <= 0 switches it off
  int sfocaMorbido = 3;         // Gaussian rounds over the restored detail
  float basso0 = 1.25f;         // lower block-mean grain threshold, in noise references
  float basso1 = 1.5f;          // upper block-mean grain threshold, in noise references
};

namespace ZAClear {

// Puts the mosaic denoiser's noise slope on the scale of the grain measured
// here: granaPrima = granaDaPendenza * sqrt(slope removed).
inline constexpr double granaDaPendenza = 0.21;

// Smallest mosaic side accepted.
inline constexpr int latoMinimo = 16;

// Develops a w x h Bayer mosaic. pattern holds the colours (0 red, 1 green,
// 2 blue) of the 2x2 tile in the order (even row, even column), (even, odd),
// (odd, even), (odd, odd) and must be one of the four Bayer layouts; nero the
// black level of each tile position, bianco the white level, neutro the
// as-shot neutral of red, green and blue.
//
// Returns w * h * 3 samples, or nothing when the input cannot be developed:
// a side below latoMinimo, array lengths that do not match, a pattern that is
// not a Bayer tile, a white level at or below a black level, a level or
// parameter that is not finite, or a negative window.
std::optional<std::vector<std::uint16_t>> demosaicizza(std::span<const std::uint16_t> cfa,
                                                       int larghezza, int altezza,
                                                       std::span<const std::uint8_t> pattern,
                                                       std::span<const double> nero, double bianco,
                                                       std::span<const double> neutro,
                                                       const ParametriZAclear& par = {});

// The same, taking the mosaic over: its samples are given back as soon as the
// interpolation has read them (whatever the result), so that they do not add
// to the detail stage's peak, when every working plane is alive.
std::optional<std::vector<std::uint16_t>> demosaicizza(std::vector<std::uint16_t>&& cfa,
                                                       int larghezza, int altezza,
                                                       std::span<const std::uint8_t> pattern,
                                                       std::span<const double> nero, double bianco,
                                                       std::span<const double> neutro,
                                                       const ParametriZAclear& par = {});

}  // namespace ZAClear
}  // namespace zafolvi
