#pragma once
// The restoration network's weights file:
//
//   magic "ZAN1" (f32 values) or "ZAH1" (f16 values, widened on reading),
//   u32 L, L bytes of JSON header {"larghezza", "enc", "medio", "dec"},
//   u32 N, then N tensor records: u16 name length, name, u8 rank r,
//   r × i32 dimensions (outermost first), the values row-major.
//
// Little-endian throughout; a later record of the same name wins; bytes after
// the last record are ignored.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zafolvi::ReteDopoFile {

struct Tensore {
  std::vector<int> forma;  // dimensions, outermost first
  std::vector<float> valori;
};

struct Pesi {
  int larghezza = 0;     // channels of the first level
  std::vector<int> enc;  // blocks per encoder level
  int medio = 0;         // blocks at the lowest resolution
  std::vector<int> dec;  // blocks per decoder level, lowest resolution first
  std::map<std::string, Tensore> tensori;
};

// The header and the tensors, or nothing when the bytes are not such a file.
// Only the layout is checked here; which tensors a network needs, and their
// forms, are checked when its graph is built.
std::optional<Pesi> leggi(std::span<const std::uint8_t> file);

// A 16-bit IEEE half float widened to 32 bits.
float daMezzo(std::uint16_t h);

}  // namespace zafolvi::ReteDopoFile
