#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "encoders/Proxy.h"
#include "platform/Parallel.h"

namespace zafolvi {
namespace {

constexpr double kPasso = 1.0 / 65535.0;

std::vector<std::uint16_t> costante(std::size_t pixel, std::uint16_t r, std::uint16_t g,
                                    std::uint16_t b) {
  std::vector<std::uint16_t> v(pixel * 3);
  for (std::size_t p = 0; p < pixel; ++p) {
    v[p * 3] = r;
    v[p * 3 + 1] = g;
    v[p * 3 + 2] = b;
  }
  return v;
}

// What a DNG reader does with the OpcodeList2: parse it big-endian and
// evaluate each plane's MapPolynomial.
struct Polinomio {
  std::uint32_t id, top, left, bottom, right, plane, planes, degree;
  std::array<double, 4> c;
};

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

double beDouble(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = v << 8 | b[at + i];
  return std::bit_cast<double>(v);
}

std::vector<Polinomio> leggiOpcode(const std::vector<std::uint8_t>& b) {
  std::vector<Polinomio> out;
  const std::uint32_t n = be32(b, 0);
  std::size_t at = 4;
  for (std::uint32_t i = 0; i < n; ++i) {
    Polinomio p{};
    p.id = be32(b, at);
    EXPECT_EQ(b[at + 4], 1);
    EXPECT_EQ(b[at + 5], 3);
    EXPECT_EQ(b[at + 6], 0);
    EXPECT_EQ(b[at + 7], 0);
    EXPECT_EQ(be32(b, at + 8), 0u);    // flags
    EXPECT_EQ(be32(b, at + 12), 68u);  // parameter bytes
    p.top = be32(b, at + 16);
    p.left = be32(b, at + 20);
    p.bottom = be32(b, at + 24);
    p.right = be32(b, at + 28);
    p.plane = be32(b, at + 32);
    p.planes = be32(b, at + 36);
    EXPECT_EQ(be32(b, at + 40), 1u);  // RowPitch
    EXPECT_EQ(be32(b, at + 44), 1u);  // ColPitch
    p.degree = be32(b, at + 48);
    for (int k = 0; k < 4; ++k) p.c[k] = beDouble(b, at + 52 + 8 * k);
    out.push_back(p);
    at += 16 + 68;
  }
  EXPECT_EQ(at, b.size());
  return out;
}

double valuta(const Polinomio& p, double u) {
  return p.c[0] + u * (p.c[1] + u * (p.c[2] + u * p.c[3]));
}

TEST(ProxyNeroBianco, SmallImagesUseTheExtremes) {
  struct Caso {
    const char* nome;
    std::vector<std::uint16_t> rgb;
    std::array<int, 6> atteso;  // nero, bianco per channel, 16-bit units
  };
  std::vector<std::uint16_t> misto = costante(100, 5000, 20000, 300);
  misto[0] = 1200;         // lowest red
  misto[3 * 50] = 61000;   // highest red
  misto[3 * 7 + 2] = 280;  // blue: only 20 steps apart
  const Caso casi[] = {
      {"empty", {}, {0, 255, 0, 255, 0, 255}},
      {"constant 1000", costante(10, 1000, 1000, 1000), {745, 1000, 745, 1000, 745, 1000}},
      {"dark constant", costante(10, 100, 0, 255), {0, 255, 0, 255, 0, 255}},
      {"mixed", misto, {1200, 61000, 19745, 20000, 45, 300}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto l = Proxy::neroBianco(c.rgb);
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(l[ch].nero * 65535, c.atteso[ch * 2]) << "channel " << ch;
      EXPECT_EQ(l[ch].bianco * 65535, c.atteso[ch * 2 + 1]) << "channel " << ch;
    }
  }
}

TEST(ProxyNeroBianco, AllowanceIgnoresRareOutliersWhateverTheThreads) {
  // Two million pixels: allowance 20, and the outliers sit in different
  // counting strips.
  const std::size_t pixel = 2'000'000;
  auto rgb = costante(pixel, 0, 0, 0);
  for (std::size_t p = 0; p < pixel; ++p) {
    rgb[p * 3] = p % 2 ? 1000 : 40000;
    rgb[p * 3 + 1] = 30000;
    rgb[p * 3 + 2] = static_cast<std::uint16_t>(2000 + p % 50000);
  }
  for (std::size_t k = 0; k < 20; ++k) {  // exactly the allowance: ignored
    rgb[(k * 99991) * 3] = 0;
    rgb[(k * 99991 + 7) * 3] = 65535;
  }
  for (std::size_t k = 0; k < 21; ++k) {  // one more: counted
    rgb[(k * 90001 + 3) * 3 + 1] = 65535;
    rgb[(k * 90001 + 5) * 3 + 1] = 7;
  }
  const auto tutti = Proxy::neroBianco(rgb);
  std::array<Proxy::Livelli, 3> uno;
  platform::withThreadLimit(1, [&] { uno = Proxy::neroBianco(rgb); });
  EXPECT_EQ(tutti, uno);
  EXPECT_EQ(tutti[0].nero * 65535, 1000);
  EXPECT_EQ(tutti[0].bianco * 65535, 40000);
  EXPECT_EQ(tutti[1].nero * 65535, 7);
  EXPECT_EQ(tutti[1].bianco * 65535, 65535);
  // Blue is uniform over 2000...51999, 40 pixels per level: the first and
  // last level already hold more than the allowance.
  EXPECT_EQ(tutti[2].nero * 65535, 2000);
  EXPECT_EQ(tutti[2].bianco * 65535, 51999);
}

TEST(ProxyTabella, CurveShapeAndEnds) {
  const auto t = Proxy::tabella(0, 1);
  ASSERT_EQ(t.size(), 65536u);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[65535], 65535);
  EXPECT_NEAR(t[4096], 23000, 300);  // ~35 % of the range for v ~ 1/16
  EXPECT_NEAR(t[32768], 51350, 30);  // ~78 % for v = 0.5
  EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
  // Levels clamp: everything at or below black is 0, at or above white 65535.
  const auto s = Proxy::tabella(1000 * kPasso, 50000 * kPasso);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1000], 0);
  EXPECT_GT(s[1001], 0);
  EXPECT_EQ(s[50000], 65535);
  EXPECT_EQ(s[65535], 65535);
}

// The reader's inverse (the OpcodeList2 polynomials) applied to the stored
// values gives back the linear samples. Bounds, in 16-bit linear steps, with
// f'(u) = (1 + 45 u^2) / 16 and r = bianco - nero in 16-bit steps:
//   16-bit curve (JPEG XL tiles): |error| <= 0.5 f'(u) r / 65535 + rounding,
//     at most 1.44 steps at the top of a full-range channel;
//   8-bit dithered (JPEG tiles): |error| <= f'(u) r / 255, i.e. 1/16 of an
//     8-bit step in the deepest shadows (16 steps for a full range) and
//     2.875/255 of the range at the top (739 steps).
TEST(ProxyTabella, OpcodeListUndoesTheCurve) {
  const std::array<Proxy::Livelli, 3> livelli{
      {{0, 1}, {512 * kPasso, 16383 * kPasso}, {2048 * kPasso, 60000 * kPasso}}};
  const auto op = leggiOpcode(Proxy::opcodeList2(livelli, 640, 480));
  ASSERT_EQ(op.size(), 3u);
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    const auto t = Proxy::tabella(livelli[c].nero, livelli[c].bianco);
    const double r = (livelli[c].bianco - livelli[c].nero) * 65535;
    const int inizio = static_cast<int>(std::lround(livelli[c].nero * 65535));
    const int fine = static_cast<int>(std::lround(livelli[c].bianco * 65535));
    double max16 = 0, max8Ombre = 0, max8 = 0;
    for (int i = inizio; i <= fine; ++i) {
      const double u = t[i] / 65535.0;
      const double pendenza = (1 + 45 * u * u) / 16;
      const double e16 = std::fabs(valuta(op[c], u) * 65535 - i);
      EXPECT_LE(e16, 0.5 * pendenza * r / 65535 + 0.01) << i;
      max16 = std::max(max16, e16);
      for (std::uint32_t d : {0u, 1u, 32768u, 65535u}) {
        const auto byte = std::min<std::uint32_t>(255, (t[i] * 255u + d) >> 16);
        const double u8 = byte / 255.0;
        const double pendenzaMax = (1 + 45 * std::pow(std::min(1.0, u + 1 / 255.0), 2)) / 16;
        const double e8 = std::fabs(valuta(op[c], u8) * 65535 - i);
        EXPECT_LE(e8, pendenzaMax * r / 255 + 0.01) << i << " dither " << d;
        max8 = std::max(max8, e8);
        if (u < 0.05) max8Ombre = std::max(max8Ombre, e8);
      }
    }
    EXPECT_LE(max16, 1.45);
    EXPECT_LE(max8, 2.875 * r / 255 * 1.03);
    EXPECT_LE(max8Ombre, r / 255 * 0.07);  // shadows: ~1/16 of an 8-bit step
  }
}

TEST(ProxyOpcodeList2, BigEndianMapPolynomials) {
  const std::array<Proxy::Livelli, 3> livelli{{{0.01, 0.9}, {0.02, 0.8}, {0.03, 0.7}}};
  const auto b = Proxy::opcodeList2(livelli, 6000, 4000);
  ASSERT_EQ(b.size(), 256u);
  // Count 3, then the first opcode's ID 8, byte by byte.
  const std::vector<std::uint8_t> testa{0, 0, 0, 3, 0, 0, 0, 8, 1, 3, 0, 0};
  EXPECT_TRUE(std::equal(testa.begin(), testa.end(), b.begin()));
  const auto op = leggiOpcode(b);
  ASSERT_EQ(op.size(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(op[i].id, 8u);
    EXPECT_EQ(op[i].top, 0u);
    EXPECT_EQ(op[i].left, 0u);
    EXPECT_EQ(op[i].bottom, 4000u);
    EXPECT_EQ(op[i].right, 6000u);
    EXPECT_EQ(op[i].plane, i);
    EXPECT_EQ(op[i].planes, 1u);
    EXPECT_EQ(op[i].degree, 3u);
    const double r = livelli[i].bianco - livelli[i].nero;
    EXPECT_EQ(op[i].c[0], livelli[i].nero);
    EXPECT_EQ(op[i].c[1], r * 0.0625);
    EXPECT_EQ(op[i].c[2], 0.0);
    EXPECT_EQ(op[i].c[3], r * 15 * 0.0625);
    // f(0) = nero, f(1) = bianco.
    EXPECT_DOUBLE_EQ(valuta(op[i], 0), livelli[i].nero);
    EXPECT_DOUBLE_EQ(valuta(op[i], 1), livelli[i].bianco);
  }
}

TEST(ProxyRumore, FixedUniformDither) {
  static_assert(Proxy::rumore(0, 0, 0) == 0);
  EXPECT_NE(Proxy::rumore(0, 0, 1), 0u);
  EXPECT_NE(Proxy::rumore(0, 0, 2), 0u);
  EXPECT_NE(Proxy::rumore(0, 0, 1), Proxy::rumore(0, 0, 2));
  // Every value fits in 16 bits and a 256 x 256 tile covers the range
  // evenly (mean and quartile counts of a uniform distribution).
  double somma = 0;
  std::array<int, 4> quarti{};
  std::uint32_t massimo = 0;
  for (std::uint32_t y = 0; y < 256; ++y)
    for (std::uint32_t x = 0; x < 256; ++x) {
      const std::uint32_t d = Proxy::rumore(x, y, 1);
      massimo = std::max(massimo, d);
      somma += d;
      ++quarti[d >> 14];
    }
  EXPECT_LE(massimo, 65535u);
  EXPECT_NEAR(somma / 65536, 32767.5, 400);
  for (int q : quarti) EXPECT_NEAR(q, 16384, 600);
  // Large coordinates wrap in 32 bits instead of overflowing.
  EXPECT_EQ(Proxy::rumore(4'000'000'000u, 3, 2), Proxy::rumore(4'000'000'000u, 3, 2));
}

}  // namespace
}  // namespace zafolvi
