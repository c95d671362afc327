#pragma once
// The denoiser's passes behind `riduci`: the wavelet shrinkage, the classic
// method and the three smoothing steps. Declared here so the pipeline and
// the tests can reach them; nothing outside the denoiser calls them.
#include <span>

#include "processing/ZADenoiseComune.h"
#include "processing/ZADenoiseModello.h"

namespace zafolvi::ZADenoise {

// Mean of each of `righe` rows (1 to 4) over [x - r, x + r], the window cut
// at the row's ends; running sums in double, the rows side by side so their
// sums advance together.
void mediaRighe(const float* const* righe, float* const* uscite, int quante, std::ptrdiff_t w,
                std::ptrdiff_t r);

// Noise of the detail of level j of the B3-spline a trous wavelet, for unit
// white noise.
inline constexpr float kRumoreLivello[6] = {0.8908f, 0.2007f, 0.0856f, 0.0413f, 0.0205f, 0.0103f};

// Shrinks one plane of unit-variance noise in place, one threshold per level
// (at most six). `lavoro`: next approximation, scratch, squared details,
// accumulator (all of the plane's size; the accumulator cleared by the caller).
void filtra(platform::PlaneView piano, std::span<const float> soglie, const Piani& lavoro,
            float pavimento);

// The classic wavelet method: input planes R, G1, G2, B into the four output
// planes of their size, every sample written.
void classico(const PianiLetti& ingresso, const Piani& uscita, const ModelloRumore& modello);

// Gives the output planes back the local mean of the input planes.
void rendiMedia(const PianiLetti& ingresso, const Piani& uscita);
// Box radius of `rendiMedia` for planes of pw x ph.
int raggioMedia(int pw, int ph);

// Smooths the coarse colour noise the network leaves (R and B rewritten).
void lisciaColore(const Piani& piani, const ModelloRumore& modello, std::span<const double> neutro);

// Smooths the luminance of the out-of-focus background, guided by `fuoco` (of
// the planes' size).
void lisciaSfondo(const Piani& piani, const ModelloRumore& modello, platform::ConstPlaneView fuoco);

// The three background settings, read from the environment once per process.
struct ImpostazioniSfondo {
  float soglia = 1.5f;     // "ZAFOLVI_SFONDO"
  float pavimento = 0.2f;  // "ZAFOLVI_SFONDO_PAVIMENTO"
  float fuoco = 0.15f;     // "ZAFOLVI_SFONDO_FUOCO"
};
const ImpostazioniSfondo& impostazioniSfondo();

}  // namespace zafolvi::ZADenoise

namespace zafolvi::ZADenoise {

// Planes (as many columns / rows at each edge) that hold filled samples
// rather than image content: left, right, top, bottom.
struct Bordi {
  int sinistra = 0;
  int destra = 0;
  int sopra = 0;
  int sotto = 0;
  bool operator==(const Bordi&) const = default;
};
// Finds bands of repeated samples along the edges of the four planes.
Bordi rilevaBordi(const PianiLetti& piani);
// Replaces the filled bands, in the planes only, by mirrored image samples.
void riempiBordi(const Piani& piani, const Bordi& bordi);

}  // namespace zafolvi::ZADenoise
