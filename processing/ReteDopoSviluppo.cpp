// Feeding the restoration network: the mosaic's planes and noise, the
// network's share, the demosaiced and stabilised input tiles, and the tiled
// run whose tile centres make up the image (margins are context only, so no
// blending between tiles).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/Environment.h"
#include "platform/Parallel.h"
#include "processing/ReteDopo.h"

namespace zafolvi {

// Defined in ReteDopoStima.cpp and declared here by hand, so the two signatures have to change
// together.
ZADenoise::ModelloRumore stimaRumorePredefinita(const ZADenoise::PianiLetti& piani);

namespace {

constexpr std::ptrdiff_t kStriscia = 48;

// One kernel tap: row and column offset from the pixel, and a weight in eighths.
struct Presa {
  int dy, dx;
  float w;
};

// Malvar-He-Cutler kernels; each one's weights sum to 8.
constexpr Presa kG[] = {{-2, 0, -1}, {-1, 0, 2}, {0, -2, -1}, {0, -1, 2}, {0, 0, 4},
                        {0, 1, 2},   {0, 2, -1}, {1, 0, 2},   {2, 0, -1}};
// Gives, at a green pixel, the colour whose samples sit left and right of it: those two taps weigh
// 4 each, and the green taps correct the average for local curvature.
constexpr Presa kRiga[] = {{-2, 0, 0.5f}, {-1, -1, -1}, {-1, 1, -1}, {0, -2, -1},
                           {0, -1, 4},    {0, 0, 5},    {0, 1, 4},   {0, 2, -1},
                           {1, -1, -1},   {1, 1, -1},   {2, 0, 0.5f}};
// Gives blue at a red pixel or red at a blue one, from the four diagonal neighbours.
constexpr Presa kDiag[] = {{-2, 0, -1.5f}, {-1, -1, 2}, {-1, 1, 2}, {0, -2, -1.5f}, {0, 0, 6},
                           {0, 2, -1.5f},  {1, -1, 2},  {1, 1, 2},  {2, 0, -1.5f}};

// kRiga with the two offsets of every tap exchanged.
struct Colonna {
  Presa prese[std::size(kRiga)];
  constexpr Colonna() : prese{} {
    for (std::size_t i = 0; i < std::size(kRiga); ++i)
      prese[i] = {kRiga[i].dx, kRiga[i].dy, kRiga[i].w};
  }
};
constexpr Colonna kCol;

// Mirrors a coordinate into 0 … n − 1.
inline int raggiungi(int v, int n) { return static_cast<int>(platform::mirrorIndex(v, n)); }

}  // namespace

std::optional<ReteDopo::Preparazione> ReteDopo::prepara(std::span<const std::uint16_t> cfa,
                                                        int larghezza, int altezza,
                                                        const std::array<double, 4>& nero,
                                                        double bianco) {
  return prepara(cfa, larghezza, altezza, nero, bianco, stimaRumorePredefinita);
}

// Splits the mosaic into four half-size planes scaled to black 0 and white 1, repairs the right
// edge, then measures the noise. The estimator runs last so that it sees the repaired columns.
std::optional<ReteDopo::Preparazione> ReteDopo::prepara(std::span<const std::uint16_t> cfa,
                                                        int larghezza, int altezza,
                                                        const std::array<double, 4>& nero,
                                                        double bianco, const Stimatore& stima) {
  if (larghezza < 18 || altezza < 18) return std::nullopt;
  if (cfa.size() < std::size_t(larghezza) * std::size_t(altezza)) return std::nullopt;
  Preparazione p;
  // Halving drops an odd last column or row: a width of 101 gives planes of 50, while L keeps the
  // full 101 as the row stride.
  p.pw = larghezza / 2;
  p.ph = altezza / 2;
  const std::ptrdiff_t pw = p.pw, ph = p.ph, L = larghezza;
  for (int k = 0; k < 4; ++k) {
    p.piani[static_cast<std::size_t>(k)] = platform::Plane(pw, ph);
    // With black 512 and white 16383, a sample of 512 becomes 0 and 16383 becomes 1. Samples below
    // black stay negative, so the noise around black is not cut on one side.
    const float s = static_cast<float>(1 / (bianco - nero[static_cast<std::size_t>(k)]));
    const float b = static_cast<float>(nero[static_cast<std::size_t>(k)]);
    float* piano = p.piani[static_cast<std::size_t>(k)].data();
    platform::parallelStrips(ph, kStriscia, [&](std::ptrdiff_t y0, std::ptrdiff_t y1) {
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        // k counts the 2x2 tile row by row: k = 2 starts at the odd row, even column.
        const std::uint16_t* riga = cfa.data() + (2 * y + k / 2) * L + k % 2;
        for (std::ptrdiff_t x = 0; x < pw; ++x)
          piano[y * pw + x] = s * (static_cast<float>(riga[2 * x]) - b);
      }
    });
  }

  // Columns that the camera filled by repeating the one before them, found on
  // the red plane and mirrored so that they carry no false edge.
  const float* rosso = p.piani[0].data();
  std::ptrdiff_t n = 0;
  // Walks inwards from the right edge, over at most 16 plane columns, which are 32 mosaic columns.
  while (n < 16) {
    const std::ptrdiff_t col = pw - 1 - n;
    if (col - 1 < 0) break;
    int totale = 0, uguali = 0;
    for (std::ptrdiff_t t = 0; t < ph; t += 3) {
      const float v = rosso[t * pw + col];
      // Samples near white are left out of both counts, as clipping alone makes neighbours equal.
      if (v < 0.97f) {
        ++totale;
        if (v == rosso[t * pw + col - 1]) ++uguali;
      }
    }
    // Stops at the first column with under 40% exact repeats: of 100 counted rows, 39 equal ones
    // stop the walk and 40 let it go on.
    if (10 * uguali < 4 * totale) break;
    ++n;
  }
  // The axis is the last good column, pw - n - 1. With pw = 100 and n = 2 it is 97, so column 98
  // takes 96 and 99 takes 95; sources lie left of the repaired columns and are never overwritten
  // before being read.
  if (n > 0)
    for (auto& piano : p.piani)
      for (std::ptrdiff_t y = 0; y < ph; ++y)
        for (std::ptrdiff_t m = pw - n; m < pw; ++m)
          piano[y * pw + m] = piano[y * pw + std::max<std::ptrdiff_t>(0, 2 * (pw - n - 1) - m)];

  const ZADenoise::ModelloRumore m = stima(ZADenoise::viste(std::as_const(p.piani)));
  const double bMax = *std::max_element(nero.begin(), nero.end());
  // The dark variance is kept at or above that of rounding to whole levels, step squared / 12; the
  // highest black gives the widest step.
  const double q = std::max(m.buio, 1 / ((bianco - bMax) * (bianco - bMax) * 12));
  // A slope of zero would make the divisions by a here and in ingressoTassello blow up.
  const double a = std::max(m.pendenza, 2e-6);
  p.a = static_cast<float>(a);
  // Offset of the generalised Anscombe transform, in units of a; 0.375 is its 3/8 term.
  p.fondo = static_cast<float>(q / (a * a)) + 0.375f;
  // The slope as measured, without the lower limit that p.a has.
  p.pendenza = m.pendenza;
  if (platform::envSwitch("ZAFOLVI_DIAGNOSI"))
    std::printf("ZADenoise: pendenza %.3g, buio %.3g, peso della rete %.2f\n",
                static_cast<double>(p.a), q, peso(m.pendenza));
  return p;
}

// Share of the network in the result: 0 up to sogliaHD, 1 from sogliaRete, with a smooth step on
// the logarithm of the slope between them. ZAFOLVI_PESO overrides it.
double ReteDopo::peso(double pendenza) {
  if (auto v = platform::envNumber("ZAFOLVI_PESO")) return std::clamp(*v, 0.0, 1.0);
  // Written as a negation so that NaN also gives 0, before the logarithm.
  if (!(pendenza > 0)) return 0;
  const double s = std::clamp(
      (std::log(pendenza) - std::log(sogliaHD)) / (std::log(sogliaRete) - std::log(sogliaHD)), 0.0,
      1.0);
  // A quarter of the way gives 0.0625 * 2.5 = 0.156, halfway gives 0.5.
  return s * s * (3 - 2 * s);
}

// Fills one kLato x kLato tile, channel after channel, with demosaiced and variance-stabilised
// values. x0 and y0 may be negative or run past the image, since coordinates are mirrored.
void ReteDopo::ingressoTassello(const ZADenoise::PianiLetti& piani, int x0, int y0, float a,
                                float fondo, float* tassello) {
  const auto W = static_cast<int>(2 * piani[0].width()),
             H = static_cast<int>(2 * piani[0].height());
  const float inv = 1 / a;
  const std::ptrdiff_t piano = std::ptrdiff_t(kLato) * kLato;
  // Expects coordinates already inside the mosaic; their parities choose the plane.
  auto campione = [&](int y, int x) {
    return piani[static_cast<std::size_t>((y % 2) * 2 + x % 2)](x / 2, y / 2);
  };
  auto applica = [&](std::span<const Presa> k, int y, int x) {
    float somma = 0;
    for (const Presa& t : k)
      somma += t.w * campione(raggiungi(y + t.dy, H), raggiungi(x + t.dx, W));
    return 0.125f * somma;
  };
  const std::span<const Presa> g(kG), riga(kRiga), col(kCol.prese), diag(kDiag);
  platform::parallelStrips(kLato, kStriscia, [&](std::ptrdiff_t r0, std::ptrdiff_t r1) {
    for (std::ptrdiff_t r = r0; r < r1; ++r) {
      const int y = raggiungi(y0 + static_cast<int>(r), H);
      for (int i = 0; i < kLato; ++i) {
        const int x = raggiungi(x0 + i, W);
        const float proprio = campione(y, x);
        float rgb[3];
        // Chosen from the mirrored coordinates, so the colour matches the sample really read. The
        // order is red, green on a red row, green on a blue row, blue.
        switch ((y % 2) * 2 + x % 2) {
          case 0:
            rgb[0] = proprio, rgb[1] = applica(g, y, x), rgb[2] = applica(diag, y, x);
            break;
          case 1:
            rgb[0] = applica(riga, y, x), rgb[1] = proprio, rgb[2] = applica(col, y, x);
            break;
          case 2:
            rgb[0] = applica(col, y, x), rgb[1] = proprio, rgb[2] = applica(riga, y, x);
            break;
          default:
            rgb[0] = applica(diag, y, x), rgb[1] = applica(g, y, x), rgb[2] = proprio;
            break;
        }
        // With a = 0.001 and fondo = 1, a level of 0.099 becomes 2 * sqrt(99 + 1) = 20. The limit
        // at 0 keeps strongly negative estimates from giving NaN.
        for (int ch = 0; ch < 3; ++ch)
          tassello[ch * piano + r * kLato + i] =
              2 * std::sqrt(std::max(fondo + rgb[ch] * inv, 0.f));
      }
    }
  });
}

// Returns 2pw x 2ph interleaved RGB, or nothing if there is no network or any tile fails; a
// partial image is never returned.
std::optional<std::vector<std::uint16_t>> ReteDopo::sviluppa(const Preparazione& p) const {
  platform::nn::Graph* rete = grafo();
  if (!rete) return std::nullopt;
  const std::ptrdiff_t W = 2 * std::ptrdiff_t(p.pw), H = 2 * std::ptrdiff_t(p.ph);
  const std::ptrdiff_t piano = std::ptrdiff_t(kLato) * kLato;
  std::vector<float> dentro(static_cast<std::size_t>(3 * piano)), fuori(dentro.size());
  std::vector<std::uint16_t> rgb(static_cast<std::size_t>(W * H * 3), 0);
  const ZADenoise::PianiLetti piani = ZADenoise::viste(p.piani);
  for (std::ptrdiff_t y = 0; y < H; y += kCentro) {
    for (std::ptrdiff_t x = 0; x < W; x += kCentro) {
      ingressoTassello(piani, static_cast<int>(x - kBordo), static_cast<int>(y - kBordo), p.a,
                       p.fondo, dentro.data());
      if (!rete->run(dentro.data(), fuori.data())) return std::nullopt;
      // The last tiles are cut to what remains of the image.
      const std::ptrdiff_t righe = std::min<std::ptrdiff_t>(H - y, kCentro);
      const std::ptrdiff_t colonne = std::min<std::ptrdiff_t>(W - x, kCentro);
      // Shared by the strips, which can only lower it; each one gathers its own result in ok
      // first.
      std::atomic<bool> finito{true};
      platform::parallelStrips(righe, kStriscia, [&](std::ptrdiff_t r0, std::ptrdiff_t r1) {
        bool ok = true;
        for (std::ptrdiff_t r = r0; r < r1; ++r)
          for (std::ptrdiff_t i = 0; i < colonne; ++i)
            for (int ch = 0; ch < 3; ++ch) {
              float z =
                  fuori[static_cast<std::size_t>(ch * piano + (kBordo + r) * kLato + kBordo + i)];
              // Must come before the next line, which turns NaN into 0 and would hide it.
              ok = ok && std::isfinite(z);
              z = z > 0 ? z : 0.f;
              // Algebraic inverse of the tile's square root: z = 20 with a = 0.001 and fondo = 1
              // gives 0.001 * (100 - 1) = 0.099, stored as 6488.
              const float livello = p.a * (z * (z * 0.25f) - p.fondo);
              const float v = std::clamp(std::round(livello * 65535.f), 0.f, 65535.f);
              // A finite z can still overflow when squared.
              ok = ok && std::isfinite(livello);
              // Converting NaN to an integer is undefined, hence the 0 once a strip has failed.
              rgb[static_cast<std::size_t>(((y + r) * W + x + i) * 3 + ch)] =
                  static_cast<std::uint16_t>(ok ? v : 0.f);
            }
        if (!ok) finito = false;
      });
      // NaN or infinity from the network is a failed run: ZADemosaicHD alone.
      if (!finito) return std::nullopt;
    }
  }
  return rgb;
}

}  // namespace zafolvi
