/*
 * Checks the denoising steps on small synthetic planes: the threshold filter, the classic pass,
 * the smoothing steps, the detail map and the foreground mask. A case typically builds four
 * planes, passes them as views and judges the result by variance, mean or comparison with a copy
 * made beforehand. The views made by letti own no samples, so the planes must outlive them. Mask
 * cases that need a known subject install a provider that returns a drawn map, and that provider
 * is shared state which has to be removed again before the next case.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/Saliency.h"
#include "processing/ZADenoiseDefinizione.h"
#include "processing/ZADenoiseInterno.h"
#include "processing/ZADenoiseMaschera.h"
#include "tests/tools/Ambiente.h"
#include "tests/tools/TestData.h"

namespace zafolvi::ZADenoise {
namespace {

using platform::Plane;

// Sets (or removes, with nullptr) an environment variable for one scope.
using test::Ambiente;

// Replaces the foreground analysis for one scope.
class PrimoPianoFinto {
 public:
  // The provider often captures locals of the test by reference, so declare this object after
  // them: it is then destroyed first, and no call can reach a dead variable.
  explicit PrimoPianoFinto(platform::SaliencyProvider p) {
    platform::setForegroundProvider(std::move(p));
  }
  // Runs also when an ASSERT leaves the test early. It installs an empty provider, not the one
  // that was there before, so an inner object would also switch off an outer one.
  ~PrimoPianoFinto() { platform::setForegroundProvider({}); }
};

// The same seed gives the same plane on each run. Callers pass a different seed for each of the
// four planes so that their noise is not correlated.
Plane rumore(int w, int h, float media, float sigma, unsigned seme) {
  Plane p(w, h);
  std::mt19937 gen(seme);
  std::normal_distribution<float> normale(media, sigma);
  for (std::ptrdiff_t i = 0; i < p.size(); ++i) p[i] = normale(gen);
  return p;
}

// Mean of the squares minus the square of the mean: samples 1 and 3 give 10 / 2 - 2 * 2 = 1. The
// sums are doubles because float sums over tens of thousands of samples would lose the small
// difference. n must not be 0.
double varianza(const float* p, std::ptrdiff_t n) {
  double s = 0, s2 = 0;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    s += p[i];
    s2 += static_cast<double>(p[i]) * p[i];
  }
  return s2 / static_cast<double>(n) - (s / static_cast<double>(n)) * (s / static_cast<double>(n));
}

// Working planes for filtra, of the same size as the plane to filter. piani is built from a to d
// and must stay declared after them, since members are initialised in the order of their
// declaration.
struct Lavoro {
  Lavoro(int w, int h) : a(w, h), b(w, h), c(w, h), d(w, h) {}
  Plane a, b, c, d;
  const Piani piani = {a, b, c, d};
};

// A plane of w x h holding v everywhere.
Plane pianoCostante(int w, int h, float v) {
  Plane p(w, h);
  std::fill(p.data(), p.data() + p.size(), v);
  return p;
}

// Views of four owned planes of w x h.
PianiLetti letti(const std::vector<Plane>& piani, int w, int h) {
  // Reads piani[0] to piani[3] without a check, so the vector must hold at least four planes of
  // exactly w x h. Later writes to the planes show through these views.
  return {platform::ConstPlaneView(piani[0].data(), w, h),
          platform::ConstPlaneView(piani[1].data(), w, h),
          platform::ConstPlaneView(piani[2].data(), w, h),
          platform::ConstPlaneView(piani[3].data(), w, h)};
}

// Two limits of the filter: a plane without detail has nothing to remove whatever the thresholds,
// and thresholds of 0 remove nothing whatever the detail. The odd sides, 97 x 61, also exercise
// the borders.
TEST(ZADenoiseFiltraTest, ConstantPlaneUnchangedAndZeroThresholdsKeepEverything) {
  const int w = 97, h = 61;
  Plane costante(w, h);
  for (std::ptrdiff_t i = 0; i < costante.size(); ++i) costante[i] = 3.25f;
  Lavoro lavoro(w, h);
  const float soglie[5] = {2.8f, 2.8f, 2.8f, 2.8f, 2.8f};
  filtra(costante, soglie, lavoro.piani, 0.0f);
  for (std::ptrdiff_t i = 0; i < costante.size(); ++i) ASSERT_FLOAT_EQ(costante[i], 3.25f);

  // Thresholds of 0 pass every detail through: the plane comes back.
  Plane p = rumore(w, h, 0, 1, 1);
  // filtra overwrites its plane, so the samples are copied first. The comparison allows 1e-5
  // because splitting a plane into details and adding them up again rounds.
  std::vector<float> prima(p.data(), p.data() + p.size());
  Lavoro altro(w, h);
  const float zero[6] = {0, 0, 0, 0, 0, 0};
  filtra(p, zero, altro.piani, 0.0f);
  for (std::ptrdiff_t i = 0; i < p.size(); ++i)
    ASSERT_NEAR(p[i], prima[static_cast<std::size_t>(i)], 1e-5);
}

// The input has variance 1, so the limit of 0.01 asks for at least 99 % of it to go.
TEST(ZADenoiseFiltraTest, WhiteNoiseLosesNearlyAllItsDetail) {
  const int w = 256, h = 256;
  Plane p = rumore(w, h, 0, 1, 2);
  Lavoro lavoro(w, h);
  const float soglie[5] = {2.8f, 2.8f, 2.8f, 2.8f, 2.8f};
  filtra(p, soglie, lavoro.piani, 0.0f);
  // What remains is mostly the coarsest approximation (variance about 1e-4
  // for unit noise) plus a little leaked detail.
  EXPECT_LT(varianza(p.data(), p.size()), 0.01);
}

// The noise is drawn from the same model that classico receives: at level 0.25 the variance is
// 1e-5 + 0.002 * 0.25 = 5.1e-4. After the pass it must be under a twentieth, about 2.6e-5. The
// mean is checked too, because a perfectly flat plane at the wrong level would pass the variance
// test.
TEST(ZADenoiseClassicoTest, RemovesNoiseFromAFlatPhotoAndKeepsItsLevel) {
  const int w = 256, h = 200;
  const ModelloRumore m{0.002, 1e-5};
  std::vector<Plane> in;
  for (unsigned k = 0; k < 4; ++k) {
    Plane p(w, h);
    std::mt19937 gen(30 + k);
    std::normal_distribution<float> normale(0, 1);
    for (std::ptrdiff_t i = 0; i < p.size(); ++i)
      p[i] = 0.25f + normale(gen) * std::sqrt(1e-5f + 0.002f * 0.25f);
    in.push_back(std::move(p));
  }
  const PianiLetti ingresso = letti(in, w, h);
  std::array<Plane, 4> uscita = {Plane(w, h), Plane(w, h), Plane(w, h), Plane(w, h)};
  classico(ingresso, viste(uscita), m);
  for (int k = 0; k < 4; ++k) {
    const double prima = varianza(in[static_cast<std::size_t>(k)].data(), w * h);
    EXPECT_LT(varianza(uscita[k].data(), w * h), prima / 20) << k;
    const double media = std::accumulate(uscita[k].data(), uscita[k].data() + w * h, 0.0) / (w * h);
    EXPECT_NEAR(media, 0.25, 0.002) << k;
  }
}

// With slope 0 the noise is the same at each level, and sigma 0.02 gives the model's floor of
// 4e-4. A formula that divides by the slope cannot work here; a NaN it produced would fail both
// comparisons.
TEST(ZADenoiseClassicoTest, GaussianCaseWithoutSlope) {
  const int w = 128, h = 128;
  const ModelloRumore m{0, 4e-4};
  std::vector<Plane> in;
  for (unsigned k = 0; k < 4; ++k) in.push_back(rumore(w, h, 0.1f, 0.02f, 40 + k));
  const PianiLetti ingresso = letti(in, w, h);
  std::array<Plane, 4> uscita = {Plane(w, h), Plane(w, h), Plane(w, h), Plane(w, h)};
  classico(ingresso, viste(uscita), m);
  for (int k = 0; k < 4; ++k) {
    EXPECT_LT(varianza(uscita[k].data(), w * h), 4e-4 / 20);
    EXPECT_NEAR(std::accumulate(uscita[k].data(), uscita[k].data() + w * h, 0.0) / (w * h), 0.1,
                0.002);
  }
}

// The radius does not simply scale with the picture: 1000 x 800 gets the same 12 as 1920 x 1080,
// while 4000 x 3000 gets 25.
TEST(ZADenoiseLisciaTest, LocalMeanRadius) {
  EXPECT_EQ(raggioMedia(1000, 800), 12);
  EXPECT_EQ(raggioMedia(4000, 3000), 25);
  EXPECT_EQ(raggioMedia(1920, 1080), 12);
  EXPECT_EQ(raggioMedia(1919, 1080), 12);
}

// Only plane 2 is shifted, by 0.125. A constant shift moves each local mean by the same amount,
// even where the window is cut at a border, so giving back the input's local mean must restore the
// samples. The other three planes already have the right mean and must get no correction.
TEST(ZADenoiseLisciaTest, LocalMeanRemovesAnOffsetAndKeepsEqualPlanes) {
  const int w = 90, h = 70;
  std::vector<Plane> in;
  for (unsigned k = 0; k < 4; ++k) in.push_back(rumore(w, h, 0.3f, 0.05f, 50 + k));
  const PianiLetti ingresso = letti(in, w, h);
  std::array<Plane, 4> uscita = {Plane(w, h), Plane(w, h), Plane(w, h), Plane(w, h)};
  for (int k = 0; k < 4; ++k)
    for (std::ptrdiff_t i = 0; i < w * h; ++i)
      uscita[k][i] = ingresso[k].data()[i] + (k == 2 ? 0.125f : 0.0f);
  rendiMedia(ingresso, viste(uscita));
  for (int k = 0; k < 4; ++k)
    for (std::ptrdiff_t i = 0; i < w * h; ++i)
      ASSERT_NEAR(uscita[k][i], ingresso[k].data()[i], 1e-6) << k;
}

TEST(ZADenoiseLisciaTest, ColourSmoothingTouchesOnlyRedAndBlue) {
  const int w = 120, h = 100;
  const ModelloRumore m{0.002, 1e-5};
  // The neutral comes with three, two or four entries, and the smoothing has to accept each
  // length.
  for (std::vector<double> neutro :
       {std::vector<double>{0.5, 1, 0.7}, {0.5, 1}, {0.5, 1, 0.7, 1}}) {
    std::array<Plane, 4> piani = {rumore(w, h, 0.2f, 0.02f, 1), rumore(w, h, 0.2f, 0.02f, 2),
                                  rumore(w, h, 0.2f, 0.02f, 3), rumore(w, h, 0.2f, 0.02f, 4)};
    // lisciaColore works in place, so the two greens, planes 1 and 2, are copied first and then
    // compared bit for bit: even a rounding change would count as a touch.
    std::vector<float> g1(piani[1].data(), piani[1].data() + w * h),
        g2(piani[2].data(), piani[2].data() + w * h);
    const double prima = varianza(piani[0].data(), w * h);
    lisciaColore(viste(piani), m, neutro);
    EXPECT_TRUE(std::equal(g1.begin(), g1.end(), piani[1].data()));
    EXPECT_TRUE(std::equal(g2.begin(), g2.end(), piani[2].data()));
    EXPECT_LT(varianza(piani[0].data(), w * h), prima);
  }
}

// The right half holds exactly the focus limit taken from the settings, so the test follows a
// changed setting and also shows that a value equal to the limit counts as in focus.
TEST(ZADenoiseLisciaTest, BackgroundSmoothingFollowsFocusAndNoise) {
  const int w = 128, h = 96;
  std::vector<float> fuoco(static_cast<std::size_t>(w) * h, 0.0f);
  // Right half in focus.
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x)
      fuoco[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] =
          impostazioniSfondo().fuoco;
  // Returns how many samples changed in the left and in the right half, over all four planes.
  // Planes and seeds are the same on each call, so only the slope of the noise model differs
  // between the two results.
  auto prova = [&](double pendenza) {
    std::array<Plane, 4> piani = {rumore(w, h, 0.3f, 0.03f, 1), rumore(w, h, 0.3f, 0.03f, 2),
                                  rumore(w, h, 0.3f, 0.03f, 3), rumore(w, h, 0.3f, 0.03f, 4)};
    std::vector<std::vector<float>> prima;
    for (auto& p : piani) prima.emplace_back(p.data(), p.data() + p.size());
    lisciaSfondo(viste(piani), ModelloRumore{pendenza, 1e-5}, {fuoco.data(), w, h});
    int cambiatiSfondo = 0, cambiatiFuoco = 0;
    for (int k = 0; k < 4; ++k)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
          if (piani[k][i] != prima[static_cast<std::size_t>(k)][i])
            (x < w / 2 ? cambiatiSfondo : cambiatiFuoco)++;
        }
    return std::pair(cambiatiSfondo, cambiatiFuoco);
  };
  // A slope of 0.0005 is too little noise for this step and no sample may change. At 0.003 the
  // left half changes, while the right half stays bit-identical right up to the boundary at x =
  // 64.
  EXPECT_EQ(prova(0.0005), std::pair(0, 0));
  const auto [sfondo, aFuoco] = prova(0.003);
  EXPECT_GT(sfondo, 0);
  EXPECT_EQ(aFuoco, 0);
}

// Radius 0 makes the window a single sample, and radius 40 exceeds both sides, so each window
// covers the whole plane. The mean must divide by the samples really inside the window, or the
// borders would come out darker than 0.625.
TEST(ZADenoiseDefinizioneTest, BoxMeanOfAConstantIsThatConstantEverywhere) {
  const int w = 37, h = 23;
  std::vector<float> s(w * h, 0.625f), d(w * h), t(w * h);
  for (int r : {0, 1, 5, 40}) {
    Definizione::media({s.data(), w, h}, {d.data(), w, h}, r, {t.data(), w, h});
    for (float v : d) ASSERT_FLOAT_EQ(v, 0.625f) << r;
  }
  // At a corner the window is cut: (0,0) with r = 1 averages 2 x 2 samples.
  std::vector<float> rampa(w * h);
  // Each sample holds its own index, so with w = 37 the corner averages 0, 1, 37 and 38: 76 / 4 =
  // 19. Dividing by the nine cells of an uncut window would give about 8.4.
  for (int i = 0; i < w * h; ++i) rampa[static_cast<std::size_t>(i)] = static_cast<float>(i);
  Definizione::media({rampa.data(), w, h}, {d.data(), w, h}, 1, {t.data(), w, h});
  EXPECT_FLOAT_EQ(d[0], (0 + 1 + w + w + 1) / 4.0f);
}

TEST(ZADenoiseDefinizioneTest, Radii) {
  struct Caso {
    int w, h, t, r2;
  };
  // The figures fit the longer side divided by 200 and by 500, cut to whole numbers, with lower
  // limits of 8 and 4: 1599 gives 7 and 3, raised to 8 and 4, while 2500 gives 12 and 5.
  for (const Caso c :
       {Caso{1599, 1000, 8, 4}, {1600, 1000, 8, 4}, {2000, 1000, 10, 4}, {2500, 1000, 12, 5}}) {
    EXPECT_EQ(raggioEnergia(c.w, c.h), c.t) << c.w;
    EXPECT_EQ(raggioFinale(c.w, c.h), c.r2) << c.w;
  }
}

// Four planes with a sharp textured square in the middle of a smooth ramp.
std::vector<Plane> scena(int w, int h) {
  std::vector<Plane> piani;
  std::mt19937 gen(9);
  std::uniform_real_distribution<float> u(0, 1);
  for (int k = 0; k < 4; ++k) {
    Plane p(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // For 160 x 120 the divisions truncate to 26 and 20, so the square covers x from 55 to 105
        // and y from 41 to 79. The generator runs on from plane to plane: the square is in the
        // same place in all four, but its texture differs.
        const bool dentro = std::abs(x - w / 2) < w / 6 && std::abs(y - h / 2) < h / 6;
        p[static_cast<std::ptrdiff_t>(y) * w + x] =
            0.2f + 0.1f * x / w + (dentro ? 0.3f * u(gen) : 0.0f);
      }
    piani.push_back(std::move(p));
  }
  return piani;
}

TEST(ZADenoiseDefinizioneTest, MapWithAndWithoutMask) {
  const int w = 160, h = 120;
  auto piani = scena(w, h);
  const PianiLetti p = letti(piani, w, h);
  const ModelloRumore m{0.001, 1e-5};
  const auto nuda = Definizione::misura(p, m, nullptr);
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(w) * h;
  // Without a mask the two maps must be the same, bit for bit; only a mask can make them differ.
  EXPECT_TRUE(std::equal(nuda.valori().data(), nuda.valori().data() + n, nuda.fuoco().data()));
  // Detail in the square, none on the ramp.
  EXPECT_GT(nuda.valori().data()[(h / 2) * w + w / 2], 0.9f);
  EXPECT_LT(nuda.valori().data()[5 * w + 5], 0.05f);

  // The masks are 40 x 30 for planes of 160 x 120, so misura has to enlarge them. A constant mask
  // stays constant when resampled, which keeps the expected values exact.
  const Maschera uno(pianoCostante(40, 30, 1.0f), 0.5);
  {
    // With this setting the mask keeps its full weight on this scene, so the focus is 1 even on
    // the ramp, while the detail values stay as without a mask. The variable is restored at the
    // end of the block, before the next measurement.
    Ambiente ombre("ZAFOLVI_OMBRE0", "9");
    const auto piena = Definizione::misura(p, m, &uno);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      ASSERT_FLOAT_EQ(piena.fuoco().data()[i], 1.0f);
      ASSERT_FLOAT_EQ(piena.valori().data()[i], nuda.valori().data()[i]);
    }
  }
  const Maschera zero(pianoCostante(40, 30, 0.0f), 0.5);
  const auto vuota = Definizione::misura(p, m, &zero);
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    // Outside the subject the detail counts for 40 %, so 0.95 becomes 0.38. The focus map is not
    // reduced with it.
    ASSERT_NEAR(vuota.valori().data()[i], 0.4f * nuda.valori().data()[i], 1e-6);
    ASSERT_FLOAT_EQ(vuota.fuoco().data()[i], nuda.fuoco().data()[i]);
  }
  // Shadows weaken the mask: a dark scene under a full mask with the
  // default thresholds gets less than full protection.
  {
    Ambiente ombre("ZAFOLVI_OMBRE1", "abc");  // not a number: 8 is used
    for (auto& piano : piani)
      for (std::ptrdiff_t i = 0; i < n; ++i) piano[i] *= 0.01f;
    // p still views the planes just darkened. At (5,5) the level is now about 0.002, and the model
    // gives a noise sigma of sqrt(0.01 * 0.002 + 1e-5), about 0.0055, so the signal lies below its
    // noise.
    const auto buia = Definizione::misura(p, ModelloRumore{0.01, 1e-5}, &uno);
    EXPECT_LT(buia.fuoco().data()[5 * w + 5], 0.5f);
  }
}

// Reads a PNG as 8-bit grey, one byte a pixel. On failure it returns nothing and leaves w and h as
// they were.
std::optional<std::vector<std::uint8_t>> leggiPng(const std::string& percorso, int* w, int* h) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, percorso.c_str())) return std::nullopt;
  // The format has to be set between the two libpng calls, because both the buffer size and the
  // conversion depend on it. The row stride of 0 passed below means rows without padding.
  img.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return std::nullopt;
  *w = static_cast<int>(img.width);
  *h = static_cast<int>(img.height);
  return px;
}

TEST(ZADenoiseDefinizioneTest, SavesAQuarterSizeGreyPicture) {
  test::ScratchFolder cartella;
  struct Caso {
    bool rx, ry;
    std::uint8_t atteso;
  };
  // A 7 x 7 map gives 7 / 4 = 1 pixel a side. Its value is that of one corner sample, not a mean:
  // without mirrors sample 0, which holds 0.1, and with both mirrors sample 48, which holds 0.9. A
  // mean would give about 127 in both cases.
  for (const Caso c : {Caso{false, false, 25}, {true, true, 229}}) {
    Definizione d(7, 7);
    for (int i = 0; i < 49; ++i) d.valori().data()[i] = static_cast<float>(i) / 48.0f * 0.8f + 0.1f;
    d.salva(cartella.path(), c.rx, c.ry);
    int w = 0, h = 0;
    const auto px = leggiPng(cartella.file("definizione.png"), &w, &h);
    ASSERT_TRUE(px);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ((*px)[0], c.atteso);  // trunc(0.1 * 255) or trunc(0.9 * 255)
  }
  // Narrower than 4 samples, or a folder that does not exist: no file.
  test::ScratchFolder altra;
  // A width of 3 gives 3 / 4 = 0 pixels. In both cases salva must return without throwing, and it
  // must not create the folder.
  Definizione(3, 40).salva(altra.path(), false, false);
  Definizione(40, 40).salva(altra.path() + "/manca", false, false);
  EXPECT_TRUE(std::filesystem::is_empty(altra.path()));
  EXPECT_FALSE(std::filesystem::exists(altra.path() + "/manca"));
}

TEST(ZADenoiseMascheraTest, ResamplingToItsOwnSizeIsTheRowItself) {
  std::vector<float> v(12 * 9);
  // All values differ, so a shift by a fraction of a sample, or a swap of rows and columns, would
  // show.
  std::iota(v.begin(), v.end(), 0.0f);
  Plane piano(12, 9);
  std::copy(v.begin(), v.end(), piano.data());
  const Maschera m(std::move(piano), 0.5);
  std::vector<float> riga(12);
  for (int y = 0; y < 9; ++y) {
    m.riga(y, 12, 9, riga.data());
    for (int x = 0; x < 12; ++x)
      ASSERT_FLOAT_EQ(riga[static_cast<std::size_t>(x)], v[static_cast<std::size_t>(y * 12 + x)]);
  }
}

// Planes of pw x ph with a bright centre.
std::vector<Plane> pianiPer(int pw, int ph) {
  std::vector<Plane> piani;
  for (int k = 0; k < 4; ++k) {
    Plane p(pw, ph);
    // Each plane is flat, at 0.10 to 0.13. That is enough where the provider returns a drawn map
    // without looking at the picture.
    for (std::ptrdiff_t i = 0; i < p.size(); ++i) p[i] = 0.1f + 0.01f * static_cast<float>(k);
    piani.push_back(std::move(p));
  }
  return piani;
}

// The defaults stand for an upright picture without mirrors. An empty result means that no usable
// subject was found.
std::optional<Maschera> cercaIn(std::vector<Plane>& piani, int pw, int ph,
                                std::uint16_t orientamento = 1, bool rx = false, bool ry = false) {
  const double neutro[3] = {0.5, 1, 0.6};
  return Maschera::cerca(letti(piani, pw, ph), neutro, {}, orientamento, rx, ry);
}

TEST(ZADenoiseMascheraTest, SizeOfTheAnalysedPictureAndOfTheMask) {
  int vistoW = 0, vistoH = 0;
  // Notes the size of the picture it is given and marks its top-left quarter, so the coverage is
  // close to 0.25 and the mask is not refused for its coverage.
  PrimoPianoFinto finto([&](const platform::SaliencyImage& img) {
    vistoW = img.width;
    vistoH = img.height;
    platform::SaliencyMap m{
        img.width, img.height,
        std::vector<float>(static_cast<std::size_t>(img.width) * img.height, 0.0f)};
    for (int y = 0; y < img.height / 2; ++y)
      for (int x = 0; x < img.width / 2; ++x)
        m.values[static_cast<std::size_t>(y) * img.width + x] = 1;
    return m;
  });
  struct Caso {
    int pw, ph;
    std::uint16_t orientamento;
    int vw, vh, mw, mh;
  };
  // The planes are reduced by the smallest whole factor that brings the longer side to 768 or
  // less: 769 takes 2 and gives 384, 1600 takes 3 and gives 533. Orientations 6 and 8 swap the
  // sides of the analysed picture, but the mask comes back with the sides of the planes.
  const Caso casi[] = {{768, 512, 1, 768, 512, 768, 512},   {769, 500, 1, 384, 250, 384, 250},
                       {1600, 1000, 1, 533, 333, 533, 333}, {1600, 1000, 6, 333, 533, 533, 333},
                       {1600, 1000, 8, 333, 533, 533, 333}, {1600, 1000, 5, 533, 333, 533, 333}};
  for (const auto& c : casi) {
    auto piani = pianiPer(c.pw, c.ph);
    const auto m = cercaIn(piani, c.pw, c.ph, c.orientamento);
    ASSERT_TRUE(m) << c.pw << " " << c.orientamento;
    EXPECT_EQ(vistoW, c.vw);
    EXPECT_EQ(vistoH, c.vh);
    EXPECT_EQ(m->w(), c.mw);
    EXPECT_EQ(m->h(), c.mh);
    EXPECT_NEAR(m->copertura(), 0.25, 0.01);
  }
  // The same provider would still mark nearly a quarter of this picture, so the refusal comes from
  // the short side of 15.
  auto piani = pianiPer(256, 15);
  EXPECT_FALSE(cercaIn(piani, 256, 15));
}

TEST(ZADenoiseMascheraTest, MaskReturnsToThePlanesGeometry) {
  // The subject is the upright picture's top-left quarter; where it lands in
  // the planes depends on the orientation and the mirrors.
  PrimoPianoFinto finto([](const platform::SaliencyImage& img) {
    platform::SaliencyMap m{
        img.width, img.height,
        std::vector<float>(static_cast<std::size_t>(img.width) * img.height, 0.0f)};
    for (int y = 0; y < img.height / 3; ++y)
      for (int x = 0; x < img.width / 3; ++x)
        m.values[static_cast<std::size_t>(y) * img.width + x] = 1;
    return m;
  });
  struct Caso {
    std::uint16_t orientamento;
    bool rx, ry;
    bool destra, sotto;  // quadrant of the planes that holds the subject
  };
  // Orientation 6 is shown after a clockwise quarter turn, so its upright top-left corner comes
  // from the bottom-left of the planes. Orientation 8 turns the other way, 3 is a half turn, and
  // each mirror swaps one axis.
  const Caso casi[] = {{1, false, false, false, false}, {3, false, false, true, true},
                       {6, false, false, false, true},  {8, false, false, true, false},
                       {1, true, false, true, false},   {1, true, true, true, true}};
  for (const auto& c : casi) {
    auto piani = pianiPer(300, 200);
    const auto m = cercaIn(piani, 300, 200, c.orientamento, c.rx, c.ry);
    ASSERT_TRUE(m);
    // Probes a point 10 samples inside the expected corner, away from the subject's soft edge. The
    // opposite corner must be empty, or a mask filled everywhere would pass.
    const int x = c.destra ? m->w() - 10 : 10, y = c.sotto ? m->h() - 10 : 10;
    EXPECT_GT(m->valori().data()[static_cast<std::size_t>(y) * m->w() + x], 0.9f)
        << c.orientamento << c.rx << c.ry;
    const int xo = c.destra ? 10 : m->w() - 10, yo = c.sotto ? 10 : m->h() - 10;
    EXPECT_LT(m->valori().data()[static_cast<std::size_t>(yo) * m->w() + xo], 0.1f);
  }
}

TEST(ZADenoiseMascheraTest, CoverageMustLieStrictlyBetweenHalfAPercentAndNinety) {
  struct Caso {
    double copertura;
    bool accettata;
  };
  // Both limits are themselves refused. Of 20 000 cells, 100 and 18 000 give no mask, while 120
  // and 17 800 do.
  for (const Caso c : {Caso{0.005, false}, {0.006, true}, {0.89, true}, {0.9, false}}) {
    PrimoPianoFinto finto([&](const platform::SaliencyImage& img) {
      const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
      platform::SaliencyMap m{img.width, img.height, std::vector<float>(n, 0.0f)};
      // Rounded, not truncated: a product such as 0.006 * 20 000 may land just under 120 in
      // floating point, and the cast alone would then lose a cell.
      const auto pieni =
          static_cast<std::size_t>(std::llround(c.copertura * static_cast<double>(n)));
      for (std::size_t i = 0; i < pieni; ++i) m.values[i] = 1;
      return m;
    });
    auto piani = pianiPer(200, 100);  // 20 000 cells: the shares are exact
    EXPECT_EQ(cercaIn(piani, 200, 100).has_value(), c.accettata) << c.copertura;
  }
}

TEST(ZADenoiseMascheraTest, SaliencyPeakAndRescaling) {
  // With no answer from the foreground analysis, cerca turns to the attention map.
  PrimoPianoFinto nessuno([](const platform::SaliencyImage&) { return std::nullopt; });
  float picco = 0.05f;
  // Captures picco by reference, so changing the variable below changes the map without installing
  // the provider again.
  platform::setAttentionProvider([&](const platform::SaliencyImage&) {
    // A 10 x 10 heat map whose top-left 5 x 5 cells hold the peak.
    platform::SaliencyMap m{10, 10, std::vector<float>(100, 0.0f)};
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) m.values[static_cast<std::size_t>(y * 10 + x)] = picco;
    return m;
  });
  auto piani = pianiPer(200, 200);
  EXPECT_FALSE(cercaIn(piani, 200, 200));
  // 25 of the 100 cells hold the peak, so after stretching the peak to 1 the coverage is 0.25. The
  // plain mean of the unstretched map would be 0.2, outside the tolerance.
  picco = 0.8f;
  const auto m = cercaIn(piani, 200, 200);
  // No scope object guards this provider. It is removed before ASSERT_TRUE, which leaves the test
  // on failure and would keep a provider that refers to a dead picco.
  platform::setAttentionProvider({});
  ASSERT_TRUE(m);
  EXPECT_NEAR(m->copertura(), 0.25, 0.03);
}

TEST(ZADenoiseMascheraTest, BuiltInAttentionFindsADistinctSharpCentre) {
  // A grey, smooth background with a coloured, textured disc in the middle.
  const int pw = 400, ph = 300;
  std::vector<Plane> piani = pianiPer(pw, ph);
  std::mt19937 gen(4);
  std::uniform_real_distribution<float> u(0, 1);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      const float dx = (x - pw / 2.0f) / pw, dy = (y - ph / 2.0f) / ph;
      // Distances are shares of the sides, so the disc is an ellipse reaching about 57 samples
      // sideways and 42 up and down. It covers about 6 % of the picture, well inside the accepted
      // coverage.
      if (dx * dx + dy * dy > 0.02f) continue;
      // One random value drives three planes, so the texture varies in brightness while plane 0
      // stays by far the strongest, which gives the disc its colour.
      const float t = u(gen);
      piani[0][y * pw + x] = 0.4f + 0.3f * t;
      piani[1][y * pw + x] = 0.05f * t;
      piani[2][y * pw + x] = 0.05f * t;
      piani[3][y * pw + x] = 0.02f;
    }
  const auto m = cercaIn(piani, pw, ph);
  ASSERT_TRUE(m);
  EXPECT_GT(m->valori().data()[static_cast<std::size_t>(m->h() / 2) * m->w() + m->w() / 2], 0.8f);
  EXPECT_LT(m->valori().data()[5 * static_cast<std::size_t>(m->w()) + 5], 0.1f);
}

}  // namespace
}  // namespace zafolvi::ZADenoise
