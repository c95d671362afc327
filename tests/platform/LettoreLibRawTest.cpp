#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/LibRawFile.h"
#include "tests/tools/SyntheticDNG.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

struct Mosaico {
  bool aperto = false, spacchettato = false;
  int w = 0, h = 0;
  std::vector<std::uint16_t> campioni;
};

Mosaico dalMosaico(const libraw_data_t& d) {
  Mosaico m{true, true, d.sizes.raw_width, d.sizes.raw_height, {}};
  if (d.rawdata.raw_image)
    m.campioni.assign(d.rawdata.raw_image,
                      d.rawdata.raw_image + static_cast<std::size_t>(m.w) * m.h);
  return m;
}

// What LibRaw alone gives, through its own loader.
Mosaico conLibRaw(const std::string& path) {
  libraw_data_t* d = libraw_init(0);
  Mosaico m;
  if (libraw_open_file(d, path.c_str()) == LIBRAW_SUCCESS) {
    m.aperto = true;
    if (libraw_unpack(d) == LIBRAW_SUCCESS) m = dalMosaico(*d);
  }
  libraw_close(d);
  return m;
}

Mosaico conLibRawFile(const std::string& path) {
  auto f = LibRawFile::open(path);
  if (!f) return {};
  if (!f->unpack()) return {true, false, 0, 0, {}};
  return dalMosaico(f->data());
}

void uguale(const Mosaico& letto, const Mosaico& atteso) {
  EXPECT_EQ(letto.aperto, atteso.aperto);
  EXPECT_EQ(letto.spacchettato, atteso.spacchettato);
  EXPECT_EQ(letto.w, atteso.w);
  EXPECT_EQ(letto.h, atteso.h);
  EXPECT_TRUE(letto.campioni == atteso.campioni);
}

// Samples over the whole 16-bit range, so that a wrong byte order shows.
std::vector<std::uint16_t> campioni(int w, int h) {
  std::vector<std::uint16_t> v(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint16_t>(i * 40503u + 7);
  return v;
}

TEST(LettoreLibRawTest, UncompressedMosaicsReadAsLibRawReadsThem) {
  struct Caso {
    const char* nome;
    int w, h;
    bool bigEndian, linearizzata;
    std::uint64_t tagliaCoda;  // bytes cut off the end of the file
  };
  // One strip of the loader's rows, several, a width that is odd, both byte orders, a
  // curve, and files cut short inside the samples (LibRaw's own loader then
  // decides, data error included).
  for (const Caso c :
       {Caso{"one strip", 24, 22, false, false, 0}, Caso{"odd", 37, 23, false, false, 0},
        Caso{"rows", 50, 301, false, false, 0}, Caso{"mm", 37, 131, true, false, 0},
        Caso{"curve", 40, 70, false, true, 0}, Caso{"mm curve", 21, 90, true, true, 0},
        Caso{"short", 40, 200, false, false, 3000}, Caso{"short mm", 40, 200, true, false, 17}}) {
    SCOPED_TRACE(c.nome);
    test::ScratchFolder dir;
    const std::string path = dir.file("m.dng");
    test::SyntheticDNG dng;
    dng.width = c.w;
    dng.height = c.h;
    dng.bigEndian = c.bigEndian;
    dng.samples = campioni(c.w, c.h);
    if (c.linearizzata)
      for (int i = 0; i < 4096; ++i)
        dng.linearization.push_back(static_cast<std::uint16_t>(i * 13 % 65521));
    ASSERT_TRUE(test::writeSyntheticDNG(path, dng));
    if (c.tagliaCoda > 0) {
      // The samples follow the 8-byte header, the directory comes after them.
      std::filesystem::resize_file(path, 8 + 2 * dng.samples.size() - c.tagliaCoda);
    }
    const Mosaico letto = conLibRawFile(path);
    uguale(letto, conLibRaw(path));
    if (c.tagliaCoda == 0 && !c.linearizzata) {
      ASSERT_EQ(letto.campioni.size(), dng.samples.size());
      EXPECT_TRUE(letto.campioni == dng.samples);
    }
  }
}

// 12-bit samples packed two in three bytes: the whole file, and files cut
// inside the samples, in their last row and by one byte (LibRaw's own
// loader then decides).
TEST(LettoreLibRawTest, Packed12BitMosaicsReadAsLibRawReadsThem) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  const std::string sorgente = test::sample("nikon-d1.nef");
  const auto intero = std::filesystem::file_size(sorgente);
  for (const std::uint64_t taglio :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1500}, std::uint64_t{900000}}) {
    SCOPED_TRACE(taglio);
    test::ScratchFolder dir;
    const std::string path = dir.file("d1.nef");
    std::filesystem::copy_file(sorgente, path);
    std::filesystem::resize_file(path, intero - taglio);
    const Mosaico letto = conLibRawFile(path);
    uguale(letto, conLibRaw(path));
    if (taglio == 0) {
      EXPECT_EQ(letto.campioni.size(), std::size_t{2012} * 1324);
    }
  }
}

}  // namespace
}  // namespace zafolvi::platform
