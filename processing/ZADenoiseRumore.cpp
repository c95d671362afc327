#include "processing/ZADenoiseRumore.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Parallel.h"
#include "processing/ZADenoiseComune.h"

namespace zafolvi::ZADenoise {
namespace {

constexpr int kBins = 64;
constexpr int kMinimoBlocchi = 40;

// The statistic of one 8 x 8 block: the mean of the squared half second
// differences of the 7 x 7 groups of four neighbours. A linear gradient gives
// 0; white noise of variance v gives v on average.
template <typename T, typename Leggi>
T sommaDifferenze(Leggi v) {
  T s = 0;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      const T d = (v(i, j) - v(i, j + 1) - v(i + 1, j) + v(i + 1, j + 1)) * T(0.5);
      s += d * d;
    }
  return s;
}

struct Blocco {
  int bin;
  float q;
  float m;
};

}  // namespace

double quantileDiRiferimento() {
  static const double valore = [] {
    constexpr std::uint64_t a = 6364136223846793005ull, c = 1442695040888963407ull;
    constexpr int kCampioniPerProva = 128;  // two uniforms for each of 64 samples
    std::vector<double> prove(6000);
    // The generator's state where each trial starts, stepped through once
    // (cheap), so the trials themselves run in parallel on one sequence.
    std::vector<std::uint64_t> inizi(prove.size());
    std::uint64_t stato = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t& inizio : inizi) {
      inizio = stato;
      for (int i = 0; i < kCampioniPerProva; ++i) stato = stato * a + c;
    }
    // One trial: 64 normal samples from its stretch of the sequence.
    auto prova = [&](std::uint64_t s) {
      auto uniforme = [&s] {
        s = s * a + c;
        return (static_cast<double>(s >> 11) + 0.5) * 0x1p-53;
      };
      std::array<double, 64> blocco{};
      for (double& z : blocco) {
        const double u1 = uniforme();
        const double u2 = uniforme();
        z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
      }
      return sommaDifferenze<double>([&](int i, int j) { return blocco[8 * i + j]; }) / 49.0;
    };
    platform::parallelStrips(
        static_cast<std::ptrdiff_t>(prove.size()), 250, [&](std::ptrdiff_t p0, std::ptrdiff_t p1) {
          for (auto p = static_cast<std::size_t>(p0); p < static_cast<std::size_t>(p1); ++p)
            prove[p] = prova(inizi[p]);
        });
    std::sort(prove.begin(), prove.end());
    return prove[900];
  }();
  return valore;
}

ModelloRumore adattaRetta(std::span<const PuntoRumore> punti) {
  if (punti.empty()) return {};
  if (punti.size() < 3) {
    double minimo = punti[0].y;
    for (const auto& p : punti) minimo = std::min(minimo, p.y);
    return {0.0, minimo};
  }
  std::vector<double> w(punti.size());
  for (std::size_t i = 0; i < punti.size(); ++i)
    w[i] = punti[i].n / std::max(punti[i].y * punti[i].y, 1e-20);
  double a = 0, b = 0;
  for (int giro = 0; giro < 6; ++giro) {
    double S = 0, Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
    for (std::size_t i = 0; i < punti.size(); ++i) {
      const double x = punti[i].x, y = punti[i].y;
      S += w[i];
      Sx += w[i] * x;
      Sy += w[i] * y;
      Sxx += w[i] * x * x;
      Sxy += w[i] * x * y;
    }
    const double det = S * Sxx - Sx * Sx;
    a = det > 1e-30 ? (S * Sxy - Sx * Sy) / det : 0.0;
    if (a < 0) {
      a = 0;
      b = Sy / S;
    } else {
      b = (Sy - a * Sx) / S;
    }
    if (b < 0) {
      b = 0;
      a = Sxx > 0 ? Sxy / Sxx : 0.0;
    }
    if (giro == 5) break;
    // Reweight from this line; points above it (blocks with texture) count
    // less, so the line follows the noise floor.
    for (std::size_t i = 0; i < punti.size(); ++i) {
      const double m = std::max(b + a * punti[i].x, 1e-20);
      const double r = (punti[i].y - m) / m;
      w[i] = punti[i].n / (m * m);
      if (r > 0) w[i] /= 1.0 + (4.0 * r) * (4.0 * r);
    }
  }
  return {std::max(a, 0.0), std::max(b, 0.0)};
}

ModelloRumore stimaRumore(std::span<const platform::ConstPlaneView> piani) {
  if (piani.empty()) return {};
  const auto w = static_cast<int>(piani[0].width()), h = static_cast<int>(piani[0].height());
  const int bx = w / 8;
  const int by = h / 8;
  if (bx <= 0 || by <= 0) return {};
  std::array<std::vector<float>, kBins> varianze;
  std::array<double, kBins> sommeMedie{};
  // Every block row collects its own entries; they are merged in row order
  // afterwards, so the bins (and the sums of means) never depend on
  // scheduling.
  std::vector<std::vector<Blocco>> righe(static_cast<std::size_t>(by));
  for (const platform::ConstPlaneView& vista : piani) {
    assert(vista.width() == w && vista.height() == h && vista.stride() == w);
    const float* piano = vista.data();
    platform::parallelStrips(by, 1, [&](std::ptrdiff_t r0, std::ptrdiff_t r1) {
      for (std::ptrdiff_t r = r0; r < r1; ++r) {
        auto& lista = righe[static_cast<std::size_t>(r)];
        lista.clear();
        lista.reserve(static_cast<std::size_t>(bx));
        for (int c = 0; c < bx; ++c) {
          const float* origine = piano + (8 * r) * static_cast<std::ptrdiff_t>(w) + 8 * c;
          auto v = [&](int i, int j) { return origine[i * static_cast<std::ptrdiff_t>(w) + j]; };
          float massimo = -1.0f;
          float somma = 0.0f;
          for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
              massimo = std::max(massimo, v(i, j));
              somma += v(i, j);
            }
          const float m = somma * 0.015625f;
          const float s = sommaDifferenze<float>(v);
          // Clipped highlights and constant areas (filled borders) say
          // nothing about the noise.
          if (massimo >= 0.95f || !(s > 1e-12f)) continue;
          // Limited before the conversion, so no level (however odd the
          // file's levels) converts out of range.
          const float bin = std::sqrt(std::max(m, 0.0f)) * 64.0f;
          const int k = bin < static_cast<float>(kBins - 1) ? static_cast<int>(bin) : kBins - 1;
          lista.push_back({k, s / 49.0f, m});
        }
      }
    });
    for (const auto& lista : righe)
      for (const Blocco& b : lista) {
        varianze[static_cast<std::size_t>(b.bin)].push_back(b.q);
        sommeMedie[static_cast<std::size_t>(b.bin)] += b.m;
      }
  }
  const double riferimento = quantileDiRiferimento();
  std::vector<PuntoRumore> punti;
  for (int k = 0; k < kBins; ++k) {
    auto& lista = varianze[static_cast<std::size_t>(k)];
    const std::size_t n = lista.size();
    if (n < static_cast<std::size_t>(kMinimoBlocchi)) continue;
    const auto j = static_cast<std::size_t>(0.15 * static_cast<double>(n));
    // Selection by rank, not a sort: only the 15th percentile is needed.
    std::nth_element(lista.begin(), lista.begin() + static_cast<std::ptrdiff_t>(j), lista.end());
    const double q15 = lista[j];
    punti.push_back({sommeMedie[static_cast<std::size_t>(k)] / static_cast<double>(n),
                     q15 / riferimento, static_cast<double>(n)});
  }
  return adattaRetta(punti);
}

}  // namespace zafolvi::ZADenoise
