#pragma once
// Signatures of the release archives, in the minisign format (Ed25519):
//   public key: base64 of "Ed", an 8-byte key id and the 32-byte key;
//   signature file: an "untrusted comment:" line, base64 of the algorithm
//   ("ED": over the file's BLAKE2b-512 hash; "Ed": over the file itself), the
//   key id and the 64-byte signature, a "trusted comment:" line, and base64 of
//   the 64-byte signature of the first signature followed by that comment.
// Both signatures must hold and the key ids must match.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zafolvi {

struct ChiavePubblica {
  std::array<std::uint8_t, 8> id{};
  std::array<std::uint8_t, 32> chiave{};
};

// The key from its base64 line, or from a key file's text (comment line and
// key line). None when it is not a minisign Ed25519 public key.
std::optional<ChiavePubblica> leggiChiavePubblica(const std::string& testo);

enum class EsitoFirma {
  valida,
  chiaveNonValida,
  firmaIllegibile,
  altraChiave,
  nonValida,
  fileIllegibile
};

// Checks the file at `percorso` against the signature file's text. Reads the
// file in pieces (the legacy form needs it whole, up to `byteMassimi`).
EsitoFirma verificaFirma(const std::string& percorso, const std::string& firma,
                         const std::string& chiavePubblica, std::int64_t byteMassimi);

}  // namespace zafolvi
