// The corrections after the method: the local mean of the noisy input given
// back to the denoised planes, the coarse colour noise that the network
// leaves, and the out-of-focus background.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/Environment.h"
#include "platform/Parallel.h"
#include "processing/ZADenoiseDefinizione.h"
#include "processing/ZADenoiseInterno.h"

namespace zafolvi::ZADenoise {
namespace {

// The default stands whenever envNumber yields nothing; a number it does yield is narrowed to
// float.
float impostazione(const char* nome, float predefinito) {
  const auto v = platform::envNumber(nome);
  return v ? static_cast<float>(*v) : predefinito;
}

}  // namespace

// The lambda runs on the first call, and C++ makes other threads wait until the static is ready.
// Each field's own initial value is passed on as the fallback, so the struct in the header stays
// the one place that holds the defaults.
const ImpostazioniSfondo& impostazioniSfondo() {
  static const ImpostazioniSfondo valori = [] {
    ImpostazioniSfondo i;
    i.soglia = impostazione("ZAFOLVI_SFONDO", i.soglia);
    i.pavimento = impostazione("ZAFOLVI_SFONDO_PAVIMENTO", i.pavimento);
    i.fuoco = impostazione("ZAFOLVI_SFONDO_FUOCO", i.fuoco);
    return i;
  }();
  return valori;
}

// The two branches meet at 1920, where 1920 / 160 is also 12; a long side of 3000 gives 18.
int raggioMedia(int pw, int ph) {
  const int lato = std::max(pw, ph);
  return lato < 1920 ? 12 : lato / 160;
}

// Only the difference between input and output is smoothed and added back, so the output regains
// the slow drift it lost while the fine noise of the input averages out. The box runs twice for a
// softer weighting than a single square gives.
void rendiMedia(const PianiLetti& ingresso, const Piani& uscita) {
  const auto pw = static_cast<int>(ingresso[0].width()),
             ph = static_cast<int>(ingresso[0].height());
  const int r = raggioMedia(pw, ph);
  // One set of buffers serves the four planes in turn, since D, T and U are written afresh for
  // each. The second mean goes from T back to D because media needs three distinct planes.
  platform::Plane D(pw, ph), T(pw, ph), U(pw, ph);
  for (int k = 0; k < 4; ++k) {
    const float* in = ingresso[k].data();
    float* out = uscita[k].data();
    platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      for (std::ptrdiff_t i = y0 * pw; i < y1 * pw; ++i) D[i] = in[i] - out[i];
    });
    Definizione::media(D, T, r, U);
    Definizione::media(T, D, r, U);
    platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      for (std::ptrdiff_t i = y0 * pw; i < y1 * pw; ++i) out[i] += D[i];
    });
  }
}

// Works on noise-stabilised values: red and blue become two colour differences, filtra shrinks
// those in place, and the last loop solves them back to red and blue. The green planes are only
// read. Both pendenza and its square are divisors, so pendenza must be above 0.
void lisciaColore(const Piani& piani, const ModelloRumore& modello,
                  std::span<const double> neutro) {
  const std::ptrdiff_t pw = piani[0].width(), ph = piani[0].height();
  const float alfa = static_cast<float>(modello.pendenza);
  const float beta = static_cast<float>(modello.buio);
  float kR = 1, kB = 1;
  if (neutro.size() == 3) {
    kR = static_cast<float>(std::clamp(neutro[0], 0.1, 4.0));
    kB = static_cast<float>(std::clamp(neutro[2], 0.1, 4.0));
  }
  // Stabilised red and blue divided by the square root of the camera's
  // neutral response make both colour planes nearly zero on grey.
  const float oR = 1 / std::sqrt(kR), oB = 1 / std::sqrt(kB);
  // These are the standard deviations of the two differences when each stabilised sample has unit
  // noise; dividing by them gives filtra the unit variance it expects. With a neutral of 1 for red
  // and blue, n1 is 1.414 and n2 is 1.
  const float n1 = std::sqrt(oR * oR + oB * oB);
  const float n2 = std::sqrt((oR * oR + oB * oB) * 0.25f + 0.5f);
  const float u = beta / (alfa * alfa) + 0.375f;
  // The generalised Anscombe transform: noise that grows with the level comes out with a deviation
  // near 1 at each level. The limit at 0 keeps very negative samples out of the square root.
  auto A = [&](float x) { return 2 * std::sqrt(std::max(x / alfa + u, 0.0f)); };
  float* R = piani[0].data();
  const float* G1 = piani[1].data();
  const float* G2 = piani[2].data();
  float* B = piani[3].data();
  platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t i = y0 * pw; i < y1 * pw; ++i) {
      const float aR = A(R[i]) * oR, aB = A(B[i]) * oB;
      const float g = (A(G1[i]) + A(G2[i])) * 0.5f;
      R[i] = (aR - aB) / n1;
      B[i] = (g - (aR + aB) * 0.5f) / n2;
    }
  });
  static constexpr float kSoglie[6] = {0, 1.4f, 2.8f, 2.8f, 2.8f, 2.8f};
  std::array<platform::Plane, 4> l = {platform::Plane(pw, ph), platform::Plane(pw, ph),
                                      platform::Plane(pw, ph), platform::Plane(pw, ph)};
  const Piani lavoro = viste(l);
  filtra(piani[0], kSoglie, lavoro, 0.0f);
  // The accumulator still holds the sums of the first plane, and filtra leaves clearing it to the
  // caller.
  std::memset(l[3].data(), 0, static_cast<std::size_t>(l[3].size()) * sizeof(float));
  filtra(piani[3], kSoglie, lavoro, 0.0f);
  platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t i = y0 * pw; i < y1 * pw; ++i) {
      // Green has not changed, so g equals the value used going in. Half the sum and half the
      // difference then give both colours: for aR = 10 and aB = 8, t is 1 and g2 is 9, which
      // return 10 and 8.
      const float g = (A(G1[i]) + A(G2[i])) * 0.5f;
      const float t = n1 * R[i] * 0.5f;
      const float g2 = g - n2 * B[i];
      const float aR = (t + g2) / oR, aB = (g2 - t) / oB;
      // The exact algebraic inverse of A, not one corrected for the bias of averaging in the
      // stabilised domain.
      R[i] = alfa * (aR * aR * 0.25f - u);
      B[i] = alfa * (aB * aB * 0.25f - u);
    }
  });
}

void lisciaSfondo(const Piani& piani, const ModelloRumore& modello,
                  platform::ConstPlaneView vistaFuoco) {
  const std::ptrdiff_t pw = piani[0].width(), ph = piani[0].height();
  const float* fuoco = vistaFuoco.data();
  const ImpostazioniSfondo& impostazioni = impostazioniSfondo();
  const float alfa = static_cast<float>(modello.pendenza);
  const float beta = static_cast<float>(modello.buio);
  // The model of the mean of four samples.
  const float alfa4 = alfa * 0.25f;
  // Averaging four samples divides the variance by four, so both the slope and the dark term are
  // quartered before the stabilising offset is formed.
  const float u4 = (beta * 0.25f) / (alfa4 * alfa4) + 0.375f;
  float* R = piani[0].data();
  float* G1 = piani[1].data();
  float* G2 = piani[2].data();
  float* B = piani[3].data();
  const float x = std::clamp((alfa - 0.0005f) / 0.0025f, 0.0f, 1.0f);
  const float I = x * x * (3 - 2 * x);
  if (I <= 0) return;
  platform::Plane Y(pw, ph);
  platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t i = y0 * pw; i < y1 * pw; ++i)
      Y[i] = 2 * std::sqrt(std::max(u4 + ((R[i] + G1[i] + G2[i] + B[i]) * 0.25f) / alfa4, 0.0f));
  });
  // With a threshold of 0 or less, Y stays unfiltered, and W below comes back as M apart from
  // rounding and the limit at 0.
  if (impostazioni.soglia > 0) {
    std::array<platform::Plane, 4> l = {platform::Plane(pw, ph), platform::Plane(pw, ph),
                                        platform::Plane(pw, ph), platform::Plane(pw, ph)};
    const float soglie[5] = {impostazioni.soglia, impostazioni.soglia, impostazioni.soglia,
                             impostazioni.soglia, impostazioni.soglia};
    filtra(Y, soglie, viste(l), I * impostazioni.pavimento);
  }
  // Four standard deviations of one sample at level 0. Below this the mean may be close to 0 or
  // negative, where the ratio W / M would be erratic.
  const float soglia = 4 * std::sqrt(beta);
  platform::parallelStrips(ph, kRigheStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
    for (std::ptrdiff_t i = y0 * pw; i < y1 * pw; ++i) {
      // Full smoothing at fuoco 0, fading to none at the setting: with 0.15, a weight of 0.075
      // gives l = 0.5 and b = 0.5.
      const float l = std::max(1 - fuoco[i] / impostazioni.fuoco, 0.0f);
      const float b = l * l * (3 - 2 * l);
      // The negated test also skips NaN, which 0 / 0 produces when both the setting and the weight
      // are 0.
      if (!(b > 0)) continue;  // in focus
      const float M = (R[i] + G1[i] + G2[i] + B[i]) * 0.25f;
      const float W = alfa4 * (Y[i] * Y[i] * 0.25f - u4);
      if (M > soglia) {
        // Bright cells are scaled, so the cell keeps its colour.
        const float rapporto = std::clamp(W / M, 0.5f, 2.0f);
        // For M = 0.10, W = 0.12 and b = 0.5 the ratio is 1.2 and the gain 1.1.
        const float guadagno = 1 + b * (rapporto - 1);
        R[i] *= guadagno;
        G1[i] *= guadagno;
        G2[i] *= guadagno;
        B[i] *= guadagno;
      } else {
        // One equal step for all four samples moves their mean towards W and keeps the differences
        // between them.
        const float passo = b * (W - M);
        R[i] += passo;
        G1[i] += passo;
        G2[i] += passo;
        B[i] += passo;
      }
    }
  });
}

}  // namespace zafolvi::ZADenoise
