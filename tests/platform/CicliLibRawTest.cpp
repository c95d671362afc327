// LibRaw's two whole-image loops, run here on every core, must give exactly
// what LibRaw's own code gives: the same samples (black level, its pattern,
// white balance, clipping; the conversion to the output colours for three and
// four colours) and the same histogram, on images of several strips.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/CicliLibRaw.h"

namespace zafolvi::platform {
namespace {

// Runs either the loops of this program or LibRaw's own on an image held by
// the test (handed back before LibRaw could free it).
class Prova : public CicliLibRaw {
 public:
  Prova(std::vector<ushort>& pixel, std::vector<int>& istogramma, int w, int h) {
    imgdata.image = reinterpret_cast<ushort(*)[4]>(pixel.data());
    imgdata.sizes.width = imgdata.sizes.iwidth = static_cast<ushort>(w);
    imgdata.sizes.height = imgdata.sizes.iheight = static_cast<ushort>(h);
    libraw_internal_data.output_data.histogram =
        reinterpret_cast<int(*)[LIBRAW_HISTOGRAM_SIZE]>(istogramma.data());
  }
  ~Prova() override {
    imgdata.image = nullptr;
    libraw_internal_data.output_data.histogram = nullptr;
  }
  void neri(std::initializer_list<unsigned> valori) {
    std::memset(imgdata.color.cblack, 0, sizeof imgdata.color.cblack);
    unsigned i = 0;
    for (unsigned v : valori) imgdata.color.cblack[i++] = v;
  }
  void colori(int n, bool crudi) {
    imgdata.idata.colors = n;
    libraw_internal_data.internal_output_params.raw_color = crudi;
  }
  void scala(bool nostri, float m[4]) {
    if (nostri)
      scale_colors_loop(m);
    else
      LibRaw::scale_colors_loop(m);
  }
  void converti(bool nostri, float k[3][4]) {
    if (nostri)
      convert_to_rgb_loop(k);
    else
      LibRaw::convert_to_rgb_loop(k);
  }
};

std::vector<ushort> immagine(int w, int h, unsigned seme) {
  std::vector<ushort> p(static_cast<std::size_t>(w) * h * 4);
  std::mt19937 gen(seme);
  std::uniform_int_distribution<int> u(0, 16383);
  for (ushort& v : p) v = static_cast<ushort>(gen() % 7 == 0 ? 0 : u(gen));
  return p;
}

TEST(CicliLibRawTest, ScaleColorsIsLibRawsOwn) {
  const int w = 301, h = 260;  // more pixels than one strip, odd width
  float m[4] = {2.1f, 1.0f, 1.7f, 1.03f};
  const struct {
    std::initializer_list<unsigned> neri;
    const char* nome;
  } casi[] = {
      {{}, "no black"},
      {{128, 130, 127, 131}, "black per channel"},
      {{64, 64, 64, 64, 2, 2, 10, 0, 7, 3}, "black pattern 2 x 2"},
      {{0, 0, 0, 0, 1, 3, 5, 9, 1}, "black pattern of one row"},
  };
  for (const auto& caso : casi) {
    std::vector<ushort> a = immagine(w, h, 3), b = a;
    std::vector<int> ha(LIBRAW_HISTOGRAM_SIZE * 4), hb(ha);
    Prova nostra(a, ha, w, h), loro(b, hb, w, h);
    nostra.neri(caso.neri);
    loro.neri(caso.neri);
    nostra.scala(true, m);
    loro.scala(false, m);
    EXPECT_EQ(a, b) << caso.nome;
  }
}

TEST(CicliLibRawTest, ConvertToRgbIsLibRawsOwn) {
  const int w = 1100, h = 1001;  // the histogram's strips are 2^20 pixels
  float k[3][4] = {
      {1.6f, -0.4f, -0.2f, 0.05f}, {-0.3f, 1.5f, -0.2f, 0.1f}, {0.02f, -0.6f, 1.7f, -0.1f}};
  const struct {
    int colori;
    bool crudi;
    const char* nome;
  } casi[] = {{3, true, "raw colour: histogram only"},
              {3, false, "three colours"},
              {4, false, "four colours"},
              {4, true, "four raw colours"},
              {1, false, "neither: histogram cleared only"}};
  for (const auto& caso : casi) {
    std::vector<ushort> a = immagine(w, h, 5), b = a;
    // A histogram left from before must not count.
    std::vector<int> ha(LIBRAW_HISTOGRAM_SIZE * 4, 3), hb(ha);
    Prova nostra(a, ha, w, h), loro(b, hb, w, h);
    nostra.colori(caso.colori, caso.crudi);
    loro.colori(caso.colori, caso.crudi);
    nostra.converti(true, k);
    loro.converti(false, k);
    EXPECT_EQ(a, b) << caso.nome;
    EXPECT_EQ(ha, hb) << caso.nome;
  }
}

}  // namespace
}  // namespace zafolvi::platform
