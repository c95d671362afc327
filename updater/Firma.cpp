/*
 * Verifies a release file against a minisign signature. The key, the signature's layout and the
 * key id are checked before the file is opened, so a mismatch there costs no reading. Then two
 * signatures are verified with the same key: the first over the file or its hash, the second over
 * the first signature and the trusted comment. The result names the step that failed.
 */
#include "updater/Firma.h"

#include <sodium.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace zafolvi {

namespace {

bool sodioPronto() {
  // sodium_init gives 0 the first time, 1 if already done and -1 on failure. The static runs it
  // once, so a failure is remembered and not retried.
  static const bool pronto = sodium_init() >= 0;
  return pronto;
}

std::optional<std::vector<std::uint8_t>> base64(const std::string& testo) {
  // Decoded bytes are fewer than their base64 characters, so the text's length is room enough.
  std::vector<std::uint8_t> byte(testo.size());
  std::size_t lunghezza = 0;
  const char* fine = nullptr;
  // Decoding stops at the first foreign character and can still succeed; comparing `fine` with the
  // end refuses such trailing text.
  if (sodium_base642bin(byte.data(), byte.size(), testo.data(), testo.size(), nullptr, &lunghezza,
                        &fine, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      fine != testo.data() + testo.size())
    return std::nullopt;
  byte.resize(lunghezza);
  return byte;
}

// Only the line end goes: a trusted comment's own spaces are signed.
std::string senzaFineRiga(std::string riga) {
  while (!riga.empty() && (riga.back() == '\r' || riga.back() == '\n')) riga.pop_back();
  return riga;
}

std::vector<std::string> righe(const std::string& testo) {
  std::vector<std::string> risultato;
  std::istringstream in(testo);
  // getline removes the '\n', and senzaFineRiga the '\r' left by a file with CRLF line ends.
  for (std::string riga; std::getline(in, riga);) risultato.push_back(senzaFineRiga(riga));
  return risultato;
}

bool iniziaCon(const std::string& s, const std::string& prefisso) {
  return s.rfind(prefisso, 0) == 0;
}

}  // namespace

std::optional<ChiavePubblica> leggiChiavePubblica(const std::string& testo) {
  std::string riga;
  for (const auto& r : righe(testo))
    if (!r.empty() && !iniziaCon(r, "untrusted comment:")) {
      riga = r;
      break;
    }
  auto byte = base64(riga);
  // 42 bytes are 2 for the algorithm, 8 for the id and 32 for the key, hence the copies from
  // offsets 2 and 10. If no key line was found, riga is empty and fails here.
  if (!byte || byte->size() != 42 || (*byte)[0] != 'E' || (*byte)[1] != 'd') return std::nullopt;
  ChiavePubblica chiave;
  std::copy(byte->begin() + 2, byte->begin() + 10, chiave.id.begin());
  std::copy(byte->begin() + 10, byte->end(), chiave.chiave.begin());
  return chiave;
}

EsitoFirma verificaFirma(const std::string& percorso, const std::string& firma,
                         const std::string& chiavePubblica, std::int64_t byteMassimi) {
  if (!sodioPronto()) return EsitoFirma::nonValida;
  const auto chiave = leggiChiavePubblica(chiavePubblica);
  if (!chiave) return EsitoFirma::chiaveNonValida;

  const auto r = righe(firma);
  if (r.size() < 4 || !iniziaCon(r[0], "untrusted comment:") ||
      !iniziaCon(r[2], "trusted comment: "))
    return EsitoFirma::firmaIllegibile;
  const auto principale = base64(r[1]);
  const auto globale = base64(r[3]);
  // 74 bytes are 2 for the algorithm, 8 for the key id and 64 for the signature.
  if (!principale || principale->size() != 74 || !globale || globale->size() != 64)
    return EsitoFirma::firmaIllegibile;
  const bool preHash = (*principale)[0] == 'E' && (*principale)[1] == 'D';
  const bool legacy = (*principale)[0] == 'E' && (*principale)[1] == 'd';
  if (!preHash && !legacy) return EsitoFirma::firmaIllegibile;
  if (!std::equal(chiave->id.begin(), chiave->id.end(), principale->begin() + 2))
    return EsitoFirma::altraChiave;
  // Points into principale, which must stay alive and unchanged until both verifications are done.
  const std::uint8_t* sig = principale->data() + 10;

  std::ifstream file(percorso, std::ios::binary);
  if (!file) return EsitoFirma::fileIllegibile;
  std::vector<std::uint8_t> messaggio;
  if (preHash) {
    crypto_generichash_state stato;
    crypto_generichash_init(&stato, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> pezzo(1 << 16);
    while (file) {
      file.read(pezzo.data(), static_cast<std::streamsize>(pezzo.size()));
      // The last read usually fails at the end of the file yet still delivers bytes, so gcount
      // decides: 100000 bytes arrive as 65536 and then 34464.
      if (file.gcount() > 0)
        crypto_generichash_update(&stato, reinterpret_cast<const unsigned char*>(pezzo.data()),
                                  static_cast<unsigned long long>(file.gcount()));
    }
    // The loop also ends on a normal end of file; bad() singles out a real read error.
    if (file.bad()) return EsitoFirma::fileIllegibile;
    messaggio.resize(crypto_generichash_BYTES_MAX);
    crypto_generichash_final(&stato, messaggio.data(), messaggio.size());
  } else {
    std::vector<char> pezzo(1 << 16);
    while (file) {
      file.read(pezzo.data(), static_cast<std::streamsize>(pezzo.size()));
      messaggio.insert(messaggio.end(), pezzo.data(), pezzo.data() + file.gcount());
      // The cap applies only to this form, which holds the whole file in memory. It is tested
      // after each piece, so the buffer passes it by at most 64 KiB.
      if (static_cast<std::int64_t>(messaggio.size()) > byteMassimi)
        return EsitoFirma::fileIllegibile;
    }
    if (file.bad()) return EsitoFirma::fileIllegibile;
  }
  if (crypto_sign_verify_detached(sig, messaggio.data(), messaggio.size(), chiave->chiave.data()) !=
      0)
    return EsitoFirma::nonValida;

  // The trusted comment is bound to the signature by the global one.
  const std::string commento = r[2].substr(std::string("trusted comment: ").size());
  // The order is part of what was signed: the 64 signature bytes, then the comment without its
  // prefix or line end.
  std::vector<std::uint8_t> legato(sig, sig + 64);
  legato.insert(legato.end(), commento.begin(), commento.end());
  if (crypto_sign_verify_detached(globale->data(), legato.data(), legato.size(),
                                  chiave->chiave.data()) != 0)
    return EsitoFirma::nonValida;
  return EsitoFirma::valida;
}

}  // namespace zafolvi
