// LibRawFile reads the whole file and hands LibRaw its bytes: what LibRaw
// makes of them must be what it makes of the file through its own stream.
#include <gtest/gtest.h>
#include <libraw/libraw.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/LibRawFile.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

// LibRaw on the path through its own file stream: opened, and unpacked.
struct Flusso {
  bool aperto = false, spacchettato = false;
  std::vector<std::uint16_t> mosaico;
  int larghezza = 0, altezza = 0;
  std::uint32_t filtri = 0;
  std::string marca, modello;
};

Flusso conFlusso(const std::string& path) {
  Flusso f;
  libraw_data_t* h = libraw_init(0);
  f.aperto = libraw_open_file(h, path.c_str()) == LIBRAW_SUCCESS;
  if (f.aperto) {
    f.larghezza = h->sizes.raw_width;
    f.altezza = h->sizes.raw_height;
    f.filtri = h->idata.filters;
    f.marca = h->idata.make;
    f.modello = h->idata.model;
    f.spacchettato = libraw_unpack(h) == LIBRAW_SUCCESS;
    if (f.spacchettato && h->rawdata.raw_image)
      f.mosaico.assign(h->rawdata.raw_image,
                       h->rawdata.raw_image + static_cast<std::size_t>(f.larghezza) * f.altezza);
  }
  libraw_close(h);
  return f;
}

std::vector<char> contenuto(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whole samples and cut ones (in the header, in the samples, one byte
// short): the same identification, the same mosaic, the same failures.
TEST(LibRawFileTest, TheFilesBytesReadAsLibRawsOwnStreamReadsThem) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-d30.crw");
  test::ScratchFolder dir;
  const auto nef = contenuto(test::sample("nikon-d1.nef"));
  struct Caso {
    std::string nome;
    std::vector<char> byte;
  };
  const std::vector<Caso> casi = {
      {"intero.nef", nef},
      {"crw.crw", contenuto(test::sample("canon-eos-d30.crw"))},
      {"testa.nef", {nef.begin(), nef.begin() + 4096}},
      {"meta.nef", {nef.begin(), nef.begin() + static_cast<std::ptrdiff_t>(nef.size() / 2)}},
      {"corto.nef", {nef.begin(), nef.end() - 1}},
      {"uno.nef", {nef.begin(), nef.begin() + 1}},
      {"vuoto.nef", {}},
  };
  for (const Caso& c : casi) {
    const std::string path = dir.file(c.nome);
    std::ofstream(path, std::ios::binary)
        .write(c.byte.data(), static_cast<std::streamsize>(c.byte.size()));
    const Flusso atteso = conFlusso(path);
    auto raw = LibRawFile::open(path);
    ASSERT_EQ(raw != nullptr, atteso.aperto) << c.nome;
    if (!raw) continue;
    const libraw_data_t& d = raw->data();
    EXPECT_EQ(d.sizes.raw_width, atteso.larghezza) << c.nome;
    EXPECT_EQ(d.sizes.raw_height, atteso.altezza) << c.nome;
    EXPECT_EQ(d.idata.filters, atteso.filtri) << c.nome;
    EXPECT_EQ(std::string(d.idata.make), atteso.marca) << c.nome;
    EXPECT_EQ(std::string(d.idata.model), atteso.modello) << c.nome;
    ASSERT_EQ(raw->unpack(), atteso.spacchettato) << c.nome;
    if (!atteso.spacchettato) continue;
    ASSERT_TRUE(d.rawdata.raw_image) << c.nome;
    EXPECT_TRUE(std::equal(atteso.mosaico.begin(), atteso.mosaico.end(), d.rawdata.raw_image))
        << c.nome;
  }
}

// The bytes belong to the handle: a file changed or removed after opening
// does not change what is unpacked.
TEST(LibRawFileTest, UnpacksTheBytesReadAtOpening) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  test::ScratchFolder dir;
  const std::string path = dir.file("copia.nef");
  std::filesystem::copy_file(test::sample("nikon-d1.nef"), path);
  const Flusso atteso = conFlusso(path);
  auto raw = LibRawFile::open(path);
  ASSERT_TRUE(raw);
  std::filesystem::resize_file(path, 1000);
  std::filesystem::remove(path);
  ASSERT_TRUE(raw->unpack());
  EXPECT_TRUE(
      std::equal(atteso.mosaico.begin(), atteso.mosaico.end(), raw->data().rawdata.raw_image));
}

}  // namespace
}  // namespace zafolvi::platform
