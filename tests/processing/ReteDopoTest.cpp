// The restoration network: its weights file, its graph against a
// double-precision reference, the preparation of a mosaic, the blend weight
// and the tiled development.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "platform/nn/Graph.h"
#include "processing/ReteDopo.h"
#include "processing/ReteDopoFile.h"
#include "processing/ZADenoiseRumore.h"
#include "tests/tools/WeightFiles.h"

namespace zafolvi {
namespace {

namespace nn = platform::nn;
using test::Immagine;

// Checks the restoration network in three stages: reading its weights file, building its graph,
// and developing a mosaic with it. Random weights from the test tools go through converti to the
// code under test and straight to the double-precision reference, which should agree. For
// development, mosaico makes raw samples, ReteDopo::prepara turns them into four normalised planes
// with a noise model, and sviluppa runs the tiles and returns 16-bit RGB. MHC is an independent
// demosaic that supplies the expected input of the network. Most preparations use the fixed noise
// model of fisso, so that the expected numbers can be worked out by hand.
ReteDopoFile::Pesi converti(const test::PesiDopo& p) {
  ReteDopoFile::Pesi r;
  r.larghezza = p.larghezza;
  r.enc = p.enc;
  r.medio = p.medio;
  r.dec = p.dec;
  for (const auto& [n, t] : p.tensori) r.tensori[n] = {t.forma, t.valori};
  return r;
}

Immagine casuale(int h, int w, int c, std::uint32_t seme) {
  std::mt19937 g(seme);
  std::uniform_real_distribution<double> d(0.5, 3);
  // The image holds doubles, but the values are rounded to float first, so graph and reference
  // begin from the same numbers.
  Immagine x(h, w, c);
  for (auto& v : x.v) v = static_cast<float>(d(g));
  return x;
}

// Runs costruisci on an NHWC image of the given size.
std::vector<float> esegui(const ReteDopoFile::Pesi& pesi, const Immagine& x) {
  nn::Graph g;
  const auto in = g.input({x.h, x.w, 3});
  g.finish(ReteDopo::costruisci(g, in, pesi));
  std::vector<float> xf(x.v.begin(), x.v.end()), y(xf.size());
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this function
  // has one to return.
  EXPECT_TRUE(g.run(xf.data(), y.data()));
  return y;
}

// A null v removes the variable, so a caller can restore "not set" as distinct from "set to
// nothing".
void setEnv(const char* n, const char* v) {
  if (v)
    setenv(n, v, 1);
  else
    unsetenv(n);
}

TEST(ReteDopoGrafo, MatchesTheDoublePrecisionReference) {
  struct Caso {
    int c0;
    std::vector<int> enc;
    int medio;
    std::vector<int> dec;
    bool bias;
    int latoGiu;
    int h, w;
  };
  // Sides are multiples of 2 to the number of levels: 32 × 16 for three, 10 × 14 for none. The
  // cases also cover stages without blocks, a network without levels and one without biases.
  const std::vector<Caso> casi = {
      {4, {1, 1}, 1, {1, 1}, true, 2, 16, 24},
      {3, {2}, 0, {1}, false, 1, 12, 20},
      {4, {}, 2, {}, true, 2, 10, 14},
      {2, {0, 1, 1}, 1, {1, 0, 2}, true, 2, 32, 16},
  };
  for (const auto& c : casi) {
    const auto pesi = test::pesiDopoCasuali(c.c0, c.enc, c.medio, c.dec, 3, c.bias, c.latoGiu);
    const Immagine x = casuale(c.h, c.w, 3, 4);
    const auto y = esegui(converti(pesi), x);
    const Immagine atteso = test::riferimentoDopo(pesi, x);
    double peggiore = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
      peggiore =
          std::max(peggiore, std::abs(y[i] - atteso.v[i]) / std::max(1.0, std::abs(atteso.v[i])));
    EXPECT_LT(peggiore, 1e-4) << c.enc.size() << " levels, c0 " << c.c0;
  }
}

// A network is checked and planned on shapes alone until it is needed: the
// plan and the operation count agree with the graph that is built to run.
TEST(ReteDopoGrafo, ShapesAloneGiveTheBuiltGraphsPlan) {
  struct Caso {
    int c0;
    std::vector<int> enc;
    int medio;
    std::vector<int> dec;
  };
  for (const Caso& c : {Caso{4, {1, 1}, 1, {1, 1}}, Caso{2, {0, 1, 1}, 1, {1, 0, 2}},
                        Caso{16, {1, 1, 2}, 2, {1, 1, 1}}}) {
    const auto pesi = converti(test::pesiDopoCasuali(c.c0, c.enc, c.medio, c.dec, 3));
    std::int64_t byte[2] = {}, operazioni[2] = {};
    for (const auto modo : {nn::Graph::Build::full, nn::Graph::Build::shapesOnly}) {
      nn::Graph g(modo);
      const nn::Tensor x = g.input({ReteDopo::kLato, ReteDopo::kLato, 3}, nn::Layout::planar);
      g.finish(ReteDopo::costruisci(g, x, pesi), nn::Layout::planar);
      // Slot 0 is the graph built to run and slot 1 the shapes alone, whichever the loop makes
      // first.
      const int i = modo == nn::Graph::Build::full ? 0 : 1;
      byte[i] = g.bytes();
      operazioni[i] = g.flops();
    }
    EXPECT_EQ(byte[1], byte[0]) << c.c0 << " channels, " << c.enc.size() << " levels";
    EXPECT_EQ(operazioni[1], operazioni[0]) << c.c0 << " channels, " << c.enc.size() << " levels";
  }
}

TEST(ReteDopoGrafo, ZeroOutputLayerGivesTheInputExactly) {
  auto pesi = test::pesiDopoCasuali(4, {1}, 1, {1}, 5);
  // giu is the output layer and its result is added to the input, so zero weights and biases must
  // leave every float unchanged, with no tolerance.
  for (auto& v : pesi.tensori["giu.weight"].valori) v = 0;
  for (auto& v : pesi.tensori["giu.bias"].valori) v = 0;
  const Immagine x = casuale(8, 12, 3, 6);
  const auto y = esegui(converti(pesi), x);
  for (std::size_t i = 0; i < y.size(); ++i) ASSERT_EQ(y[i], static_cast<float>(x.v[i])) << i;
}

TEST(ReteDopoGrafo, HalfFloatFileEqualsTheRoundedSingleFloatFile) {
  auto pesi = test::pesiDopoCasuali(4, {1}, 1, {1}, 8);
  // Rounding to values a half float can hold comes first; otherwise the two files would hold
  // different numbers and the exact comparison below could not pass.
  for (auto& [n, t] : pesi.tensori)
    for (auto& v : t.valori) v = test::arrotondaMezzo(v);
  const auto n1 = ReteDopoFile::leggi(test::fileDopo(pesi, false));
  const auto h1 = ReteDopoFile::leggi(test::fileDopo(pesi, true));
  ASSERT_TRUE(n1 && h1);
  EXPECT_EQ(n1->tensori.size(), h1->tensori.size());
  for (const auto& [n, t] : n1->tensori) EXPECT_EQ(t.valori, h1->tensori.at(n).valori) << n;
}

TEST(ReteDopoFile, HalfFloatsWiden) {
  // Covers the edges of the format: 0x0001 is the smallest subnormal, 2^-24; 0x03ff the largest;
  // 0x7bff the largest finite value. 0x3555 is a normal case: (1 + 341/1024) / 4 = 0.333251953125.
  const std::vector<std::pair<std::uint16_t, float>> casi = {{0x0000, 0.f},
                                                             {0x8000, -0.f},
                                                             {0x3c00, 1.f},
                                                             {0xc000, -2.f},
                                                             {0x3555, 0.333251953125f},
                                                             {0x0001, 5.9604645e-8f},
                                                             {0x03ff, 6.0975552e-5f},
                                                             {0x7bff, 65504.f},
                                                             {0x7c00, INFINITY},
                                                             {0xfc00, -INFINITY}};
  for (const auto& [h, f] : casi) EXPECT_EQ(ReteDopoFile::daMezzo(h), f) << std::hex << h;
  // Tested apart from the table because a NaN is not equal even to itself.
  EXPECT_TRUE(std::isnan(ReteDopoFile::daMezzo(0x7e00)));
}

// A file with one more tensor record appended by hand.
std::vector<std::uint8_t> conRecord(std::vector<std::uint8_t> b, const std::string& nome,
                                    const std::vector<std::int32_t>& forma,
                                    const std::vector<float>& valori, std::size_t taglia = 0) {
  // The head's length L is in bytes 4 to 7, low byte first, and the head starts at byte 8, so the
  // record count is at 8 + L. The cast keeps the top byte's shift out of signed int.
  const std::uint32_t L = b[4] | (b[5] << 8) | (b[6] << 16) | (std::uint32_t(b[7]) << 24);
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= std::uint32_t(b[8 + L + i]) << (8 * i);
  ++n;
  // Without the raised count the reader would take the new record for trailing bytes and ignore
  // it.
  for (int i = 0; i < 4; ++i) b[8 + L + i] = static_cast<std::uint8_t>(n >> (8 * i));
  b.push_back(static_cast<std::uint8_t>(nome.size()));
  // High byte of the two-byte name length, fixed at 0, so names must be shorter than 256 bytes.
  b.push_back(0);
  b.insert(b.end(), nome.begin(), nome.end());
  b.push_back(static_cast<std::uint8_t>(forma.size()));
  for (auto d : forma)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(std::uint32_t(d) >> (8 * i)));
  // Values are appended as 32-bit floats, so b must be a file of single floats.
  for (float v : valori) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // Cuts bytes off the end: with taglia = 1 the last float is left with three of its four bytes.
  b.resize(b.size() - taglia);
  return b;
}

TEST(ReteDopoFile, RefusesEveryBrokenFile) {
  const auto pesi = test::pesiDopoCasuali(2, {1}, 1, {1}, 9);
  const auto valido = test::fileDopo(pesi);
  auto senza = [&](const std::string& nome) {
    auto p = pesi;
    p.tensori.erase(nome);
    return test::fileDopo(p);
  };
  // The values are resized with the form, {2, 12, 1, 1} needing 24, so the record itself stays
  // well formed. The file then reads correctly and the refusal has to come from daPesi.
  auto conForma = [&](const std::string& nome, std::vector<int> forma) {
    auto p = pesi;
    auto& t = p.tensori[nome];
    t.forma = std::move(forma);
    std::size_t n = 1;
    for (int d : t.forma) n *= std::size_t(d);
    t.valori.resize(n);
    return test::fileDopo(p);
  };
  auto testa = [&](const std::string& t) { return test::fileDopo(pesi, false, t); };
  const std::string giusta = test::testaDopo(pesi);
  struct Caso {
    const char* nome;
    std::vector<std::uint8_t> byte;
    // The two stages are judged separately: letto is whether the file can be parsed, caricato
    // whether the parsed weights make a network. The second is not consulted when the first is
    // false.
    bool letto, caricato;
  };
  std::vector<std::uint8_t> corto(valido.begin(), valido.begin() + 12);
  std::vector<std::uint8_t> testaLunga = valido;
  testaLunga[6] = 0x10;  // L past the end
  std::vector<std::uint8_t> magia = valido;
  magia[3] = '2';
  std::vector<std::uint8_t> troppiRecord = valido;
  // The low byte of the record count, just after the head. The file now announces one record more
  // than it holds.
  troppiRecord[8 + giusta.size()] += 1;
  std::vector<std::uint8_t> coda = valido;
  coda.insert(coda.end(), {1, 2, 3});
  // Two numbers test narrowing: 4294967298 is 2^32 + 2 and cut to 32 bits would pass as the valid
  // width 2, while 2^64 - 1 would turn into -1. A missing su.bias still loads, but a missing block
  // or upsampling tensor does not.
  const std::vector<Caso> casi = {
      {"valid", valido, true, true},
      {"12 bytes", corto, false, false},
      {"magic", magia, false, false},
      {"header past the end", testaLunga, false, false},
      {"header not JSON", testa("{\"larghezza\":2,"), false, false},
      {"header not an object", testa("[1,2]"), false, false},
      {"no medio", testa(R"({"larghezza":2,"enc":[1],"dec":[1]})"), false, false},
      {"medio a string", testa(R"({"larghezza":2,"enc":[1],"medio":"1","dec":[1]})"), false, false},
      {"enc of text", testa(R"({"larghezza":2,"enc":["1"],"medio":1,"dec":[1]})"), false, false},
      {"larghezza a float", testa(R"({"larghezza":2.5,"enc":[1],"medio":1,"dec":[1]})"), false,
       false},
      {"medio of 2^64 - 1",
       testa(R"({"larghezza":2,"enc":[1],"medio":18446744073709551615,"dec":[1]})"), false, false},
      {"width beyond int", testa(R"({"larghezza":4294967298,"enc":[1],"medio":1,"dec":[1]})"),
       false, false},
      {"other keys ignored", testa(R"({"larghezza":2,"enc":[1],"medio":1,"dec":[1],"x":"y"})"),
       true, true},
      {"more dec than enc", testa(R"({"larghezza":2,"enc":[1],"medio":1,"dec":[1,1]})"), false,
       false},
      {"fewer dec than enc", testa(R"({"larghezza":2,"enc":[1],"medio":1,"dec":[]})"), true, false},
      {"negative blocks", testa(R"({"larghezza":2,"enc":[-1],"medio":1,"dec":[1]})"), true, false},
      {"zero width", testa(R"({"larghezza":0,"enc":[1],"medio":1,"dec":[1]})"), true, false},
      {"five levels", testa(R"({"larghezza":2,"enc":[0,0,0,0,0],"medio":0,"dec":[0,0,0,0,0]})"),
       true, false},
      {"more records than stored", troppiRecord, false, false},
      {"values one byte past the end", conRecord(valido, "x", {2}, {1, 2}, 1), false, false},
      {"negative dimension", conRecord(valido, "x", {-1}, {}), false, false},
      {"trailing bytes ignored", coda, true, true},
      {"no su.bias", senza("su.bias"), true, true},
      {"no enc.0.0.beta", senza("enc.0.0.beta"), true, false},
      {"no up.0.0.weight", senza("up.0.0.weight"), true, false},
      {"no medio.0.n2.b", senza("medio.0.n2.b"), true, false},
      {"su.weight of another form", conForma("su.weight", {2, 12, 1, 1}), true, false},
      {"down kernel of 3", conForma("down.0.weight", {4, 2, 3, 3}), true, false},
      {"bias of another length", conForma("giu.bias", {11}), true, false},
  };
  for (const auto& c : casi) {
    const auto p = ReteDopoFile::leggi(c.byte);
    EXPECT_EQ(p.has_value(), c.letto) << c.nome;
    if (p) {
      EXPECT_EQ(ReteDopo::daPesi(*p) != nullptr, c.caricato) << c.nome;
    }
  }
}

TEST(ReteDopoFile, RecordsOfRankZeroAndRepeatedNames) {
  const auto pesi = test::pesiDopoCasuali(2, {}, 0, {}, 1);
  // With no dimensions the number of values is the empty product, 1, so the record carries a
  // single float.
  auto b = conRecord(test::fileDopo(pesi), "scalare", {}, {2.5f});
  b = conRecord(b, "su.bias", {2}, {7, 8});  // the later record wins
  const auto p = ReteDopoFile::leggi(b);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->tensori.at("scalare").forma, std::vector<int>{});
  EXPECT_EQ(p->tensori.at("scalare").valori, std::vector<float>{2.5f});
  EXPECT_EQ(p->tensori.at("su.bias").valori, (std::vector<float>{7, 8}));
}

// ---- preparation, weight and development ----

ZADenoise::ModelloRumore fisso(const ZADenoise::PianiLetti&) { return {4e-4, 1e-6}; }

// The default range lies above every black level in kNero and below kBianco, so by default no
// sample is negative or clipped once normalised.
std::vector<std::uint16_t> mosaico(int w, int h, std::uint32_t seme, int lo = 600, int hi = 9000) {
  std::mt19937 g(seme);
  std::uniform_int_distribution<int> d(lo, hi);
  std::vector<std::uint16_t> m(std::size_t(w) * h);
  for (auto& v : m) v = static_cast<std::uint16_t>(d(g));
  return m;
}

// Indexed like the planes, row parity × 2 + column parity. Three different values, so mixing up
// planes would change the normalised results.
const std::array<double, 4> kNero{512, 510, 514, 512};
constexpr double kBianco = 16383;

TEST(ReteDopoPreparazione, SizesAndNormalisation) {
  EXPECT_FALSE(ReteDopo::prepara(mosaico(17, 100, 1), 17, 100, kNero, kBianco, fisso));
  EXPECT_FALSE(ReteDopo::prepara(mosaico(100, 17, 1), 100, 17, kNero, kBianco, fisso));
  const auto m = mosaico(18, 18, 2);
  const auto p = ReteDopo::prepara(m, 18, 18, kNero, kBianco, fisso);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pw, 9);
  EXPECT_EQ(p->ph, 9);
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(p->piani[k].width(), 9);
    ASSERT_EQ(p->piani[k].height(), 9);
    // The scale and black are rounded to float before use, since the comparison below is exact.
    const float s = static_cast<float>(1 / (kBianco - kNero[k]));
    const float b = static_cast<float>(kNero[k]);
    // Plane position (2, 3) is mosaic row 4 + k / 2 and column 6 + k % 2: for k = 3, row 5 and
    // column 7.
    EXPECT_EQ(p->piani[k][2 * 9 + 3], s * (m[(4 + k / 2) * 18 + 6 + k % 2] - b)) << k;
  }
  EXPECT_FLOAT_EQ(p->a, 4e-4f);
  EXPECT_EQ(p->pendenza, 4e-4);
  // buio raised to the quantisation floor 1 / (12 (16383 − 514)²)
  const double q = std::max(1e-6, 1 / ((kBianco - 514) * (kBianco - 514) * 12));
  // The floor is about 3.3e-10 here, far below the model's 1e-6, so fondo is 1e-6 / 1.6e-7 + 0.375
  // = 6.625.
  EXPECT_EQ(p->fondo, static_cast<float>(q / (4e-4 * 4e-4)) + 0.375f);
  // the slope limit
  const auto piatta =
      ReteDopo::prepara(m, 18, 18, kNero, kBianco, [](const ZADenoise::PianiLetti&) {
        return ZADenoise::ModelloRumore{0, 0};
      });
  // The slope used for dividing is held at 2e-6 or more, so a flat estimate does not divide by
  // zero. pendenza keeps the measured 0.
  EXPECT_FLOAT_EQ(piatta->a, 2e-6f);
  EXPECT_EQ(piatta->pendenza, 0);
}

TEST(ReteDopoPreparazione, MeasuresItsNoiseWithTheDenoisersEstimator) {
  // A grey mosaic with shot noise: the slope comes from the planes themselves.
  const int w = 256, h = 256;
  std::mt19937 g(7);
  std::vector<std::uint16_t> m(std::size_t(w) * h);
  for (std::size_t i = 0; i < m.size(); ++i) {
    // Levels rise from 0.1 to just under 0.7 across the columns, giving the estimator many
    // brightnesses to fit. The true slope is 5e-4, inside the accepted 2e-4 to 1e-3.
    const double livello = 0.1 + 0.6 * double(i % w) / w;  // a ramp of levels
    std::normal_distribution<double> d(livello, std::sqrt(5e-4 * livello + 1e-6));
    // Clamped before the cast, since converting a double outside the range of uint16_t is
    // undefined.
    m[i] = static_cast<std::uint16_t>(std::clamp(512 + d(g) * (kBianco - 512), 0.0, 65535.0));
  }
  const std::array<double, 4> nero{512, 512, 512, 512};
  // With no estimator passed, prepara measures the noise itself. It must equal stimaRumore on the
  // finished planes exactly.
  const auto p = ReteDopo::prepara(m, w, h, nero, kBianco);
  ASSERT_TRUE(p);
  const auto atteso = ZADenoise::stimaRumore(ZADenoise::viste(p->piani));
  EXPECT_EQ(p->pendenza, atteso.pendenza);
  EXPECT_GT(p->pendenza, 2e-4);
  EXPECT_LT(p->pendenza, 1e-3);
}

TEST(ReteDopoPreparazione, RepeatedRightColumnsBecomeAMirror) {
  const int w = 40, h = 40, pw = 20;
  auto m = mosaico(w, h, 3);
  // the two right-most red columns repeat the one before them
  for (int y = 0; y < h; y += 2) m[y * w + 36] = m[y * w + 38] = m[y * w + 34];
  const auto p = ReteDopo::prepara(m, w, h, kNero, kBianco, fisso);
  ASSERT_TRUE(p);
  const auto q = ReteDopo::prepara(mosaico(w, h, 3), w, h, kNero, kBianco, fisso);
  // Mosaic columns 34, 36 and 38 are plane columns 17, 18 and 19. Column 17 stays and acts as the
  // axis, so 18 takes 16 and 19 takes 15. All four planes are mirrored, although only red
  // repeated.
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < 20; ++y) {
      EXPECT_EQ(p->piani[k][y * pw + pw - 2], p->piani[k][y * pw + pw - 4]);
      EXPECT_EQ(p->piani[k][y * pw + pw - 1], p->piani[k][y * pw + pw - 5]);
      EXPECT_EQ(p->piani[k][y * pw + pw - 3], q->piani[k][y * pw + pw - 3]);
    }
  // a right edge of clipped red counts as repeated, up to 16 columns
  auto chiaro = mosaico(w, h, 4);
  // Every red sample is the same, so all the red columns look repeated and the limit of 16
  // decides.
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) chiaro[y * w + x] = 16383;
  const auto r = ReteDopo::prepara(chiaro, w, h, kNero, kBianco, fisso);
  const auto nuovo = ReteDopo::prepara(mosaico(w, h, 4), w, h, kNero, kBianco, fisso);
  // With 20 columns and 16 replaced, column 3 is the last one kept: 4 takes 2, 5 takes 1, and from
  // 6 on they take 0. Plane 1 is checked because plane 0 is constant and would hide a wrong
  // column.
  for (int y = 0; y < 20; ++y) {
    // n = 16: column m takes column max(0, 6 − m)
    EXPECT_EQ(r->piani[1][y * pw + 3], nuovo->piani[1][y * pw + 3]);
    EXPECT_EQ(r->piani[1][y * pw + 4], nuovo->piani[1][y * pw + 2]);
    EXPECT_EQ(r->piani[1][y * pw + 19], nuovo->piani[1][y * pw + 0]);
  }
}

TEST(ReteDopoPeso, FollowsTheNoiseAndTheEnvironment) {
  const char* prima = std::getenv("ZAFOLVI_PESO");
  // Copied at once, because the pointer from getenv may no longer be valid after the variable is
  // changed.
  const std::string salvato = prima ? prima : "";
  unsetenv("ZAFOLVI_PESO");
  EXPECT_EQ(ReteDopo::peso(0), 0);
  EXPECT_EQ(ReteDopo::peso(1e-5), 0);
  EXPECT_EQ(ReteDopo::peso(2.2e-4), 0);
  EXPECT_EQ(ReteDopo::peso(8.5e-4), 1);
  EXPECT_EQ(ReteDopo::peso(1), 1);
  // The weight rises with the logarithm of the slope, so halfway is the geometric mean of the two
  // limits. For 3e-4 the position is ln(3 / 2.2) / ln(8.5 / 2.2) ≈ 0.2295, and the smooth step
  // t²(3 - 2t) makes it 0.1338.
  EXPECT_NEAR(ReteDopo::peso(std::sqrt(2.2e-4 * 8.5e-4)), 0.5, 1e-12);
  EXPECT_NEAR(ReteDopo::peso(3e-4), 0.1338, 1e-4);
  // Numbers are held within 0 to 1, and text that is not a number falls back to the weight from
  // the noise. The fallback values are computed here, while the variable is still unset.
  const std::vector<std::pair<const char*, double>> casi = {{"1.7", 1},
                                                            {"-3", 0},
                                                            {"0.25", 0.25},
                                                            {"abc", ReteDopo::peso(3e-4)},
                                                            {"", ReteDopo::peso(3e-4)}};
  for (const auto& [v, atteso] : casi) {
    setenv("ZAFOLVI_PESO", v, 1);
    EXPECT_NEAR(ReteDopo::peso(3e-4), atteso, 1e-12) << v;
  }
  setEnv("ZAFOLVI_PESO", prima ? salvato.c_str() : nullptr);
}

// Malvar-He-Cutler, written from the kernel table, on the mirrored image.
struct MHC {
  // Held by reference, so the preparation must outlive this object.
  const ReteDopo::Preparazione& p;
  int W() const { return 2 * p.pw; }
  int H() const { return 2 * p.ph; }
  // Reflects once at each end, then clamps. On a 20-sample side, -48 becomes 48, then -10, then 0,
  // which is how small images fill a 48-sample margin.
  static int mirror(int v, int n) {
    if (v < 0) v = -v;
    if (v >= n) v = 2 * n - 2 - v;
    return std::clamp(v, 0, n - 1);
  }
  // Puts the mosaic back together from the planes: (5, 8) is an odd row and an even column, so
  // plane 2 at row 2, column 4.
  double s(int y, int x) const {
    y = mirror(y, H());
    x = mirror(x, W());
    return p.piani[(y % 2) * 2 + x % 2][(y / 2) * p.pw + x / 2];
  }
  // The centre is mirrored first and its neighbours are then taken around the mirrored place.
  // Transposing swaps rows and columns, which lets one table serve both directions.
  double k(const double g[5][5], int y, int x, bool trasposto = false) const {
    double t = 0;
    for (int a = 0; a < 5; ++a)
      for (int b = 0; b < 5; ++b)
        t += (trasposto ? g[b][a] : g[a][b]) * s(mirror(y, H()) + a - 2, mirror(x, W()) + b - 2);
    // The tables are written times 8 and each one sums to 8, so a flat area keeps its level.
    return t / 8;
  }
  std::array<double, 3> rgb(int y, int x) const {
    static const double G[5][5] = {
        {0, 0, -1, 0, 0}, {0, 0, 2, 0, 0}, {-1, 2, 4, 2, -1}, {0, 0, 2, 0, 0}, {0, 0, -1, 0, 0}};
    static const double R[5][5] = {{0, 0, 0.5, 0, 0},
                                   {0, -1, 0, -1, 0},
                                   {-1, 4, 5, 4, -1},
                                   {0, -1, 0, -1, 0},
                                   {0, 0, 0.5, 0, 0}};
    static const double D[5][5] = {{0, 0, -1.5, 0, 0},
                                   {0, 2, 0, 2, 0},
                                   {-1.5, 0, 6, 0, -1.5},
                                   {0, 2, 0, 2, 0},
                                   {0, 0, -1.5, 0, 0}};
    // The colour comes from the mirrored position, not from y and x. Folding keeps the parity, but
    // the clamp may not: on 20 rows, -47 ends at row 0. A negative odd number would also give a
    // remainder of -1.
    const int yy = mirror(y, H()), xx = mirror(x, W());
    const double o = s(yy, xx);
    // Case 0 is a red sample and the default a blue one. The other two are greens: in case 1 red
    // lies left and right, in case 2 above and below, so the kernels for red and blue change
    // places.
    switch ((yy % 2) * 2 + xx % 2) {
      case 0:
        return {o, k(G, y, x), k(D, y, x)};
      case 1:
        return {k(R, y, x), o, k(R, y, x, true)};
      case 2:
        return {k(R, y, x, true), o, k(R, y, x)};
      default:
        return {k(D, y, x), k(G, y, x), o};
    }
  }
};

TEST(ReteDopoSviluppo, UniformMosaicGivesGreyInput) {
  ReteDopo::Preparazione p;
  p.pw = p.ph = 10;
  for (auto& v : p.piani) {
    v = platform::Plane(10, 10);
    std::fill(v.data(), v.data() + v.size(), 0.3f);
  }
  std::vector<float> t(3 * 1120 * 1120);
  ReteDopo::ingressoTassello(ZADenoise::viste(std::as_const(p.piani)), -48, -48, 1e-3f, 0.5f,
                             t.data());
  // A flat mosaic demosaics to the same 0.3 in the three channels, so every sample is 2 √(0.5 +
  // 300) ≈ 34.67, mirrored margin included.
  const float atteso = 2 * std::sqrt(0.5f + 0.3f * (1 / 1e-3f));
  for (std::size_t i = 0; i < t.size(); i += 997) ASSERT_FLOAT_EQ(t[i], atteso) << i;
}

TEST(ReteDopoSviluppo, IdentityNetworkReturnsTheDemosaic) {
  auto pesi = test::pesiDopoCasuali(2, {1}, 0, {1}, 2);
  // With the output layer at zero the network returns its input, so what sviluppa gives is the
  // demosaic alone, after the transform and its inverse.
  for (auto& v : pesi.tensori["giu.weight"].valori) v = 0;
  for (auto& v : pesi.tensori["giu.bias"].valori) v = 0;
  const auto rete = ReteDopo::daPesi(converti(pesi));
  ASSERT_NE(rete, nullptr);
  // 20 × 20: most of the margin lies beyond the mirror; 40 × 36 some.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{20, 20}, {40, 36}}) {
    auto m = mosaico(w, h, 5, 0, 16383);
    m[0] = 0;  // below black: fondo + level / a < 0 comes back as 0
    const auto p = ReteDopo::prepara(m, w, h, kNero, kBianco, fisso);
    ASSERT_TRUE(p);
    const auto r = rete->sviluppa(*p);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->size(), std::size_t(w) * h * 3);
    const MHC mhc{*p};
    // Counted and checked once per size, so a general error gives one message and not thousands.
    int diversi = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto c = mhc.rgb(y, x);
        for (int ch = 0; ch < 3; ++ch) {
          // The transform cuts at zero, so no level returns below -a × fondo, here -4e-4 × 6.625 =
          // -0.00265. The clamp to 16 bits then makes it 0.
          const double livello = std::max(c[ch], -double(p->a) * p->fondo);
          const double atteso = std::clamp(std::round(livello * 65535), 0.0, 65535.0);
          const int got = (*r)[(std::size_t(y) * w + x) * 3 + ch];
          // One step of 65535 is allowed for the float arithmetic of the network path.
          if (std::abs(got - atteso) > 1) ++diversi;
        }
      }
    EXPECT_EQ(diversi, 0) << w << " x " << h;
  }
}

TEST(ReteDopoSviluppo, TilesEqualTheWholeImageWithoutGlobalAttention) {
  // With constant channel attention nothing reaches further than the margin,
  // so three tiles (x = 0, 1024, 2048) must match one pass over the image.
  auto pesi = test::pesiDopoCasuali(4, {1, 1}, 1, {1, 1}, 12);
  // Channel attention multiplies by a factor taken from the mean of the whole tile, which differs
  // from tile to tile. Zero weights and a bias of 1 make that factor exactly 1.
  for (auto& [n, t] : pesi.tensori) {
    if (n.ends_with(".sca.weight")) std::fill(t.valori.begin(), t.valori.end(), 0.f);
    if (n.ends_with(".sca.bias")) std::fill(t.valori.begin(), t.valori.end(), 1.f);
  }
  const auto rete = ReteDopo::daPesi(converti(pesi));
  ASSERT_NE(rete, nullptr);
  const int w = 2050, h = 40;
  const auto p = ReteDopo::prepara(mosaico(w, h, 6), w, h, kNero, kBianco, fisso);
  ASSERT_TRUE(p);
  const auto r = rete->sviluppa(*p);
  ASSERT_TRUE(r);
  const MHC mhc{*p};
  const int b = 48;
  // The reference input is padded on the far side to multiples of 8: the width 2050 + 96 = 2146
  // becomes 2152, and the height 136 stays. The image keeps its offset of 48.
  auto arrotonda = [](int n) { return (n + 7) / 8 * 8; };
  Immagine x(arrotonda(h + 2 * b), arrotonda(w + 2 * b), 3);
  for (int y = 0; y < x.h; ++y)
    for (int i = 0; i < x.w; ++i) {
      const auto c = mhc.rgb(y - b, i - b);
      for (int ch = 0; ch < 3; ++ch)
        x.at(y, i, ch) = 2 * std::sqrt(std::max(p->fondo + c[ch] / p->a, 0.0));
    }
  const Immagine z = test::riferimentoDopo(pesi, x);
  int diversi = 0;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w; ++i)
      for (int ch = 0; ch < 3; ++ch) {
        // Negative outputs go to 0 before squaring, since the square would turn them into positive
        // levels.
        const double v = std::max(z.at(y + b, i + b, ch), 0.0);
        const double atteso =
            std::clamp(std::round(p->a * (v * v * 0.25 - p->fondo) * 65535), 0.0, 65535.0);
        if (std::abs((*r)[(std::size_t(y) * w + i) * 3 + ch] - atteso) > 1) ++diversi;
      }
  EXPECT_EQ(diversi, 0);
}

TEST(ReteDopoSviluppo, NonFiniteOutputGivesNothing) {
  auto pesi = test::pesiDopoCasuali(2, {}, 0, {}, 2);
  // One NaN in an output bias does not stop daPesi from making the network; sviluppa finds it in
  // the result and returns nothing rather than a partly bad image.
  pesi.tensori["giu.bias"].valori[0] = std::numeric_limits<float>::quiet_NaN();
  const auto rete = ReteDopo::daPesi(converti(pesi));
  ASSERT_NE(rete, nullptr);
  const auto p = ReteDopo::prepara(mosaico(30, 30, 1), 30, 30, kNero, kBianco, fisso);
  EXPECT_FALSE(rete->sviluppa(*p));
}

}  // namespace
}  // namespace zafolvi
