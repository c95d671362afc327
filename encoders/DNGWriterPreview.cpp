#include "encoders/DNGWriterPreview.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "encoders/DNGWriterTags.h"
#include "platform/CloniCPU.h"
#include "platform/JpegEncoder.h"
#include "platform/Parallel.h"

namespace zafolvi::DNGWriter {

namespace {

// Output side from the long side: below 3 gives 2, else rounded down to even.
int latoPari(double v) {
  const double r = std::round(v);
  if (r < 3) return 2;
  return static_cast<int>(r) / 2 * 2;
}

// The curve itself, for a value already clamped to 0 ... 1.
std::uint8_t curva(double x) {
  const double v = x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(v * 255));
}

constexpr std::uint64_t bit(double x) { return std::bit_cast<std::uint64_t>(x); }

// Every pixel of both previews takes three curve values; a power each made
// the curve most of their time. The curve is monotonic, so its byte is the
// count of the 255 values where it steps up, found once by bisection over
// the bit patterns (which order like the values for x >= 0). A table over
// the top bits of a value (256 buckets an octave, where the curve steps less
// than once a bucket) gives the count at the start of its bucket, and a step
// or so decides the rest. Within a few units in the last place of a step the
// power's rounding could decide either way, so there the curve itself is
// asked: the byte is always the one the power gives.
constexpr int kSpostamento = 44;                                // 8 bits of mantissa kept
constexpr std::uint64_t kPrimo = bit(0x1p-16) >> kSpostamento;  // below it: the curve
constexpr std::uint64_t kSecchi = (bit(1.0) >> kSpostamento) - kPrimo + 1;
constexpr std::uint64_t kVicino = 1024;  // units in the last place around a step

struct Gradini {
  // First value (as bits) whose byte is k + 1; the last, past every value,
  // ends the walk from a bucket's count.
  std::array<std::uint64_t, 256> soglia{};
  std::array<std::uint8_t, kSecchi> conta{};  // steps at or below a bucket's first value
  Gradini() {
    for (int k = 1; k <= 255; ++k) {
      std::uint64_t basso = 0, alto = bit(1.0);  // curva(basso) < k <= curva(alto)
      while (alto - basso > 1) {
        const std::uint64_t medio = basso + (alto - basso) / 2;
        (curva(std::bit_cast<double>(medio)) >= k ? alto : basso) = medio;
      }
      soglia[static_cast<std::size_t>(k - 1)] = alto;
    }
    soglia[255] = ~std::uint64_t{0};
    for (std::uint64_t i = 0; i < kSecchi; ++i)
      conta[i] = static_cast<std::uint8_t>(
          std::upper_bound(soglia.begin(), soglia.begin() + 255, (kPrimo + i) << kSpostamento) -
          soglia.begin());
  }
};

const Gradini& gradini() {
  static const Gradini g;
  return g;
}

// The curve's byte with the tables already at hand (every pixel asks three
// times).
inline std::uint8_t gammaCon(const Gradini& g, double x) {
  x = x > 0 ? x : 0.0;  // not a number included
  x = x > 1 ? 1.0 : x;
  const std::uint64_t b = bit(x);
  if ((b >> kSpostamento) < kPrimo) return curva(x);
  std::size_t k = g.conta[(b >> kSpostamento) - kPrimo];
  // A bucket holds a step at most, as a rule: one step without a branch to
  // guess, then the walk for any other.
  k += b >= g.soglia[k] ? 1 : 0;
  while (b >= g.soglia[k]) ++k;
  if (g.soglia[k] - b <= kVicino || (k > 0 && b - g.soglia[k - 1] <= kVicino)) return curva(x);
  return static_cast<std::uint8_t>(k);
}

// The source span [inizio, fine) of each of the `n` output cells along one
// side of the area [origine, origine + lunghezza), and how many samples a
// step of `passo` takes from it. Computed once per side: the bounds need
// 64-bit divisions a cell.
struct Celle {
  std::vector<std::int64_t> inizio, fine;
  std::vector<std::int64_t> campioni;
};

Celle celle(std::int64_t origine, std::int64_t lunghezza, std::int64_t n, std::int64_t limite,
            std::int64_t passo) {
  Celle c;
  c.inizio.resize(static_cast<std::size_t>(n));
  c.fine.resize(static_cast<std::size_t>(n));
  c.campioni.resize(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t a = origine + i * lunghezza / n;
    const std::int64_t b =
        std::min<std::int64_t>(std::max(a + 1, origine + (i + 1) * lunghezza / n), limite);
    const auto j = static_cast<std::size_t>(i);
    c.inizio[j] = a;
    c.fine[j] = b;
    c.campioni[j] = b > a ? (b - a + passo - 1) / passo : 0;
  }
  return c;
}

// Adds a row's samples [i0, i1) to the column sums: whole rows at once, in
// vectors, where a cell's own walk takes a few samples at a time.
ZAFOLVI_CLONI_SIMD void aggiungiRiga(std::uint32_t* __restrict somme,
                                     const std::uint16_t* __restrict riga, std::int64_t i0,
                                     std::int64_t i1) {
  for (std::int64_t i = i0; i < i1; ++i) somme[i] += riga[i];
}

// Column sums pay where a step takes most of a row's samples; with longer
// steps the cells' own walk reads less.
constexpr std::int64_t kPassoSomme = 2;

// The linear output colours of a row of n cells from each cell's factor f
// and sums, all lanes at once: the same operations in the same order as one
// cell at a time.
ZAFOLVI_CLONI_SIMD void lineari(const double* __restrict f, const double* __restrict sr,
                                const double* __restrict sg, const double* __restrict sb,
                                double* __restrict x0, double* __restrict x1, double* __restrict x2,
                                std::int64_t n, const std::array<double, 9>& M, double d0,
                                double d1, double d2) {
  const std::array<double, 9> C = M;
  for (std::int64_t q = 0; q < n; ++q) {
    const double R = f[q] * sr[q] / d0;
    const double G = f[q] * sg[q] / d1;
    const double B = f[q] * sb[q] / d2;
    x0[q] = C[0] * R + C[1] * G + C[2] * B;
    x1[q] = C[3] * R + C[4] * G + C[5] * B;
    x2[q] = C[6] * R + C[7] * G + C[8] * B;
  }
}

}  // namespace

std::uint8_t gamma(double x) { return gammaCon(gradini(), x); }

Miniatura miniatura(std::span<const std::uint16_t> sorgente, int width, int height,
                    std::span<const double> neutro, int lato,
                    const std::optional<std::array<double, 9>>& matrice, double guadagno,
                    const std::optional<Ritaglio>& area) {
  assert(width >= 1 && height >= 1 && lato >= 1 && neutro.size() >= 3);
  assert(sorgente.size() >= static_cast<std::size_t>(width) * height * 3);
  const Ritaglio a = dentro(area.value_or(Ritaglio{0, 0, width, height}), width, height);
  const std::int64_t ax = a.x, ay = a.y, aw = a.w, ah = a.h;
  const std::int64_t L = std::max(aw, ah);

  Miniatura m;
  m.w = latoPari(static_cast<double>(lato) / L * aw);
  m.h = latoPari(static_cast<double>(lato) / L * ah);
  const std::int64_t k = (L + lato - 1) / lato;
  const std::int64_t passo = k > 3 ? k / 4 : 1;
  const std::array<double, 9> M = matrice.value_or(kRec2020VersoSRGB);
  const double n0 = neutro[0], n1 = neutro[1], n2 = neutro[2];
  m.dati.resize(static_cast<std::size_t>(m.w) * m.h * 3);

  const std::int64_t W = m.w, H = m.h;
  const Celle colonne = celle(ax, aw, W, width, passo);
  const Celle righe = celle(ay, ah, H, height, passo);
  // A cell's sample count is its rows' times its columns': the columns take
  // only a few different counts, so a row divides once for each of those.
  std::vector<std::int64_t> conte;
  std::vector<std::uint32_t> gruppo(static_cast<std::size_t>(W));
  for (std::size_t q = 0; q < gruppo.size(); ++q) {
    const auto t = std::find(conte.begin(), conte.end(), colonne.campioni[q]);
    gruppo[q] = static_cast<std::uint32_t>(t - conte.begin());
    if (t == conte.end()) conte.push_back(colonne.campioni[q]);
  }
  const Gradini& g = gradini();
  platform::parallelStrips(H, 16, [&](std::ptrdiff_t inizio, std::ptrdiff_t fine) {
    // Everything the loop reads, copied here: the bytes it writes could
    // alias any of it in memory, and would make it be read again each pixel.
    const std::array<double, 9> C = M;
    const double d0 = n0, d1 = n1, d2 = n2;
    const std::int64_t p = passo, larghezza = width, colonneN = W;
    const std::int64_t* const cx0 = colonne.inizio.data();
    const std::int64_t* const cx1 = colonne.fine.data();
    const std::int64_t* const cn = colonne.campioni.data();
    const std::uint32_t* const cg = gruppo.data();
    const std::uint16_t* const dati = sorgente.data();
    std::vector<double> fattori(conte.size());
    // Sums by column of a cell row's sampled rows, when they are made (the
    // integer sums are the same in any order, so the bytes are too).
    const std::int64_t c0 = cx0[0], c1 = cx1[colonneN - 1];
    std::vector<std::uint32_t> somme;
    // A cell row's factors, sums and linear colours, lane by lane.
    const auto celleRiga = static_cast<std::size_t>(colonneN);
    std::vector<double> fc(celleRiga), sR(celleRiga), sG(celleRiga), sB(celleRiga), X0(celleRiga),
        X1(celleRiga), X2(celleRiga);
    for (std::int64_t r = inizio; r < fine; ++r) {
      const auto rr = static_cast<std::size_t>(r);
      const std::int64_t y0 = righe.inizio[rr], y1 = righe.fine[rr], ny = righe.campioni[rr];
      for (std::size_t j = 0; j < conte.size(); ++j) {
        const auto n = static_cast<std::uint64_t>(ny * conte[j]);
        fattori[j] = guadagno / static_cast<double>(n) / 65535;
      }
      const double* const fr = fattori.data();
      std::uint8_t* const out = m.dati.data() + r * colonneN * 3;
      // A column sum holds at most ny samples of 16 bits.
      const bool perColonne = p <= kPassoSomme && c1 > c0 && ny < (std::int64_t{1} << 16);
      if (perColonne) {
        somme.assign(static_cast<std::size_t>(3 * (c1 - c0)), 0);
        for (std::int64_t y = y0; y < y1; y += p)
          aggiungiRiga(somme.data() - 3 * c0, dati + y * larghezza * 3, 3 * c0, 3 * c1);
      }
      const std::uint32_t* const sc = somme.data() - (perColonne ? 3 * c0 : 0);
      for (std::int64_t q = 0; q < colonneN; ++q) {
        const auto j = static_cast<std::size_t>(q);
        const std::int64_t x0 = cx0[q], x1 = cx1[q];
        std::uint64_t sr = 0, sg = 0, sb = 0;
        if (ny == 0 || cn[q] == 0) {  // cannot happen once the area lies inside the source
          fc[j] = sR[j] = sG[j] = sB[j] = 0;
          continue;
        }
        if (perColonne) {
          for (std::int64_t x = x0; x < x1; x += p) {
            sr += sc[3 * x];
            sg += sc[3 * x + 1];
            sb += sc[3 * x + 2];
          }
        } else {
          for (std::int64_t y = y0; y < y1; y += p) {
            const std::uint16_t* riga = dati + y * larghezza * 3;
            for (std::int64_t x = x0; x < x1; x += p) {
              sr += riga[3 * x];
              sg += riga[3 * x + 1];
              sb += riga[3 * x + 2];
            }
          }
        }
        fc[j] = fr[cg[q]];
        sR[j] = static_cast<double>(sr);
        sG[j] = static_cast<double>(sg);
        sB[j] = static_cast<double>(sb);
      }
      lineari(fc.data(), sR.data(), sG.data(), sB.data(), X0.data(), X1.data(), X2.data(), colonneN,
              C, d0, d1, d2);
      for (std::int64_t q = 0; q < colonneN; ++q) {
        const auto j = static_cast<std::size_t>(q);
        if (ny == 0 || cn[q] == 0) {
          out[3 * q] = out[3 * q + 1] = out[3 * q + 2] = 0;
          continue;
        }
        out[3 * q] = gammaCon(g, X0[j]);
        out[3 * q + 1] = gammaCon(g, X1[j]);
        out[3 * q + 2] = gammaCon(g, X2[j]);
      }
    }
  });
  return m;
}

std::optional<std::vector<std::uint8_t>> jpeg(const Miniatura& immagine) {
  platform::JpegOptions opzioni;
  opzioni.quality = 0.85;
  return platform::encodeJpeg(immagine.dati, immagine.w, immagine.h, 3, opzioni);
}

}  // namespace zafolvi::DNGWriter
