#pragma once
// Reading back the raw directory of our DNGs for the tests: the raw tiles
// through libtiff (an independent reader), and tag values straight from
// the directory, because libtiff does not know the DNG 1.7 tags.
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zafolvi::test {

struct DNGRaw {
  std::uint32_t width = 0, height = 0, tileWidth = 0, tileLength = 0;
  std::vector<std::vector<std::uint8_t>> tiles;  // row-major tile order
  // tag -> (type, count, value bytes) of the raw directory
  struct Valore {
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::vector<std::uint8_t> bytes;
  };
  std::map<std::uint16_t, Valore> raw, ifd0;

  std::uint32_t u32(std::uint16_t tag, std::size_t i = 0) const {
    const Valore& v = raw.at(tag);
    if (v.type == 3) return v.bytes[i * 2] | v.bytes[i * 2 + 1] << 8;
    std::uint32_t x;
    std::memcpy(&x, v.bytes.data() + i * 4, 4);
    return x;
  }
};

namespace detail {

inline void silenzio(const char*, const char*, va_list) {}

inline std::uint32_t le32(const std::vector<std::uint8_t>& f, std::size_t at) {
  std::uint32_t x;
  std::memcpy(&x, f.data() + at, 4);
  return x;
}

inline std::map<std::uint16_t, DNGRaw::Valore> directory(const std::vector<std::uint8_t>& f,
                                                         std::uint32_t at) {
  static const int kSize[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
  std::map<std::uint16_t, DNGRaw::Valore> out;
  const std::uint16_t n = f[at] | f[at + 1] << 8;
  for (std::uint16_t i = 0; i < n; ++i) {
    const std::size_t e = at + 2 + 12 * std::size_t{i};
    DNGRaw::Valore v;
    const std::uint16_t tag = f[e] | f[e + 1] << 8;
    v.type = f[e + 2] | f[e + 3] << 8;
    v.count = le32(f, e + 4);
    const std::size_t bytes = std::size_t{v.count} * (v.type < 13 ? kSize[v.type] : 1);
    const std::size_t from = bytes <= 4 ? e + 8 : le32(f, e + 8);
    v.bytes.assign(f.begin() + from, f.begin() + from + bytes);
    out[tag] = std::move(v);
  }
  return out;
}

}  // namespace detail

// A developed-looking linear image: gradients over most of the range, grain
// of `grana` (standard deviation, 16-bit units) and dark patches of `lato`
// pixels with 10:1 edges, so black, white, deep shadows and edges all occur.
inline std::vector<std::uint16_t> immagineLineare(int w, int h, unsigned seed, double grana,
                                                  int lato) {
  std::vector<std::uint16_t> rgb(static_cast<std::size_t>(w) * h * 3);
  std::mt19937 rng(seed);
  std::normal_distribution<double> rumore(0, grana);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        double v = 600 + 52000.0 * (x + (c + 1) * y) / (w + 3.0 * h);
        if ((x / lato + y / lato) % 4 == 0) v *= 0.08 + 0.03 * c;
        rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] =
            static_cast<std::uint16_t>(std::clamp(v + rumore(rng), 0.0, 65535.0));
      }
  return rgb;
}

inline std::optional<DNGRaw> readDNGRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  if (file.size() < 8) return std::nullopt;
  DNGRaw out;
  out.ifd0 = detail::directory(file, detail::le32(file, 4));
  const std::uint32_t rawAt = detail::le32(out.ifd0.at(330).bytes, 0);
  out.raw = detail::directory(file, rawAt);

  TIFFSetWarningHandler(detail::silenzio);
  TIFFSetErrorHandler(detail::silenzio);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return std::nullopt;
  struct Chiudi {
    TIFF* t;
    ~Chiudi() { TIFFClose(t); }
  } chiudi{tif};
  if (!TIFFSetSubDirectory(tif, rawAt)) return std::nullopt;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &out.width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &out.height);
  if (!TIFFIsTiled(tif)) return out;
  TIFFGetField(tif, TIFFTAG_TILEWIDTH, &out.tileWidth);
  TIFFGetField(tif, TIFFTAG_TILELENGTH, &out.tileLength);
  std::uint64_t* counts = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_TILEBYTECOUNTS, &counts)) return std::nullopt;
  for (std::uint32_t t = 0; t < TIFFNumberOfTiles(tif); ++t) {
    std::vector<std::uint8_t> tile(counts[t]);
    if (TIFFReadRawTile(tif, t, tile.data(), static_cast<tmsize_t>(tile.size())) !=
        static_cast<tmsize_t>(tile.size()))
      return std::nullopt;
    out.tiles.push_back(std::move(tile));
  }
  return out;
}

}  // namespace zafolvi::test
