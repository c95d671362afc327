// Quality of ZADemosaicHD on real photographs against ground truth that
// needs no interpolation: each 2 x 2 cell of a real Bayer file binned into
// one RGB pixel, that image sampled again through the same Bayer tile at half
// size, and the demosaic compared with the binned image. A plain bilinear
// demosaic is the floor; the AHD of an independent developer (dcraw_emu -q 3
// on a DNG of the same mosaic) is the reference when the DNG fixture
// generator is available.
//
// The detail stage deconvolves a Gaussian of sigma 1, the blur a lens leaves
// on a full-size mosaic. A binned image has none, so there the full pipeline
// sharpens what is already sharp; the interpolation alone (passate = 0) is
// measured as well, and a second round blurs the binned image by that
// Gaussian before sampling it, with the sharp image as the truth.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "processing/ZAClear.h"
#include "tests/tools/MosaicFixtures.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

constexpr int kMargine = 8;  // every method has its own edge treatment; leave it out

const char* const kFile[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                             "canon-eos-kiss-x4.dng"};

struct Prova {
  test::RawBinnato raw;
  test::Mosaico nitido;   // sampled from the binned image
  test::Mosaico sfocato;  // sampled from it after the lens-like blur
  std::vector<std::uint16_t> verita;
};

test::Mosaico campiona(const test::ImmagineRGB& img, const test::RawBinnato& raw) {
  // Black and white leave room for the noise below black of the binned image.
  test::Mosaico m = test::mosaicoDa(img, raw.pattern, 1024, 1024 + 16000);
  m.neutro = raw.neutro;
  return m;
}

std::optional<Prova> prepara(const char* file) {
  auto raw = test::binnaRaw(test::sample(file));
  if (!raw) return std::nullopt;
  Prova p{*raw, campiona(raw->img, *raw), campiona(test::sfocata(raw->img, 1.0), *raw),
          test::campioni16(raw->img)};
  return p;
}

double psnr(const Prova& p, const test::Mosaico& m, const std::vector<std::uint16_t>& rgb) {
  return test::cpsnr(rgb, p.verita, m.w, m.h, kMargine);
}

double psnrZA(const Prova& p, const test::Mosaico& m, const ParametriZAclear& par) {
  auto rgb = ZAClear::demosaicizza(m.cfa, m.w, m.h, m.pattern, m.nero, m.bianco, m.neutro, par);
  if (!rgb) return 0;
  return psnr(p, m, *rgb);
}

ParametriZAclear soloInterpolazione() {
  ParametriZAclear par;
  par.passate = 0;
  return par;
}

// Colour PSNR in dB of each method.
struct Misura {
  double interpolazione, completo, bilineare;
};

// What each file measured (sharp, then lens-blurred), pinned to +-0.3 dB so
// that a change either way is noticed. The Kiss X4 frame is dark and
// noise-limited: every method lands near the same figure there, so it is
// only pinned.
struct Atteso {
  const char* file;
  Misura nitido, sfocato;
  bool dettagliato;
};
const Atteso kAttesi[] = {
    {"canon-eos-d30.crw", {34.40, 31.47, 32.22}, {31.41, 33.16, 30.66}, true},
    {"canon-powershot-g2.crw", {44.17, 39.19, 41.81}, {40.34, 42.57, 39.42}, true},
    {"nikon-d1.nef", {33.44, 31.41, 31.41}, {30.74, 32.31, 29.92}, true},
    {"canon-eos-kiss-x4.dng", {52.28, 51.55, 52.52}, {52.53, 52.82, 52.43}, false},
};
constexpr double kBanda = 0.3;

void comeAtteso(const Misura& m, const Misura& a) {
  EXPECT_NEAR(m.interpolazione, a.interpolazione, kBanda) << "interpolation";
  EXPECT_NEAR(m.completo, a.completo, kBanda) << "full pipeline";
  EXPECT_NEAR(m.bilineare, a.bilineare, kBanda) << "bilinear";
}

TEST(ZAClearQualityTest, BeatsBilinearOnBinnedRealPhotographs) {
  for (const Atteso& a : kAttesi) {
    SCOPED_TRACE(a.file);
    ZAFOLVI_REQUIRE_SAMPLE(a.file);
    auto p = prepara(a.file);
    ASSERT_TRUE(p) << "LibRaw could not read the mosaic";
    const Misura nitido{psnrZA(*p, p->nitido, soloInterpolazione()), psnrZA(*p, p->nitido, {}),
                        psnr(*p, p->nitido, test::bilineare(p->nitido))};
    const Misura sfocato{psnrZA(*p, p->sfocato, soloInterpolazione()), psnrZA(*p, p->sfocato, {}),
                         psnr(*p, p->sfocato, test::bilineare(p->sfocato))};
    std::printf(
        "%-24s %4d x %3d  sharp: interpolation %.2f, full %.2f, bilinear %.2f dB;"
        "  lens-blurred: interpolation %.2f, full %.2f, bilinear %.2f dB\n",
        a.file, p->nitido.w, p->nitido.h, nitido.interpolazione, nitido.completo, nitido.bilineare,
        sfocato.interpolazione, sfocato.completo, sfocato.bilineare);
    comeAtteso(nitido, a.nitido);
    comeAtteso(sfocato, a.sfocato);
    if (a.dettagliato) {
      EXPECT_GT(nitido.interpolazione, nitido.bilineare + 1.5);
      // The halo limit keeps the recovered detail within a little of its
      // neighbourhood's range, which costs some of the gain on blurred lines.
      EXPECT_GT(sfocato.completo, sfocato.bilineare + 2.3);
      EXPECT_GT(sfocato.completo, sfocato.interpolazione + 1.5);
    }
  }
}

// 16-bit RGB TIFF as written by dcraw_emu -4 -T.
std::optional<std::vector<std::uint16_t>> leggiTiff(const std::string& path, int w, int h) {
  std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(path.c_str(), "r"), TIFFClose);
  if (!tif) return std::nullopt;
  std::uint32_t tw = 0, th = 0;
  std::uint16_t spp = 0, bps = 0;
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &tw);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &th);
  TIFFGetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetField(tif.get(), TIFFTAG_BITSPERSAMPLE, &bps);
  if (static_cast<int>(tw) != w || static_cast<int>(th) != h || spp != 3 || bps != 16)
    return std::nullopt;
  std::vector<std::uint16_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    if (TIFFReadScanline(tif.get(), rgb.data() + static_cast<std::size_t>(y) * w * 3,
                         static_cast<std::uint32_t>(y)) < 0)
      return std::nullopt;
  return rgb;
}

// AHD works on white-balanced data, so the DNG holds the mosaic already
// balanced (scaled down so that nothing clips) with a neutral of 1 and
// dcraw_emu is told to keep multipliers of 1 and the camera's own colours
// and not to lower the white level to the data's maximum (-c 0); its output
// is then brought back to camera colours.
TEST(ZAClearQualityTest, StandsAgainstAHD) {
  ZAFOLVI_REQUIRE_TOOL("dcraw_emu");
  test::ScratchFolder cartella;
  for (const Atteso& a : kAttesi) {
    SCOPED_TRACE(a.file);
    ZAFOLVI_REQUIRE_SAMPLE(a.file);
    auto p = prepara(a.file);
    ASSERT_TRUE(p);
    const auto& neutro = p->raw.neutro;
    const double massimo = std::max({1 / neutro[0], 1 / neutro[1], 1 / neutro[2]});
    test::ImmagineRGB bilanciata = p->raw.img;
    for (std::size_t i = 0; i < bilanciata.rgb.size(); ++i)
      bilanciata.rgb[i] *= (1 / neutro[i % 3]) / massimo;
    const test::Mosaico m = test::mosaicoDa(bilanciata, p->raw.pattern, 1024, 1024 + 16000);

    test::SyntheticDNG dng;
    dng.width = m.w;
    dng.height = m.h;
    dng.pattern = m.pattern;
    dng.black = {1024, 1024, 1024, 1024};
    dng.white = 1024 + 16000;
    dng.asShotNeutral = {1, 1, 1};
    dng.samples = m.cfa;
    const std::string percorso = cartella.file(std::string(a.file) + ".dng");
    ASSERT_TRUE(test::writeSyntheticDNG(percorso, dng));
    std::string uscita;
    ASSERT_EQ(test::runCommand("dcraw_emu -q 3 -4 -T -o 0 -r 1 1 1 1 -c 0 '" + percorso + "' 2>&1",
                               &uscita),
              0)
        << uscita;
    auto ahd = leggiTiff(percorso + ".tiff", m.w, m.h);
    ASSERT_TRUE(ahd) << "dcraw_emu wrote no readable 16-bit RGB TIFF";
    for (std::size_t i = 0; i < ahd->size(); ++i)
      (*ahd)[i] = static_cast<std::uint16_t>(
          std::min(std::round((*ahd)[i] * massimo * neutro[i % 3]), 65535.0));
    const double psnrAhd = psnr(*p, p->nitido, *ahd);
    const double psnrInt = psnrZA(*p, p->nitido, soloInterpolazione());
    std::printf("%-24s AHD %.2f dB, ZADemosaicHD interpolation %.2f dB\n", a.file, psnrAhd,
                psnrInt);
    // Measured 0.22 to 0.37 dB above AHD on all four files.
    if (a.dettagliato) {
      EXPECT_GT(psnrInt - psnrAhd, 0.1);
      EXPECT_LT(psnrInt - psnrAhd, 1.0);
    }
  }
}

}  // namespace
}  // namespace zafolvi
