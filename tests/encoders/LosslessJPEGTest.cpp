// The lossless JPEG tile encoder against an independent SOF3 decoder.
#include <gtest/gtest.h>

#include <numeric>

#include "encoders/LosslessJPEG.h"
#include "tests/encoders/DNGTestSupport.h"
#include "tests/encoders/SOF3Decoder.h"

namespace zafolvi {
namespace {

using LosslessJPEG::categoria;

// What a decoded tile must hold: the image's samples, the last row and
// column repeated past the edges, in the coded layout.
std::vector<std::uint16_t> attesa(const std::vector<std::uint16_t>& img, int w, int h, int channels,
                                  int x0, int y0, int side) {
  std::vector<std::uint16_t> t;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      for (int c = 0; c < channels; ++c) {
        const int y = std::min(y0 + i, h - 1), x = std::min(x0 + j, w - 1);
        t.push_back(img[(static_cast<std::size_t>(y) * w + x) * channels + c]);
      }
  return t;
}

enum class Contenuto { rumore, piatto0, piatto65535, rampa, estremi, meta };

std::vector<std::uint16_t> immagine(Contenuto k, int w, int h, int channels) {
  std::vector<std::uint16_t> v(static_cast<std::size_t>(w) * h * channels);
  test::Casuale r(w * 31 + h);
  for (std::size_t i = 0; i < v.size(); ++i) {
    switch (k) {
      case Contenuto::rumore:
        v[i] = static_cast<std::uint16_t>(r.next());
        break;
      case Contenuto::piatto0:
        v[i] = 0;
        break;
      case Contenuto::piatto65535:
        v[i] = 65535;
        break;
      case Contenuto::rampa:
        v[i] = static_cast<std::uint16_t>(i * 37);
        break;
      // 0 and 65535 next to each other: differences of +1 and -1 modulo 2^16.
      case Contenuto::estremi:
        v[i] = (r.next() & 1) ? 65535 : 0;
        break;
      // 0 and 32768 in the same component: difference -32768 (category 16).
      case Contenuto::meta:
        v[i] = (r.next() & 1) ? 32768 : 0;
        break;
    }
  }
  return v;
}

struct CasoTile {
  const char* nome;
  Contenuto contenuto;
  bool cfa;
  int w, h, x0, y0, side;
};

std::ostream& operator<<(std::ostream& o, const CasoTile& c) { return o << c.nome; }

const CasoTile kTiles[] = {
    {"cfa_noise", Contenuto::rumore, true, 256, 256, 0, 0, 256},
    {"cfa_flat_zero", Contenuto::piatto0, true, 64, 64, 0, 0, 64},
    {"cfa_flat_white", Contenuto::piatto65535, true, 64, 64, 0, 0, 64},
    {"cfa_ramp", Contenuto::rampa, true, 300, 300, 256, 0, 256},
    {"cfa_extremes", Contenuto::estremi, true, 100, 100, 0, 0, 64},
    {"cfa_minus_32768", Contenuto::meta, true, 64, 64, 0, 0, 64},
    {"cfa_edge_both", Contenuto::rumore, true, 301, 259, 256, 256, 256},
    {"cfa_smaller_than_tile", Contenuto::rampa, true, 5, 3, 0, 0, 16},
    {"rgb_noise", Contenuto::rumore, false, 256, 256, 0, 0, 256},
    {"rgb_flat_zero", Contenuto::piatto0, false, 32, 32, 0, 0, 32},
    {"rgb_ramp_edge", Contenuto::rampa, false, 257, 256, 256, 0, 256},
    {"rgb_extremes", Contenuto::estremi, false, 70, 70, 0, 0, 64},
    {"rgb_minus_32768", Contenuto::meta, false, 40, 40, 0, 0, 32},
};

class Tile : public ::testing::TestWithParam<CasoTile> {};

TEST_P(Tile, DecodesBackToTheImageWithEdgesRepeated) {
  const CasoTile& c = GetParam();
  const int channels = c.cfa ? 1 : 3;
  const auto img = immagine(c.contenuto, c.w, c.h, channels);
  const auto stream = c.cfa ? LosslessJPEG::encodeCFA(img, c.w, c.h, c.x0, c.y0, c.side)
                            : LosslessJPEG::encode(img, c.w, c.h, c.x0, c.y0, c.side);
  ASSERT_TRUE(stream);
  const test::SOF3Image d = test::decodeSOF3(*stream);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.precision, 16);
  EXPECT_EQ(d.rows, c.side);
  EXPECT_EQ(d.columns, c.cfa ? c.side / 2 : c.side);
  EXPECT_EQ(d.components, c.cfa ? 2 : 3);
  ASSERT_EQ(d.segmentLengths.size(), 3u);
  EXPECT_EQ(d.segmentLengths[0], 8 + 3 * d.components);
  EXPECT_EQ(d.segmentLengths[1], 19 + static_cast<int>(d.huffval.size()));
  EXPECT_EQ(d.segmentLengths[2], 6 + 2 * d.components);
  EXPECT_TRUE(d.samples == attesa(img, c.w, c.h, channels, c.x0, c.y0, c.side));
}

INSTANTIATE_TEST_SUITE_P(LosslessJPEG, Tile, ::testing::ValuesIn(kTiles),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(LosslessJPEG, AllZeroTileUsesCategoriesZeroAndSixteenOnly) {
  const std::vector<std::uint16_t> zero(32 * 32, 0);
  const auto s = LosslessJPEG::encodeCFA(zero, 32, 32, 0, 0, 32);
  ASSERT_TRUE(s);
  const auto d = test::decodeSOF3(*s);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.huffval, (std::vector<std::uint8_t>{0, 16}));
}

TEST(LosslessJPEG, CodedDataNeverHoldsAnUnstuffedFF) {
  const auto img = immagine(Contenuto::rumore, 256, 256, 3);
  const auto s = LosslessJPEG::encode(img, 256, 256, 0, 0, 256);
  ASSERT_TRUE(s);
  // Entropy data starts after SOS; every FF in it is followed by 00 until EOI.
  std::size_t i = 2;
  while (!((*s)[i] == 0xFF && (*s)[i + 1] == 0xDA)) ++i;
  i += 2 + (((*s)[i + 2] << 8) | (*s)[i + 3]);
  std::size_t ff = 0;
  for (; i + 2 < s->size(); ++i)
    if ((*s)[i] == 0xFF) {
      EXPECT_EQ((*s)[i + 1], 0x00) << "at " << i;
      ++ff;
      ++i;
    }
  EXPECT_GT(ff, 0u);  // noise makes some, so the check did something
  EXPECT_EQ((*s)[s->size() - 2], 0xFF);
  EXPECT_EQ((*s)[s->size() - 1], 0xD9);
}

TEST(LosslessJPEG, DifferenceCategories) {
  const std::pair<int, int> casi[] = {{0, 0},       {1, 1},       {-1, 1},     {2, 2},
                                      {-3, 2},      {255, 8},     {-256, 9},   {32767, 15},
                                      {-32767, 15}, {-32768, 16}, {16384, 15}, {-16385, 15}};
  for (const auto& [d, k] : casi) EXPECT_EQ(categoria(d), k) << d;
}

// Code lengths of a table, checked for a usable prefix code: no length above
// 16 and a Kraft sum below 1 (no code made only of 1-bits).
void controllaTabella(const LosslessJPEG::TabellaHuffman& t, std::size_t simboli) {
  EXPECT_EQ(t.bits[0], 0);
  EXPECT_EQ(std::accumulate(t.bits.begin(), t.bits.end(), std::size_t{0}), simboli);
  EXPECT_EQ(t.huffval.size(), simboli);
  double kraft = 0;
  for (int l = 1; l <= 16; ++l) kraft += t.bits[l] / double(1 << l);
  EXPECT_LT(kraft, 1.0);
}

TEST(LosslessJPEG, HuffmanTables) {
  // Nothing to code: no table.
  EXPECT_FALSE(LosslessJPEG::huffmanTable(std::vector<std::uint32_t>(17, 0)));

  // One symbol alone gets the one-bit code 0.
  std::vector<std::uint32_t> f(17, 0);
  f[5] = 1000;
  auto t = LosslessJPEG::huffmanTable(f);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->bits[1], 1);
  EXPECT_EQ(t->huffval, std::vector<std::uint8_t>{5});

  // Equal frequencies: HUFFVAL by length, then symbol.
  t = LosslessJPEG::huffmanTable(std::vector<std::uint32_t>(17, 7));
  ASSERT_TRUE(t);
  controllaTabella(*t, 17);
  EXPECT_TRUE(std::is_sorted(t->huffval.begin(), t->huffval.end()));

  // Frequencies 2^i make a chain of codes up to 17 bits, beyond the limit.
  std::vector<std::uint32_t> doppi(17);
  for (int i = 0; i < 17; ++i) doppi[i] = 1u << i;
  t = LosslessJPEG::huffmanTable(doppi);
  ASSERT_TRUE(t);
  controllaTabella(*t, 17);
  // Lengths in HUFFVAL order: the frequent end short, the rare end at the limit.
  std::vector<int> lunghezza(17);
  for (int l = 1, k = 0; l <= 16; ++l)
    for (int n = 0; n < t->bits[l]; ++n) lunghezza[t->huffval[k++]] = l;
  EXPECT_LE(lunghezza[16], 2);
  EXPECT_EQ(*std::max_element(lunghezza.begin(), lunghezza.end()), 16);
}

TEST(LosslessJPEG, SameTileSameBytes) {
  const auto img = immagine(Contenuto::rumore, 300, 300, 1);
  EXPECT_EQ(LosslessJPEG::encodeCFA(img, 300, 300, 256, 0, 256),
            LosslessJPEG::encodeCFA(img, 300, 300, 256, 0, 256));
}

}  // namespace
}  // namespace zafolvi
