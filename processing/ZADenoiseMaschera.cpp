/*
 * Finds the subject by averaging the four planes down to a small colour picture, balancing,
 * exposing and turning it upright, and passing it to the platform's detectors. The weights that
 * come back are checked for coverage, smoothed, and stored in the unturned geometry of the planes,
 * from which single rows can be resampled to a requested grid. One coordinate mapping serves both
 * turns, reading the picture before detection and placing the weights after it, so the two must
 * keep using the same arguments. Failures travel as empty optionals: without a foreground mask the
 * attention map is tried, and without that the search ends.
 */
#include "processing/ZADenoiseMaschera.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/Parallel.h"
#include "platform/Saliency.h"

namespace zafolvi::ZADenoise {
namespace {

// Bilinear resampling of one row of a w x h map to a grid of lw x lh.
void ricampionaRiga(platform::ConstPlaneView mappa, int y, int lw, int lh, float* out) {
  const auto w = static_cast<int>(mappa.width()), h = static_cast<int>(mappa.height());
  // Sample centres are aligned, hence the two halves. Going from 4 rows to 8, row 1 falls at 0.25
  // and blends rows 0 and 1 by that weight; row 0 falls at -0.25, and the limits below turn that
  // into plain row 0.
  const float sy =
      (static_cast<float>(y) + 0.5f) * static_cast<float>(h) / static_cast<float>(lh) - 0.5f;
  const int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, h - 1);
  // On the last row both indices coincide, so nothing past the map is read.
  const int y1 = std::min(y0 + 1, h - 1);
  const float fy = std::clamp(sy - static_cast<float>(y0), 0.0f, 1.0f);
  const float* r0 = mappa.row(y0);
  const float* r1 = mappa.row(y1);
  const float scala = static_cast<float>(w) / static_cast<float>(lw);
  for (int x = 0; x < lw; ++x) {
    const float sx = scala * (static_cast<float>(x) + 0.5f) - 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, w - 1);
    const int x1 = std::min(x0 + 1, w - 1);
    const float fx = std::clamp(sx - static_cast<float>(x0), 0.0f, 1.0f);
    const float alto = r0[x0] + fx * (r0[x1] - r0[x0]);
    const float basso = r1[x0] + fx * (r1[x1] - r1[x0]);
    out[x] = alto + fy * (basso - alto);
  }
}

float limita01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN -> 0

// A map from the platform at W x H, values limited to 0...1; nothing when
// the map is malformed.
std::optional<std::vector<float>> leggi(const platform::SaliencyMap& mappa, int W, int H) {
  // Must come before the product: a negative size cast to size_t would become a huge count.
  if (mappa.width <= 0 || mappa.height <= 0) return std::nullopt;
  const auto n = static_cast<std::size_t>(mappa.width) * static_cast<std::size_t>(mappa.height);
  if (mappa.values.size() != n) return std::nullopt;
  std::vector<float> valori(n);
  // Limiting comes before resampling, so one NaN cannot spread into its neighbours and the blends
  // stay within 0...1.
  for (std::size_t i = 0; i < n; ++i) valori[i] = limita01(mappa.values[i]);
  if (mappa.width == W && mappa.height == H) return valori;
  std::vector<float> uscita(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  for (int y = 0; y < H; ++y)
    ricampionaRiga({valori.data(), mappa.width, mappa.height}, y, W, H,
                   uscita.data() + static_cast<std::ptrdiff_t>(y) * W);
  return uscita;
}

std::optional<std::vector<float>> primoPiano(const platform::SaliencyImage& immagine) {
  auto mappa = platform::foregroundMask(immagine);
  if (!mappa) return std::nullopt;
  return leggi(*mappa, immagine.width, immagine.height);
}

std::optional<std::vector<float>> salienza(const platform::SaliencyImage& immagine) {
  auto mappa = platform::attentionSaliency(immagine);
  if (!mappa) return std::nullopt;
  auto valori = leggi(*mappa, immagine.width, immagine.height);
  if (!valori || valori->empty()) return std::nullopt;
  const float mx = *std::max_element(valori->begin(), valori->end());
  // A nearly flat map holds no subject; dividing it by its tiny peak would blow it up to full
  // weight.
  if (!(mx > 0.05f)) return std::nullopt;
  // Below 15 % of the peak is background; above 50 % counts fully.
  for (float& v : *valori) v = std::clamp((v / mx - 0.15f) / 0.35f, 0.0f, 1.0f);
  return valori;
}

// Horizontal then vertical box mean over [i - r, i + r] cut at the edges.
void mediaScatola(std::vector<float>& m, int W, int H, int r) {
  // Prefix sums make the cost independent of r: a window's sum is the difference of two entries.
  // They are kept in double because that difference is small beside the running totals. The
  // buffers fit the longer side and serve both directions.
  std::vector<double> prefissi(static_cast<std::size_t>(std::max(W, H)) + 1);
  std::vector<float> linea(static_cast<std::size_t>(std::max(W, H)));
  auto passa = [&](int n, auto leggiCampione, auto scriviCampione) {
    prefissi[0] = 0;
    for (int i = 0; i < n; ++i)
      prefissi[static_cast<std::size_t>(i) + 1] =
          prefissi[static_cast<std::size_t>(i)] + leggiCampione(i);
    for (int i = 0; i < n; ++i) {
      // The upper bound is exclusive. With n = 10 and r = 2, sample 0 averages the three samples 0
      // to 2 and divides by 3, so the edges do not darken.
      const int lo = std::max(i - r, 0), hi = std::min(i + r + 1, n);
      linea[static_cast<std::size_t>(i)] = static_cast<float>(
          (prefissi[static_cast<std::size_t>(hi)] - prefissi[static_cast<std::size_t>(lo)]) /
          (hi - lo));
    }
    for (int i = 0; i < n; ++i) scriviCampione(i, linea[static_cast<std::size_t>(i)]);
  };
  for (int y = 0; y < H; ++y) {
    float* riga = m.data() + static_cast<std::ptrdiff_t>(y) * W;
    passa(
        W, [&](int i) { return riga[i]; }, [&](int i, float v) { riga[i] = v; });
  }
  for (int x = 0; x < W; ++x) {
    float* colonna = m.data() + x;
    passa(
        H, [&](int i) { return colonna[static_cast<std::ptrdiff_t>(i) * W]; },
        [&](int i, float v) { colonna[static_cast<std::ptrdiff_t>(i) * W] = v; });
  }
}

// Where upright pixel (x, y) of an e x g picture lies in the stored planes.
std::pair<int, int> sorgente(int x, int y, int e, int g, std::uint16_t orientamento, bool ribaltaX,
                             bool ribaltaY) {
  // Here e and g are the stored width and height, while x and y run over the upright picture,
  // whose sides are swapped for 6 and 8. Each stored position is reached exactly once. For
  // orientation 6 with e = 4 and g = 3, upright (0, 0) is stored column 0, row 2.
  int c, r;
  switch (orientamento) {
    case 3:
      c = e - 1 - x;
      r = g - 1 - y;
      break;
    case 6:
      c = y;
      r = g - 1 - x;
      break;
    case 8:
      c = e - 1 - y;
      r = x;
      break;
    default:
      c = x;
      r = y;
      break;
  }
  // The flips act on stored columns and rows, so they follow the turn.
  if (ribaltaX) c = e - 1 - c;
  if (ribaltaY) r = g - 1 - r;
  return {c, r};
}

}  // namespace

Maschera::Maschera(platform::Plane valori, double copertura)
    : valori_(std::move(valori)), copertura_(copertura) {
  // Checks the member because the parameter has been moved from. An empty plane would give the
  // resampling an upper limit of -1, below its lower one.
  assert(!valori_.empty());
}

void Maschera::riga(int y, int larghezza, int altezza, float* uscita) const {
  ricampionaRiga(valori_, y, larghezza, altezza, uscita);
}

std::optional<Maschera> Maschera::cerca(const PianiLetti& piani, std::span<const double> neutro,
                                        std::span<const double> versoSRGB,
                                        std::uint16_t orientamento, bool ribaltaX, bool ribaltaY) {
  const auto pw = static_cast<int>(piani[0].width()), ph = static_cast<int>(piani[0].height());
  if (pw <= 0 || ph <= 0) return std::nullopt;
  // Rounding up keeps the long side within 768: for 3000 samples d is 4 and the picture 750 wide.
  // Columns and rows left over at the right and bottom are not used.
  const int d =
      std::max(1, static_cast<int>(std::ceil(static_cast<double>(std::max(pw, ph)) / 768.0)));
  const int e = pw / d, g = ph / d;
  if (e < 16 || g < 16) return std::nullopt;

  float guadagnoR = 1, guadagnoB = 1;
  // The gains are the reciprocals of the neutral, 0.5 giving 2, with green as the reference at 1.
  // Responses under 0.0001 are held there, so a zero cannot divide.
  if (neutro.size() == 3) {
    guadagnoR = neutro[0] < 0.0001 ? 10000.0f : static_cast<float>(1.0 / neutro[0]);
    guadagnoB = static_cast<float>(1.0 / std::max(neutro[2], 0.0001));
  }
  std::array<float, 9> matrice{1, 0, 0, 0, 1, 0, 0, 0, 1};
  // A matrix of the wrong length or with nothing but zeros leaves the identity in place, where
  // zeros would turn the picture black.
  if (versoSRGB.size() == 9 &&
      std::any_of(versoSRGB.begin(), versoSRGB.end(), [](double v) { return v != 0; }))
    for (int i = 0; i < 9; ++i)
      matrice[static_cast<std::size_t>(i)] =
          static_cast<float>(versoSRGB[static_cast<std::size_t>(i)]);

  // The small linear picture, d x d plane samples averaged per pixel.
  std::vector<float> piccola(static_cast<std::size_t>(e) * static_cast<std::size_t>(g) * 3);
  // Each task writes just its own row of the small picture, so the rows need no locking.
  platform::parallelFor(g, [&](std::ptrdiff_t y) {
    for (int x = 0; x < e; ++x) {
      std::array<double, 4> somme{};
      for (int k = 0; k < 4; ++k)
        for (std::ptrdiff_t r = d * y; r < d * y + d; ++r) {
          const float* riga =
              piani[static_cast<std::size_t>(k)].row(r) + static_cast<std::ptrdiff_t>(d) * x;
          for (int c = 0; c < d; ++c) somme[static_cast<std::size_t>(k)] += riga[c];
        }
      const double area = static_cast<double>(d) * d;
      // The cap keeps blown highlights neutral: a full red sample with gain 2 would reach 2 while
      // green stops at 1.
      const float R = std::min(guadagnoR * static_cast<float>(somme[0] / area), 1.0f);
      const float G = std::min(
          0.5f * (static_cast<float>(somme[1] / area) + static_cast<float>(somme[2] / area)), 1.0f);
      const float B = std::min(guadagnoB * static_cast<float>(somme[3] / area), 1.0f);
      float* px = piccola.data() + (y * e + x) * 3;
      for (int i = 0; i < 3; ++i)
        px[i] = matrice[static_cast<std::size_t>(3 * i)] * R +
                matrice[static_cast<std::size_t>(3 * i + 1)] * G +
                matrice[static_cast<std::size_t>(3 * i + 2)] * B;
    }
  });

  // Exposure: the 99th percentile of luminance is brought to 0.9.
  const std::size_t n = static_cast<std::size_t>(e) * static_cast<std::size_t>(g);
  std::array<std::size_t, 1024> istogramma{};
  for (std::size_t i = 0; i < n; ++i) {
    const float* px = piccola.data() + i * 3;
    const float v = (0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2]) * 1023.0f;
    // The matrix can produce negative luminance, which is counted in bin 0; values above 1 go to
    // the last bin.
    const int bin = v >= 0.0f ? static_cast<int>(std::min(v, 1023.0f)) : 0;  // NaN -> 0
    istogramma[static_cast<std::size_t>(bin)]++;
  }
  const std::size_t obiettivo = 99 * n / 100;
  std::size_t conto = 0;
  int i99 = 1023;
  for (int i = 0; i < 1024; ++i) {
    conto += istogramma[static_cast<std::size_t>(i)];
    if (conto >= obiettivo) {
      i99 = i;
      break;
    }
  }
  const double livello = i99 / 1023.0;
  float k = 64;
  // The first test fails only for bin 0 and so prevents a division by zero; the second caps the
  // gain at 64. Bin 512 gives about 1.8, while bin 10 would ask for 92 and gets 64. A bright
  // picture can also be darkened, down to 0.9.
  if (livello >= 0.0009775171 && 0.9 / livello < 64) k = static_cast<float>(0.9 / livello);

  const bool girata = orientamento == 6 || orientamento == 8;
  const int W = girata ? g : e, H = girata ? e : g;
  // The fill value remains in the fourth byte of each pixel, since the loop below writes only the
  // first three.
  std::vector<std::uint8_t> rgbx(static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 4,
                                 255);
  platform::parallelFor(H, [&](std::ptrdiff_t y) {
    for (int x = 0; x < W; ++x) {
      const auto [c, r] = sorgente(x, static_cast<int>(y), e, g, orientamento, ribaltaX, ribaltaY);
      const float* px = piccola.data() + (static_cast<std::ptrdiff_t>(r) * e + c) * 3;
      std::uint8_t* out = rgbx.data() + (y * W + x) * 4;
      for (int i = 0; i < 3; ++i) {
        const float v = std::max(std::min(k * px[i], 1.0f), 0.0f);
        // A plain 1 / 2.2 power stands in for the sRGB curve: 0.5 becomes 186. The limits above
        // keep negative values out of pow.
        out[i] = static_cast<std::uint8_t>(std::round(std::pow(v, 0.45454544f) * 255.0f));
      }
    }
  });

  // The picture is passed by pointer, so rgbx has to outlive both searches.
  const platform::SaliencyImage immagine{rgbx.data(), W, H};
  auto maschera = primoPiano(immagine);
  if (!maschera) maschera = salienza(immagine);
  if (!maschera) return std::nullopt;

  double somma = 0;
  for (float v : *maschera) somma += v;
  // The mean weight, as e x g and W x H are the same count.
  const double copertura = somma / static_cast<double>(n);
  // This applies to whichever map was found; a foreground mask rejected here does not lead on to
  // the attention map.
  if (!(copertura > 0.005 && copertura < 0.9)) return std::nullopt;

  // The radius follows the picture's size: 750 gives 6, and 2 is the minimum. Three box passes
  // come close to a Gaussian and together reach 18 pixels at that radius.
  const int raggio = std::max(e, g) >= 240 ? std::max(e, g) / 120 : 2;
  for (int passaggio = 0; passaggio < 3; ++passaggio) mediaScatola(*maschera, W, H, raggio);

  platform::Plane valori(e, g);
  for (int j = 0; j < H; ++j)
    for (int kx = 0; kx < W; ++kx) {
      // The same mapping as for the picture, now used to write: J is the stored column and K the
      // stored row. As it is one to one, every sample of the new plane receives a value.
      const auto [J, K] = sorgente(kx, j, e, g, orientamento, ribaltaX, ribaltaY);
      valori.row(K)[J] =
          limita01((*maschera)[static_cast<std::size_t>(j) * static_cast<std::size_t>(W) +
                               static_cast<std::size_t>(kx)]);
    }
  return Maschera(std::move(valori), copertura);
}

}  // namespace zafolvi::ZADenoise
