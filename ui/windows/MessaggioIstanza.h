#pragma once
// The message a second launch sends to the running copy: a fixed 8-byte tag,
// the payload's length (4 bytes, big-endian) and the payload, absolute paths
// each ended by a NUL byte. The reader is strict: a wrong tag, a length over
// the cap, bytes after the payload, or an empty or relative path makes the
// whole message invalid.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zafolvi::ui::MessaggioIstanza {

inline constexpr std::string_view etichetta{"ZAFOLVI\x01", 8};
inline constexpr std::size_t intestazione = 12;
// Largest payload of one message; a longer list goes in several messages.
inline constexpr std::size_t massimo = 1u << 20;

// The messages for a list of absolute paths, each within the cap; paths that
// are not absolute, or that could never fit, are left out. Always at least
// one message: an empty one only asks the running copy to show itself.
std::vector<std::string> componi(const std::vector<std::string>& percorsi);

enum class Stato { incompleto, completo, invalido };
struct Lettura {
  Stato stato = Stato::incompleto;
  std::vector<std::string> percorsi;  // when completo
};
// Reads the bytes received so far.
Lettura leggi(std::string_view dati);

}  // namespace zafolvi::ui::MessaggioIstanza
