// Thumbnail and preview rendering, entry encodings and the neutral of a
// chromaticity.
#include <gtest/gtest.h>

#include <cmath>

#include "encoders/DNGWriter.h"
#include "encoders/DNGWriterDate.h"
#include "encoders/DNGWriterEntry.h"
#include "encoders/DNGWriterPreview.h"
#include "encoders/DNGWriterTags.h"
#include "platform/Parallel.h"
#include "tests/encoders/DNGTestSupport.h"

namespace zafolvi {
namespace {

using namespace DNGWriter;

constexpr std::array<double, 9> kIdentita{1, 0, 0, 0, 1, 0, 0, 0, 1};
const std::vector<double> kNeutro{1, 1, 1};

std::vector<std::uint16_t> uniforme(int w, int h, std::array<std::uint16_t, 3> rgb) {
  std::vector<std::uint16_t> v(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = rgb[i % 3];
  return v;
}

TEST(Miniatura, OutputSizes) {
  struct Caso {
    int w, h, lato, W, H;
  };
  // 3000 x 2000 has the proportions of 6000 x 4000: 170.67 rounds to 171,
  // then down to even.
  const Caso casi[] = {{3000, 2000, 256, 256, 170}, {3000, 2000, 1024, 1024, 682},
                       {300, 200, 256, 256, 170},   {1000, 2, 256, 256, 2},
                       {2, 1000, 256, 2, 256},      {100, 50, 256, 256, 128},
                       {1, 1, 256, 256, 256},       {7, 3, 1024, 1024, 438}};
  for (const Caso& c : casi) {
    const auto src = uniforme(c.w, c.h, {1000, 2000, 3000});
    const Miniatura m = miniatura(src, c.w, c.h, kNeutro, c.lato, std::nullopt, 1, std::nullopt);
    EXPECT_EQ(m.w, c.W) << c.w << "x" << c.h << " at " << c.lato;
    EXPECT_EQ(m.h, c.H) << c.w << "x" << c.h << " at " << c.lato;
    EXPECT_EQ(m.dati.size(), static_cast<std::size_t>(m.w) * m.h * 3);
  }
}

TEST(Miniatura, NeutralGainMatrixAndCurve) {
  const auto src = uniforme(64, 64, {10000, 20000, 16000});
  // neutro (0.5, 1, 0.8): red doubled, blue x 1.25; identity matrix.
  const std::vector<double> neutro{0.5, 1.0, 0.8};
  Miniatura m = miniatura(src, 64, 64, neutro, 256, kIdentita, 1, std::nullopt);
  const double r = 20000 / 65535.0, g = 20000 / 65535.0, b = 20000 / 65535.0;
  EXPECT_EQ(m.dati[0], gamma(r));
  EXPECT_EQ(m.dati[1], gamma(g));
  EXPECT_EQ(m.dati[2], gamma(b));
  // A gain of 4 pushes every channel past 1: clipped to 255.
  m = miniatura(src, 64, 64, neutro, 256, kIdentita, 4, std::nullopt);
  EXPECT_EQ(m.dati[0], 255);
  EXPECT_EQ(m.dati[1], 255);
  // The built-in Rec. 2020 -> sRGB matrix keeps a neutral grey grey.
  const auto grigio = uniforme(64, 64, {30000, 30000, 30000});
  m = miniatura(grigio, 64, 64, kNeutro, 256, std::nullopt, 1, std::nullopt);
  EXPECT_NEAR(m.dati[0], m.dati[1], 1);
  EXPECT_NEAR(m.dati[2], m.dati[1], 1);
}

TEST(Miniatura, CurveValues) {
  EXPECT_EQ(gamma(0), 0);
  EXPECT_EQ(gamma(-1), 0);
  EXPECT_EQ(gamma(std::nan("")), 0);
  EXPECT_EQ(gamma(1), 255);
  EXPECT_EQ(gamma(7), 255);
  EXPECT_EQ(gamma(0.0031308), 10);  // linear segment: 12.92 x
  EXPECT_EQ(gamma(0.5), 188);
  EXPECT_EQ(gamma(0.18), 118);
}

// The curve's byte is the sRGB formula's on a dense sweep and on each side
// of every step (where the byte changes), the values most likely to differ.
TEST(Miniatura, CurveBytesAreTheFormulas) {
  const auto formula = [](double x) {
    const double v = x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(v * 255));
  };
  int diversi = 0;
  double prima = 0;
  for (int i = 0; i <= 1 << 20; ++i) {
    const double x = std::ldexp(static_cast<double>(i), -20);
    diversi += gamma(x) != formula(x);
    if (formula(x) != formula(prima)) {
      // Walk to the step between prima and x, then check its neighbours.
      double a = prima, b = x;
      while (std::nextafter(a, 1.0) < b) {
        const double m = a + (b - a) / 2;
        (formula(m) == formula(prima) ? a : b) = m;
      }
      for (double y = a, n = 0; n < 4000; ++n, y = std::nextafter(y, 0.0))
        diversi += gamma(y) != formula(y);
      for (double y = b, n = 0; n < 4000; ++n, y = std::nextafter(y, 1.0))
        diversi += gamma(y) != formula(y);
    }
    prima = x;
  }
  EXPECT_EQ(diversi, 0);
}

TEST(Miniatura, AreasOutsideTheSourceAreClippedOrIgnored) {
  auto src = test::scena(80, 60, 3, 16, 9);
  const Miniatura tutto = miniatura(src, 80, 60, kNeutro, 64, kIdentita, 1, std::nullopt);
  // Nothing inside, zero or negative sizes: the whole source.
  for (Ritaglio r : {Ritaglio{0, 0, 0, 0}, Ritaglio{100, 100, 10, 10}, Ritaglio{-50, -50, 10, 10},
                     Ritaglio{5, 5, -10, 20}, Ritaglio{0, 0, 80, 0}}) {
    const Miniatura m = miniatura(src, 80, 60, kNeutro, 64, kIdentita, 1, r);
    EXPECT_EQ(m.w, tutto.w);
    EXPECT_EQ(m.h, tutto.h);
    EXPECT_EQ(m.dati, tutto.dati) << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  // Partly outside: the part inside.
  const Miniatura dentro =
      miniatura(src, 80, 60, kNeutro, 64, kIdentita, 1, Ritaglio{40, 30, 40, 30});
  const Miniatura oltre =
      miniatura(src, 80, 60, kNeutro, 64, kIdentita, 1, Ritaglio{40, 30, 4000, 3000});
  EXPECT_EQ(oltre.dati, dentro.dati);
  const Miniatura prima = miniatura(src, 80, 60, kNeutro, 64, kIdentita, 1, Ritaglio{0, 0, 40, 30});
  const Miniatura negativa =
      miniatura(src, 80, 60, kNeutro, 64, kIdentita, 1, Ritaglio{-40, -30, 80, 60});
  EXPECT_EQ(negativa.dati, prima.dati);
}

TEST(Miniatura, SameRenderingOnOneThreadAndOnMany) {
  const auto src = test::scena(700, 500, 3, 16, 3);
  Miniatura uno;
  platform::withThreadLimit(
      1, [&] { uno = miniatura(src, 700, 500, kNeutro, 1024, std::nullopt, 1.3, std::nullopt); });
  const Miniatura molti = miniatura(src, 700, 500, kNeutro, 1024, std::nullopt, 1.3, std::nullopt);
  EXPECT_EQ(uno.dati, molti.dati);
}

// The rendering written out the plain way: each cell's bounds, count and
// factor computed where it is used. The fast rendering must give its bytes.
Miniatura riferimento(const std::vector<std::uint16_t>& src, int width, int height,
                      const std::vector<double>& neutro, int lato, const std::array<double, 9>& M,
                      double guadagno, Ritaglio area) {
  const Ritaglio a = dentro(area, width, height);
  const std::int64_t ax = a.x, ay = a.y, aw = a.w, ah = a.h, L = std::max(aw, ah);
  const auto pari = [](double v) {
    const double r = std::round(v);
    return r < 3 ? 2 : static_cast<int>(r) / 2 * 2;
  };
  Miniatura m;
  m.w = pari(static_cast<double>(lato) / L * aw);
  m.h = pari(static_cast<double>(lato) / L * ah);
  const std::int64_t k = (L + lato - 1) / lato, passo = k > 3 ? k / 4 : 1;
  const std::int64_t W = m.w, H = m.h;
  for (std::int64_t r = 0; r < H; ++r) {
    const std::int64_t y0 = ay + r * ah / H;
    const std::int64_t y1 = std::min<std::int64_t>(std::max(y0 + 1, ay + (r + 1) * ah / H), height);
    for (std::int64_t q = 0; q < W; ++q) {
      const std::int64_t x0 = ax + q * aw / W;
      const std::int64_t x1 =
          std::min<std::int64_t>(std::max(x0 + 1, ax + (q + 1) * aw / W), width);
      std::uint64_t s[3] = {0, 0, 0}, n = 0;
      for (std::int64_t y = y0; y < y1; y += passo)
        for (std::int64_t x = x0; x < x1; x += passo, ++n)
          for (int c = 0; c < 3; ++c)
            s[c] += src[static_cast<std::size_t>((y * width + x) * 3 + c)];
      const double f = guadagno / static_cast<double>(n) / 65535;
      const double R = f * static_cast<double>(s[0]) / neutro[0];
      const double G = f * static_cast<double>(s[1]) / neutro[1];
      const double B = f * static_cast<double>(s[2]) / neutro[2];
      for (int c = 0; c < 3; ++c)
        m.dati.push_back(gamma(M[3 * c] * R + M[3 * c + 1] * G + M[3 * c + 2] * B));
    }
  }
  return m;
}

// Cell edges that fall between source pixels, steps over the samples of big
// cells, crops, and sources smaller than the rendering (cells repeat pixels).
TEST(Miniatura, SameBytesAsThePlainRendering) {
  struct Caso {
    int w, h, lato;
    Ritaglio area;
  };
  const Caso casi[] = {
      {2000, 1312, 256, {0, 0, 2000, 1312}},   // cells of 7 to 8, every second sample
      {2000, 1312, 1024, {0, 0, 2000, 1312}},  // cells of 1 to 2 pixels
      {3001, 1999, 256, {0, 0, 3001, 1999}},   // odd sides, every third sample
      {1601, 999, 256, {0, 0, 1601, 999}},     // cells of 6 to 7, every sample
      {999, 1601, 1024, {0, 0, 999, 1601}},    // portrait
      {333, 777, 256, {13, 17, 301, 555}},     // a crop with odd offsets
      {333, 777, 1024, {13, 17, 301, 555}},    // the same crop, larger than itself
      {500, 400, 256, {450, 10, 50, 390}},     // a crop along the right edge
      {7, 3, 1024, {0, 0, 7, 3}},              // source far smaller than the preview
      {1, 1, 256, {0, 0, 1, 1}},               // a single pixel
      {1000, 2, 256, {0, 0, 1000, 2}},         // one cell row taller than the source
      {3, 900, 1024, {0, 0, 3, 900}},          // a column three pixels wide
  };
  const std::vector<double> neutro{0.47, 1.0, 0.83};
  const std::array<double, 9> M{1.7, -0.6, -0.1, -0.13, 1.2, -0.07, -0.02, -0.11, 1.13};
  for (const Caso& c : casi) {
    const auto src = test::scena(c.w, c.h, 3, 16, static_cast<std::uint64_t>(c.w) * 31 + c.h);
    const Miniatura attesa = riferimento(src, c.w, c.h, neutro, c.lato, M, 1.37, c.area);
    const Miniatura m = miniatura(src, c.w, c.h, neutro, c.lato, M, 1.37, c.area);
    const std::string nome = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                             std::to_string(c.lato) + ", area " + std::to_string(c.area.x) + "," +
                             std::to_string(c.area.y) + " " + std::to_string(c.area.w) + "x" +
                             std::to_string(c.area.h);
    EXPECT_EQ(m.w, attesa.w) << nome;
    EXPECT_EQ(m.h, attesa.h) << nome;
    EXPECT_TRUE(m.dati == attesa.dati) << nome;
  }
}

TEST(Miniatura, PreviewJpeg) {
  const auto src = test::scena(300, 200, 3, 16, 3);
  const Miniatura m = miniatura(src, 300, 200, kNeutro, 1024, std::nullopt, 1, std::nullopt);
  const auto j = jpeg(m);
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)[0], 0xFF);
  EXPECT_EQ((*j)[1], 0xD8);
}

TEST(Entries, Rationals) {
  using P = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(razionale(0.5), (P{500000, 1000000}));
  EXPECT_EQ(razionale(0.0000005), (P{1, 1000000}));  // halves away from zero
  EXPECT_EQ(razionale(5000), (P{500000000, 100000}));
  EXPECT_EQ(razionale(4294.967295), (P{4294967295u, 1000000}));
  EXPECT_EQ(razionale(1e12), (P{4294967295u, 1}));
  EXPECT_EQ(razionale(std::numeric_limits<double>::infinity()), (P{4294967295u, 1}));
  EXPECT_EQ(razionale(-3), (P{0, 1000000}));
  EXPECT_EQ(razionale(std::nan("")), (P{0, 1000000}));
  using S = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(srazionale(-0.7), (S{-700000, 1000000}));
  EXPECT_EQ(srazionale(-0.0000005), (S{-1, 1000000}));
  EXPECT_EQ(srazionale(3000), (S{300000000, 100000}));
  EXPECT_EQ(srazionale(-1e12), (S{-2147483647 - 1, 1}));
  EXPECT_EQ(srazionale(std::nan("")), (S{0, 1000000}));
  EXPECT_EQ(interoSenzaSegno(16383.4), 16383u);
  EXPECT_EQ(interoSenzaSegno(-5), 0u);
  EXPECT_EQ(interoSenzaSegno(1e20), 4294967295u);
}

TEST(Entries, AsciiIsLossyAndTerminated) {
  EXPECT_EQ(ascii(1, "Caffè").data, (std::vector<std::uint8_t>{'C', 'a', 'f', 'f', '?', 0}));
  EXPECT_EQ(ascii(1, std::string("a\0b", 3)).data, (std::vector<std::uint8_t>{'a', 'b', 0}));
  const Entry vuoto = ascii(1, "");
  EXPECT_EQ(vuoto.count, 1u);
  EXPECT_EQ(rational(1, std::span<const double>{}).count, 0u);
}

TEST(Entries, DirectoryIsSortedStablyWithEvenValues) {
  std::vector<Entry> e;
  e.push_back(ascii(300, "abc"));                                             // 4 bytes: inline
  e.push_back(ascii(200, "abcde"));                                           // 6 bytes
  e.push_back(bytes(100, BYTE, std::array<std::uint8_t, 5>{1, 2, 3, 4, 5}));  // odd: padded
  e.push_back(shorts(200, {7}));
  const auto d = ifd(e, 10);
  ASSERT_TRUE(d);
  const auto letto = test::readDir(
      [&] {
        std::vector<std::uint8_t> f(10, 0);
        f.insert(f.end(), d->begin(), d->end());
        return f;
      }(),
      10);
  EXPECT_EQ(letto.order, (std::vector<std::uint16_t>{100, 200, 200, 300}));
  EXPECT_EQ(letto.tags.at(100).valueOffset, 10 + 2 + 4 * 12 + 4u);
  EXPECT_EQ(letto.tags.at(100).valueOffset % 2, 0u);
  EXPECT_EQ(letto.next, 0u);
  EXPECT_FALSE(ifd(e, 0xFFFFFFF0u));  // values would pass 2^32
}

TEST(Neutro, OfChromaticities) {
  const auto d65 = neutro(0.3127, 0.3290);
  for (double c : d65) EXPECT_NEAR(c, 1, 1e-3);
  EXPECT_EQ(*std::max_element(d65.begin(), d65.end()), 1);
  const auto fuori = neutro(0.05, 0.9);  // outside Rec. 2020
  EXPECT_EQ(*std::min_element(fuori.begin(), fuori.end()), 0.0001);
  const auto illuminanteA = neutro(0.44757, 0.40745);
  EXPECT_EQ(illuminanteA[0], 1);
  EXPECT_LT(illuminanteA[2], 0.5);
  EXPECT_EQ(neutro(0.3, 0), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(neutro(std::nan(""), 0.3), (std::vector<double>{1, 1, 1}));
}

TEST(Versione, DateTimeText) {
  const std::string t = dataOraISO(0);
  ASSERT_EQ(t.size(), 25u) << t;
  EXPECT_EQ(t[10], 'T');
  EXPECT_EQ(t[22], ':');
}

}  // namespace
}  // namespace zafolvi
